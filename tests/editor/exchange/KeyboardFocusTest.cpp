// Keys act only where the user aimed: no control of the window keeps or is handed the keyboard
// focus, so a Return or Space typed after a click (and after the close of what it opened) clicks
// nothing, while the dialog, the forms and the value entry still take their keys. Clicks and
// keys go through the window as the window system hands them over, or through the display
// server itself.
#include "tests/editor/exchange/EditorOnExchange.h"
#include "tests/support/DisplayServerInput.h"
#include "tests/support/KeyReleasesToTheWindows.h"
#include "tools/emulator/ModuleFrameWriter.h"
#include "widgets/HeldKeys.h"
#include "widgets/KeyboardKeepingAlert.h"

#include <algorithm>

namespace
{
struct KeysWhereAimed : EditorOnExchange
{
    void SetUp() override
    {
        if (! input.isAvailable())
            GTEST_SKIP() << "needs a display with the X test extension";

        // The module answers the update at once, and the service lists one program.
        emulator.editModule ([] (EmulatedModule& m) { m.firmwareUpdateTimeMs = 0; });
        fake.addFile (7, 1, "Warm Pad", "soft", "Ann", "someone", "5/3/2024", "<KestalProgramXML/>");
        connectByItself();
        ASSERT_TRUE (pumpUntil ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
        ASSERT_TRUE (holdFocus());
    }

    // The window has the display's focus and the editor holds it. A click on the title bar
    // makes the window system's focus change, whose arrival the framework answers by giving
    // the window the focus: once it has been handled, the editor takes the focus for good.
    bool holdFocus()
    {
        const auto clickedAt = juce::Time::currentTimeMillis();
        input.click (*window, { window->getWidth() / 2, window->getTitleBarHeight() / 2 });
        if (! input.waitUntilHandled (*editor))
            return false;
        // The clicks made here through the window go on the clock the server's own are stamped on.
        testsupport::setEventClockLateBy (juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownTime().toMilliseconds()
                                          - clickedAt);
        editor->grabKeyboardFocus();
        return editor->hasKeyboardFocus (false);
    }

    // A press and release through the window: the framework finds what lies under the point
    // and moves the keyboard focus as it does for the user's click. The first press is made once
    // a press on what closed or appeared acts again, as a click of its own.
    void clickThroughWindow (juce::Component& c, juce::Point<int> at, int clicks = 1)
    {
        const auto position = at.toFloat();
        awaitPressesAct();
        ASSERT_TRUE (testsupport::awaitAClickOfItsOwn (c, position));
        for (int i = 0; i < clicks; ++i)
        {
            testsupport::mouseThroughWindow (c, position, {});
            testsupport::mouseThroughWindow (c, position, testsupport::leftButton);
            testsupport::mouseThroughWindow (c, position, {});
        }
        pumpPostedMessages();
    }

    void clickThroughWindow (juce::Component& c)  { clickThroughWindow (c, c.getLocalBounds().getCentre()); }

    // A key as the window receives it.
    void typeKey (const juce::KeyPress& key)
    {
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (key);
        pumpPostedMessages();
    }

    void typeText (const juce::String& text)
    {
        for (auto c : text)
            typeKey (juce::KeyPress ((int) c, {}, c));
    }

    static juce::KeyPress returnKey()  { return juce::KeyPress (juce::KeyPress::returnKey); }
    static juce::KeyPress spaceKey()   { return juce::KeyPress (juce::KeyPress::spaceKey, {}, ' '); }
    static juce::KeyPress escapeKey()  { return juce::KeyPress (juce::KeyPress::escapeKey); }

    // What the window shows over its pages.
    juce::StringArray openOverlays()
    {
        juce::StringArray open;
        const auto add = [&open] (bool shown, const char* what) { if (shown) open.add (what); };
        add (editor->dialogWindow->isVisible(), "message dialog");
        add (editor->storePresetForm->storeForm->isVisible(), "store form");
        add (panel().isVisible(), "exchange panel");
        add (editor->fileExplorer->isVisible(), "file explorer");
        add (editor->valueEntry->isVisible(), "value entry");
        add (editor->bottomBar->keyboardInputCombo->isPopupActive(), "keyboard input list");
        add (editor->loadingDialog.getAlertWindow()->isVisible(), "progress window");
        return open;
    }

    juce::String focusedName()
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (focused == nullptr)
            return "nothing";
        if (focused == editor.get())
            return "the main component";
        return juce::String (typeid (*focused).name()) + " \"" + focused->getName() + "\"";
    }

    juce::Component& layoutControl (const juce::String& controlID)
    {
        auto& ui = *editor->mainUI;
        for (auto* c : ui.textButtons)      if (c->getComponentID() == controlID) return *c;
        for (auto* c : ui.toggleButtons)    if (c->getComponentID() == controlID) return *c;
        for (auto* c : ui.singleImgButtons) if (c->getComponentID() == controlID) return *c;
        for (auto* c : ui.sliders)          if (c->getComponentID() == controlID) return *c;
        ADD_FAILURE() << "no control " << controlID;
        return ui;
    }

    juce::Component& tab (const juce::String& name)
    {
        auto& bar = editor->mainUI->tabs->getTabbedButtonBar();
        return *bar.getTabButton (bar.getTabNames().indexOf (name));
    }

    // A child button of a component by its text (the dialog's OK and Cancel, a slider's +).
    static juce::Button& buttonIn (juce::Component& parent, const juce::String& text)
    {
        for (auto* child : parent.getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
                return *button;
        ADD_FAILURE() << "no button " << text;
        return dynamic_cast<juce::Button&> (*parent.getChildComponent (0));
    }

    void awaitDialog (const juce::String& titleOrText)
    {
        ASSERT_TRUE (pumpUntil ([&] { return dialogShown().contains (titleOrText); })) << dialogShown();
        ASSERT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    }

    // The message that closes itself, counted down to its end by its own timer's steps.
    void awaitSelfClosingMessage (const juce::String& text)
    {
        awaitDialog (text);
        auto& dialog = *editor->dialogWindow;
        ASSERT_EQ (dialog.getType(), VynDialogWindow::selfClosingType);
        while (dialog.isVisible())
            dialog.timerCallback();
    }

    static constexpr int storePresetCommand = 0x26;

    // The StorePreset frames that reached the module, whatever they store.
    int storesOnCable()
    {
        int n = 0;
        for (const auto& message : emulator.getTranscript())
            n += message.bytes.size() > 4 && message.bytes[4] == storePresetCommand;
        return n;
    }

    int framesOnCable (const juce::String& hex)
    {
        int n = 0;
        for (const auto& message : emulator.getTranscript())
        {
            const juce::MidiMessage m (message.bytes.data(), (int) message.bytes.size());
            n += hexOf (m) == hex;
        }
        return n;
    }

    testsupport::DisplayServerInput input;
};

struct Row
{
    const char* what;
    std::function<void()> clickAndClose;
};

// Counts the Returns that reach a component, as the last listener of its keys to be added
// (the first to hear them), while a condition holds.
struct ReturnsHeard : juce::KeyListener
{
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override
    {
        counting += (key.getKeyCode() == juce::KeyPress::returnKey && countWhile()) ? 1 : 0;
        return false;
    }
    std::function<bool()> countWhile = [] { return true; };
    int counting = 0;
};
} // namespace

// Every kind of control the window builds, clicked, and what the click opened closed as the
// user closes it: the Return and Space that follow send nothing, open nothing and change
// nothing, for the focus rests on the main component, which swallows them.
TEST_F (KeysWhereAimed, AfterAClickAndTheCloseOfWhatItOpenedReturnAndSpaceDoNothing)
{
    auto& dialog = *editor->dialogWindow;
    auto& storeForm = *editor->storePresetForm->storeForm;
    auto& explorer = *editor->fileExplorer;
    auto& list = panel().getDownloadList();
    auto& uploadForm = panel().getUploadForm();
    auto& tuning = layoutControl ("sld_Tuning");
    const double tuningBefore = sliderValue ("sld_Tuning");

    const Row rows[] = {
        { "tab: Globals", [&] { clickThroughWindow (tab ("Globals")); } },
        { "toggle: the volume switch of DSP 1", [&] { clickThroughWindow (layoutControl ("toggle_DSP1_Volume")); } },
        { "slider: the MIDI channel of DSP 2",
          [&] { auto& s = layoutControl ("sld_DSP2_Channel"); clickThroughWindow (s, { s.getWidth() / 4, s.getHeight() / 2 }); } },
        { "slider: the tuning's + button", [&] { clickThroughWindow (buttonIn (tuning, "+")); } },
        { "text button: Set, its message closed with OK", [&]
          {
              clickThroughWindow (layoutControl ("btn_SetTuning"));
              awaitDialog ("Important Information");
              clickThroughWindow (buttonIn (dialog, "OK"));
          } },
        { "list row: the MIDI map", [&]
          {
              auto* cell = editor->midiMapTable->table.getCellComponent (2, 1);
              ASSERT_NE (cell, nullptr);
              clickThroughWindow (*cell);
          } },
        { "text button: Update Firmware, the module's answer closed by itself", [&]
          {
              clickThroughWindow (layoutControl ("btn_UpdateFirmware"));
              awaitSelfClosingMessage ("Firmware updated.");
          } },
        { "tab: Presets", [&] { clickThroughWindow (tab ("Presets")); } },
        { "square: preset 5", [&] { clickThroughWindow (*editor->presetPage->presetButtons[5]); } },
        { "text button: EXPORT, its question answered with Cancel", [&]
          {
              clickThroughWindow (layoutControl ("btn_PresetExport"));
              awaitDialog ("Export Current Preset?");
              clickThroughWindow (buttonIn (dialog, "Cancel"));
          } },
        { "text button: STORE, the form cancelled", [&]
          {
              clickThroughWindow (layoutControl ("btn_PresetStore"));
              ASSERT_TRUE (storeForm.isVisible());
              clickThroughWindow (*storeForm.cancelButton);
          } },
        { "image: the store form's OK, the module's answer closed by itself", [&]
          {
              clickThroughWindow (layoutControl ("btn_PresetStore"));
              clickThroughWindow (*storeForm.okButton);
              settle();
              tick();
              awaitSelfClosingMessage ("stored");
          } },
        // After the store rows: an initialised preset has no description, and the form refuses an empty one.
        { "text button: INITIALIZE, the module's answer closed by itself", [&]
          {
              clickThroughWindow (layoutControl ("btn_PresetInit"));
              awaitSelfClosingMessage ("initialized");
          } },
        { "list row: a preset file in the file explorer", [&]
          {
              clickThroughWindow (layoutControl ("btn_PresetImport"));
              settle();
              tick();
              ASSERT_TRUE (explorer.isVisible());
              ASSERT_FALSE (explorer.fileItems.isEmpty());
              clickThroughWindow (*explorer.fileItems[1]);
              awaitSelfClosingMessage ("imported");
          } },
        { "image: the file explorer's close button", [&]
          {
              clickThroughWindow (layoutControl ("btn_PresetImport"));
              settle();
              tick();
              ASSERT_TRUE (explorer.isVisible());
              clickThroughWindow (*explorer.closeButton);
          } },
        { "square: DSP 2", [&] { clickThroughWindow (*editor->bottomBar->dsp2Button); } },
        { "combo box: the keyboard input, its list dismissed", [&]
          {
              auto& combo = *editor->bottomBar->keyboardInputCombo;
              clickThroughWindow (combo);
              ASSERT_TRUE (pumpUntil ([&] { return juce::PopupMenu::dismissAllActiveMenus(); }));
              ASSERT_TRUE (pumpUntil ([&] { return ! combo.isPopupActive(); }));
          } },
        { "exchange panel: DOWNLOAD, a program's row, the close button", [&]
          {
              clickThroughWindow (layoutControl ("btn_clouddownload_program"));
              ASSERT_TRUE (pumpUntil ([&] { return list.table->isVisible(); }));
              auto* cell = list.table->table.getCellComponent (2, 0);
              ASSERT_NE (cell, nullptr);
              clickThroughWindow (*cell);
              ASSERT_TRUE (list.downloadButton->isVisible());
              clickThroughWindow (*list.closeButton);
          } },
        { "exchange panel: UPLOAD, the form's upload button, the answer closed with a click", [&]
          {
              clickThroughWindow (layoutControl ("btn_cloudupload_program"));
              ASSERT_TRUE (pumpUntil ([this] { return editor->programExchange->getExportState() == ProgramExchange::ExportState::ready; }));
              ASSERT_TRUE (pumpUntil ([this] { return ! editor->loadingDialog.getAlertWindow()->isVisible(); }));
              tick();
              ASSERT_TRUE (uploadForm.isVisible());
              // The progress window gone, the window system hands the editor's window the
              // focus back, which the framework gives to what held it before the window.
              ASSERT_TRUE (input.waitUntilHandled (*editor));
              auto& userName = *uploadForm.userName->editor;
              if (userName.isEnabled())
              {
                  clickThroughWindow (userName);
                  typeText ("Ann");
              }
              clickThroughWindow (*uploadForm.uploadButton);
              ASSERT_TRUE (pumpUntil ([&] { return panel().getDialog().isVisible(); }));
              clickThroughWindow (panel().getDialog(), { 2, 2 });
          } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        row.clickAndClose();
        ASSERT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
        settle();
        tick();
        ASSERT_EQ (openOverlays().joinIntoString (", "), "");
        EXPECT_EQ (focusedName(), "the main component");

        const auto tuningShown = sliderValue ("sld_Tuning");
        const auto sent = framesSentBy ([&] { typeKey (returnKey()); typeKey (spaceKey()); });
        EXPECT_EQ (sent.joinIntoString (" | "), "");
        EXPECT_EQ (openOverlays().joinIntoString (", "), "");
        EXPECT_EQ (sliderValue ("sld_Tuning"), tuningShown);
    }
    EXPECT_EQ (sliderValue ("sld_Tuning"), tuningBefore + 1.0);
}

// Through the display server, as the report had it: Update Firmware or INITIALIZE clicked once,
// the module's answer shown and closed by itself, then Return and Space on the keyboard. Each
// went out once.
TEST_F (KeysWhereAimed, UpdateFirmwareAndInitializeGoOutOnceWhateverKeysFollow)
{
    struct Case
    {
        const char* tabName;
        const char* controlID;
        const char* answer;
        juce::String frame;
    };
    const Case cases[] = {
        { "Globals", "btn_UpdateFirmware", "Firmware updated.", hexOf (*ModuleRequest::FirmwareUpdate()) },
        { "Presets", "btn_PresetInit", "initialized", hexOf (*ModuleRequest::InitPreset (state().currentPreset())) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.controlID);
        input.click (tab (c.tabName));
        ASSERT_TRUE (input.waitUntilHandled (*editor));
        // Not waited for as above: the message that opens blocks the pointer's moves it looks for.
        input.click (layoutControl (c.controlID));
        awaitSelfClosingMessage (c.answer);
        settle();
        ASSERT_EQ (framesOnCable (c.frame), 1);

        input.typeKey ("Return");
        input.typeKey ("space");
        ASSERT_TRUE (input.waitUntilHandled (*editor));
        settle();
        EXPECT_EQ (framesOnCable (c.frame), 1);
        EXPECT_EQ (openOverlays().joinIntoString (", "), "");
    }
}

// The open message dialog still takes Return (OK) and Escape (Cancel), once, and nothing else does.
TEST_F (KeysWhereAimed, ReturnAndEscapeAnswerTheOpenMessageDialogOnce)
{
    struct Case
    {
        const char* what;
        const char* tabName;
        const char* controlID;
        const char* title;
        juce::KeyPress key;
        juce::StringArray framesOnKey;
    };
    const auto exportFrame = hexOf (*ModuleRequest::ExportPreset (state().currentPreset()));
    const Case cases[] = {
        { "Return on EXPORT's question: OK", "Presets", "btn_PresetExport", "Export Current Preset?", returnKey(), { exportFrame } },
        { "Escape on EXPORT's question: Cancel", "Presets", "btn_PresetExport", "Export Current Preset?", escapeKey(), {} },
        { "Return on Set's message", "Globals", "btn_SetTuning", "Important Information", returnKey(), {} },
        { "Escape on Set's message", "Globals", "btn_SetTuning", "Important Information", escapeKey(), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clickThroughWindow (tab (c.tabName));
        clickThroughWindow (layoutControl (c.controlID));
        awaitDialog (c.title);

        EXPECT_EQ (framesSentBy ([&] { typeKey (c.key); }).joinIntoString (" | "), c.framesOnKey.joinIntoString (" | "));
        EXPECT_FALSE (dialogShown().startsWith (c.title));

        // The module's answer to what went out closes by itself; the keys that follow go nowhere.
        settle();
        if (editor->dialogWindow->isVisible())
            awaitSelfClosingMessage ({});
        EXPECT_EQ (framesSentBy ([&] { typeKey (returnKey()); typeKey (spaceKey()); }).joinIntoString (" | "), "");
        EXPECT_EQ (openOverlays().joinIntoString (", "), "");
    }
}

// The value entry takes the typed value and Return confirms it, once.
TEST_F (KeysWhereAimed, ReturnConfirmsTheValueTypedIntoTheValueEntryOnce)
{
    clickThroughWindow (tab ("Edit Effects"));
    settle();
    tick();
    auto& slider = *editor->parameterPages->effects.sliders[0]; // 0..127
    auto& entry = *editor->valueEntry;

    clickThroughWindow (slider, { 50, 10 }, 2); // a double click on its name
    ASSERT_TRUE (pumpUntil ([&] { return entry.editor.hasKeyboardFocus (false); }));
    typeKey (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
    typeText ("64");

    const auto confirmed = framesSentBy ([&] { typeKey (returnKey()); });
    EXPECT_EQ (confirmed, juce::StringArray { hexOf (*ModuleRequest::ParamValue (ParamValueOp::SetFromSlider, slider.paramIndex, 64)) });
    ASSERT_TRUE (pumpUntil ([&] { return ! entry.isVisible(); }));
    EXPECT_EQ (focusedName(), "the main component");
    EXPECT_EQ (framesSentBy ([&] { typeKey (returnKey()); typeKey (spaceKey()); }).joinIntoString (" | "), "");
    EXPECT_EQ (openOverlays().joinIntoString (", "), "");
}

// The store form takes what is typed, Space among it, and Return in its field is its OK:
// it stores what was typed, once, and clicks nothing else.
TEST_F (KeysWhereAimed, TheStoreFormTakesTheKeysTypedIntoIt)
{
    auto& form = *editor->storePresetForm->storeForm;
    auto* name = dynamic_cast<TextFieldWithLabel*> (form.fields[0]);
    auto* description = dynamic_cast<TextFieldWithLabel*> (form.fields[1]);
    ASSERT_TRUE (name != nullptr && description != nullptr);

    clickThroughWindow (layoutControl ("btn_PresetStore"));
    ASSERT_TRUE (form.isVisible());
    auto& field = *name->editor;
    ASSERT_TRUE (pumpUntil ([&] { return field.hasKeyboardFocus (false); }));
    field.moveCaretToEnd();
    const auto before = field.getText();

    const auto typed = framesSentBy ([&] { typeText ("X"); typeKey (spaceKey()); typeText ("Y"); });
    EXPECT_EQ (typed.joinIntoString (" | "), "");
    EXPECT_TRUE (form.isVisible());
    EXPECT_EQ (field.getText(), before + "X Y");

    const auto stored = framesSentBy ([&] { typeKey (returnKey()); });
    EXPECT_EQ (stored, juce::StringArray { hexOf (*ModuleRequest::StorePreset (state().currentPreset(), before + "X Y",
                                                                               description->editor->getText())) });
}

// The report: STORE opened the form (its Name field took the keyboard), then EXPORT, clicked
// while the module is slow to answer, opened its question, and two Returns followed. The
// first answers the question; the second found the Name field, whose Return is the form's
// OK, and stored a preset the user never touched. The click on EXPORT takes the keyboard from
// the form, so the second Return does nothing.
TEST_F (KeysWhereAimed, TwoReturnsOnExportsQuestionOverTheStoreFormStoreNothing)
{
    auto& form = *editor->storePresetForm->storeForm;
    auto& name = *dynamic_cast<TextFieldWithLabel&> (*form.fields[0]).editor;

    clickThroughWindow (layoutControl ("btn_PresetStore"));
    ASSERT_TRUE (pumpUntil ([&] { return name.hasKeyboardFocus (false); }));

    emulator.setReplyLatency (1000, 1000);
    clickThroughWindow (layoutControl ("btn_PresetExport"));
    awaitDialog ("Export Current Preset?");
    EXPECT_EQ (focusedName(), "the main component");

    const auto sent = framesSentBy ([&] { typeKey (returnKey()); typeKey (returnKey()); });
    EXPECT_EQ (sent, juce::StringArray { hexOf (*ModuleRequest::ExportPreset (state().currentPreset())) });
    EXPECT_TRUE (form.isVisible());
}

// When a message of the module comes and goes over a form, the keyboard goes back only to
// the field the user clicked or typed in and did not leave; not to the field the form gave it
// to when it opened, not to one the user left by clicking elsewhere, and not to the first
// field found.
TEST_F (KeysWhereAimed, AfterAMessageTheKeyboardGoesBackOnlyToTheFieldTheUserIsIn)
{
    auto& storeForm = *editor->storePresetForm->storeForm;
    auto& name = *dynamic_cast<TextFieldWithLabel&> (*storeForm.fields[0]).editor;
    auto& description = *dynamic_cast<TextFieldWithLabel&> (*storeForm.fields[1]).editor;
    auto& uploadForm = panel().getUploadForm();
    auto& fileName = *uploadForm.fileName->editor;

    const auto openStoreForm = [&]
    {
        clickThroughWindow (layoutControl ("btn_PresetStore"));
        ASSERT_TRUE (pumpUntil ([&] { return name.hasKeyboardFocus (false); }));
    };
    const auto openUploadForm = [&]
    {
        clickThroughWindow (layoutControl ("btn_cloudupload_program"));
        ASSERT_TRUE (pumpUntil ([this] { return editor->programExchange->getExportState() == ProgramExchange::ExportState::ready; }));
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->loadingDialog.getAlertWindow()->isVisible(); }));
        tick();
        ASSERT_TRUE (uploadForm.isVisible());
        ASSERT_TRUE (input.waitUntilHandled (*editor)); // the focus back from the progress window
    };
    const auto typeInto = [&] (juce::TextEditor& field)
    {
        clickThroughWindow (field, { field.getWidth() - 4, field.getHeight() / 2 });
        field.moveCaretToEnd();
        typeText ("a");
    };

    enum class Close { withReturn, withOk, byItself };
    struct Case
    {
        const char* what;
        std::function<void()> before;
        Close close;
        juce::TextEditor* typedInto; // none: the keys go nowhere
    };
    const Case cases[] = {
        { "the store form's Name field, clicked and typed in; the message closed with Return",
          [&] { openStoreForm(); typeInto (name); }, Close::withReturn, &name },
        { "its Description field, clicked and typed in; the message closed with its OK",
          [&] { openStoreForm(); typeInto (description); }, Close::withOk, &description },
        { "the upload form's file name, clicked and typed in; the message closed by itself",
          [&] { openUploadForm(); typeInto (fileName); }, Close::byItself, &fileName },
        { "the Name field as the form gave it the keyboard, untouched",
          [&] { openStoreForm(); }, Close::withReturn, nullptr },
        { "the Name field, typed in and left for a click on the tab",
          [&] { openStoreForm(); typeInto (name); clickThroughWindow (tab ("Presets")); }, Close::withOk, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.before();

        emulator.sendDeviceMessage ("Hello");
        awaitDialog ("Hello");
        switch (c.close)
        {
            case Close::withReturn: typeKey (returnKey()); break;
            case Close::withOk:     clickThroughWindow (buttonIn (*editor->dialogWindow, "OK")); break;
            case Close::byItself:   awaitSelfClosingMessage ("Hello"); break;
        }
        ASSERT_FALSE (editor->dialogWindow->isVisible());

        const juce::TextEditor* fields[] = { &name, &description, &fileName };
        juce::StringArray before;
        for (auto* field : fields)
            before.add (field->getText());
        typeText ("Q");

        for (int i = 0; i < (int) std::size (fields); ++i)
            EXPECT_EQ (fields[i]->getText(), fields[i] == c.typedInto ? before[i] + "Q" : before[i]) << fields[i]->getName();
        if (c.typedInto == nullptr)
        {
            EXPECT_EQ (focusedName(), "the main component");
        }

        if (storeForm.isVisible())
            clickThroughWindow (*storeForm.cancelButton);
        if (uploadForm.isShowing())
            clickThroughWindow (*uploadForm.cancelButton);
        ASSERT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    }
}

// Return held down on the keyboard, which the display server repeats: the first press answers
// EXPORT's question, and the repeats that reach the module's answer, shown next, leave it
// open. Released and pressed again, Return closes it.
TEST_F (KeysWhereAimed, AHeldReturnAnswersTheMessageDialogOnce)
{
    auto& dialog = *editor->dialogWindow;
    const auto exportFrame = hexOf (*ModuleRequest::ExportPreset (state().currentPreset()));

    // The Returns that reach the dialog while it shows the module's answer.
    ReturnsHeard returns;
    returns.countWhile = [this] { return dialogShown().startsWith (LinkDialogs::moduleTitle()); };
    dialog.addKeyListener (&returns);

    clickThroughWindow (layoutControl ("btn_PresetExport"));
    awaitDialog ("Export Current Preset?");
    input.pressKey ("Return");
    ASSERT_TRUE (pumpUntil ([&] { return framesOnCable (exportFrame) == 1; }));
    settle();
    tick();
    ASSERT_TRUE (pumpUntil ([&] { return returns.countWhile(); })) << dialogShown();
    // The answer's countdown held, so only a key may close it.
    dialog.stopTimer();

    EXPECT_TRUE (pumpUntil ([&] { return returns.counting >= 3 || ! dialog.isVisible(); }));
    input.releaseKey ("Return");
    ASSERT_TRUE (pumpUntil ([] { return ! juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::returnKey); }));
    EXPECT_TRUE (dialogShown().startsWith (LinkDialogs::moduleTitle())) << returns.counting << " repeats";
    EXPECT_EQ (framesOnCable (exportFrame), 1);

    input.typeKey ("Return");
    EXPECT_TRUE (pumpUntil ([&] { return ! dialog.isVisible(); }));
    dialog.removeKeyListener (&returns);
}

// A key held on the keyboard reaches the window as presses alone: the display server sends no
// release before each repeat, which JUCE would take for the key going up whenever the repeat's
// press has not been read with it. The release comes once, when the key goes up.
TEST_F (KeysWhereAimed, AHeldKeyIsRepeatedToTheWindowWithoutReleases)
{
    ReturnsHeard presses;
    editor->addKeyListener (&presses);
    testsupport::KeyReleasesToTheWindows releases;

    input.pressKey ("Return");
    EXPECT_TRUE (pumpUntil ([&] { return presses.counting >= 4; })) << presses.counting;
    EXPECT_EQ (releases.count(), 0);
    input.releaseKey ("Return");
    EXPECT_TRUE (pumpUntil ([&] { return releases.count() == 1; })) << releases.count();
    editor->removeKeyListener (&presses);
}

// The store form's OK confirmed again and again while the module answers the store late:
// Return held on the keyboard, Returns repeated as the window receives them, or a double click
// on OK. One store goes out, and the module's answer closes the form.
TEST_F (KeysWhereAimed, AHeldReturnOrADoubleClickOnOkStoresOnce)
{
    auto& form = *editor->storePresetForm->storeForm;
    auto& name = *dynamic_cast<TextFieldWithLabel&> (*form.fields[0]).editor;
    constexpr int lateAnswerMs = 4000;

    struct Case
    {
        const char* what;
        std::function<void()> confirm;
    };
    const Case cases[] = {
        { "Return held 2 s on the keyboard", [&]
          {
              input.pressKey ("Return");
              pumpFor (2000);
              input.releaseKey ("Return");
              ASSERT_TRUE (pumpUntil ([] { return ! juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::returnKey); }));
          } },
        { "Return 30 times as the window receives it", [&]
          {
              for (int i = 0; i < 30; ++i)
                  typeKey (returnKey());
          } },
        { "a double click on OK", [&] { clickThroughWindow (*form.okButton, form.okButton->getLocalBounds().getCentre(), 2); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clickThroughWindow (layoutControl ("btn_PresetStore"));
        ASSERT_TRUE (pumpUntil ([&] { return name.hasKeyboardFocus (false); }));
        emulator.addFault ({ ReplyFault::Kind::Delay, storePresetCommand, -1, 0, 1, lateAnswerMs });
        const int before = storesOnCable();

        c.confirm();
        settle();
        EXPECT_EQ (storesOnCable(), before + 1);
        tick();
        EXPECT_FALSE (form.isVisible());
        awaitSelfClosingMessage ("stored");
    }
}

// A resynchronisation the module asks for while the store form is open: when the progress
// window has come and gone, the keyboard goes back to the field the user typed in, but not to
// the one the form gave it to, so a Return then stores nothing.
TEST_F (KeysWhereAimed, AfterTheProgressWindowTheKeyboardGoesBackOnlyToTheFieldTheUserIsIn)
{
    auto& form = *editor->storePresetForm->storeForm;
    auto& name = *dynamic_cast<TextFieldWithLabel&> (*form.fields[0]).editor;

    for (const bool typedIn : { false, true })
    {
        SCOPED_TRACE (typedIn ? "typed in" : "untouched");
        clickThroughWindow (layoutControl ("btn_PresetStore"));
        ASSERT_TRUE (pumpUntil ([&] { return name.hasKeyboardFocus (false); }));
        name.moveCaretToEnd();
        if (typedIn)
            typeText ("a");

        emulator.sendResyncRequest();
        ASSERT_TRUE (pumpUntil ([this] { tick(); return state().syncState == LinkState::downloading; }));
        awaitDownload();
        completeConnection();
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->loadingDialog.getAlertWindow()->isVisible(); }));
        ASSERT_TRUE (input.waitUntilHandled (*editor));
        ASSERT_TRUE (form.isVisible());

        if (typedIn)
        {
            const auto before = name.getText();
            typeText ("Q");
            EXPECT_EQ (name.getText(), before + "Q");
        }
        else
        {
            EXPECT_EQ (focusedName(), "the main component");
            EXPECT_EQ (framesSentBy ([&] { typeKey (returnKey()); }).joinIntoString (" | "), "");
        }
        clickThroughWindow (*form.cancelButton);
        ASSERT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    }
}

// The report: STORE, a destination chosen and a name typed; the module's own panel then
// chooses another preset. The keypad's Enter, which JUCE reports as Return, held on the
// keyboard: its first press is refused with the message that says what changed, and its
// repeats neither close that message nor store. Released and pressed again, it closes the
// message, and the next press stores what the user chose.
TEST_F (KeysWhereAimed, AHeldKeypadEnterAfterAChangeOnTheModuleStoresNothing)
{
    constexpr int reportedPreset = 0x21;
    auto& dialog = *editor->dialogWindow;
    auto& form = *editor->storePresetForm->storeForm;
    auto& name = *dynamic_cast<TextFieldWithLabel&> (*form.fields[0]).editor;
    auto& description = *dynamic_cast<TextFieldWithLabel&> (*form.fields[1]).editor;
    VynCustomComboBox* location = nullptr;
    for (auto* field : form.fields)
        if (auto* box = dynamic_cast<VynCustomComboBox*> (field))
            location = box;
    ASSERT_NE (location, nullptr);
    ASSERT_EQ (state().activeDsp(), 0);

    clickThroughWindow (layoutControl ("btn_PresetStore"));
    ASSERT_TRUE (form.isVisible());

    // The destination: the row below the one shown, at the top of the list as it opens.
    clickThroughWindow (*location);
    ASSERT_TRUE (pumpUntil ([&] { return location->isOpen && ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    int shownRow = 0;
    while (shownRow < location->items.size() - 1 && location->items[shownRow]->itemId != location->selectedId)
        ++shownRow;
    auto& destinationRow = *location->items[shownRow + 1];
    const int destination = destinationRow.getText().getIntValue();
    clickThroughWindow (destinationRow);
    ASSERT_TRUE (pumpUntil ([&] { return ! location->isOpen && ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    ASSERT_EQ (location->selectedText.getIntValue(), destination);

    clickThroughWindow (name, { name.getWidth() - 4, name.getHeight() / 2 });
    name.moveCaretToEnd();
    typeText (" Mine");
    const auto typedName = name.getText();

    const int played = (state().currentPreset() + 20) % 128;
    emulator.editModule ([played] (EmulatedModule& m) { m.currentPreset[0] = played; });
    emulator.sendFrame (ModuleFrameWriter (reportedPreset).byte (played).byte (0).finish());
    settle();
    tick();
    ASSERT_EQ (name.getText(), typedName);
    const auto changed = StorePresetForm::notStoredTitle + "Text: " + StorePresetForm::changedText (0, played, emulator.getModule().presets[(size_t) played].name,
                                                                       destination, typedName);

    ReturnsHeard returns;
    returns.countWhile = [&] { return dialogShown() == changed; };
    dialog.addKeyListener (&returns);
    const int storesBefore = storesOnCable();

    input.pressKey ("KP_Enter");
    ASSERT_TRUE (pumpUntil ([&] { return dialogShown() == changed; })) << dialogShown();
    EXPECT_TRUE (pumpUntil ([&] { return returns.counting >= 3 || dialogShown() != changed; }));
    pumpFor (1500);
    input.releaseKey ("KP_Enter");
    ASSERT_TRUE (pumpUntil ([] { return ! HeldKeys::isDown (juce::KeyPress::returnKey); }));
    settle();
    EXPECT_EQ (storesOnCable(), storesBefore);
    EXPECT_EQ (dialogShown(), changed) << returns.counting << " repeats";
    dialog.removeKeyListener (&returns);

    input.typeKey ("KP_Enter");
    EXPECT_TRUE (pumpUntil ([&] { return ! dialog.isVisible(); }));
    input.typeKey ("KP_Enter");
    ASSERT_TRUE (pumpUntil ([&] { return storesOnCable() == storesBefore + 1; }));
    EXPECT_EQ (framesOnCable (hexOf (*ModuleRequest::StorePreset (destination, typedName, description.getText()))), 1);
}

// The report: the store form open and untouched (its Name field was given the keyboard when
// it opened), another window takes the keyboard: another application's, or the editor's own
// "another instance" alert, which takes it as it opens. Return answers it. The keyboard comes
// back to the editor's window as a window manager gives it back, and JUCE hands it to what had
// it last: two Returns then store nothing. A field the user typed in gets the keyboard back,
// also after the editor's own alert (first, before any other window took the keyboard from
// the editor's: what JUCE remembers of the window's focus is then that of no earlier loss).
TEST_F (KeysWhereAimed, TheKeyboardBackFromAnotherWindowGoesOnlyToTheFieldTheUserIsIn)
{
    auto& form = *editor->storePresetForm->storeForm;
    auto& name = *dynamic_cast<TextFieldWithLabel&> (*form.fields[0]).editor;

    struct Case
    {
        const char* what;
        bool ownAlert;
        bool typedIn;
    };
    const Case cases[] = {
        { "an alert of the editor's own, the Name field typed in", true, true },
        { "another application's window, the form untouched", false, false },
        { "an alert of the editor's own, the form untouched", true, false },
        { "another application's window, the Name field typed in", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clickThroughWindow (layoutControl ("btn_PresetStore"));
        ASSERT_TRUE (pumpUntil ([&] { return name.hasKeyboardFocus (false); }));
        if (c.typedIn)
        {
            clickThroughWindow (name, { name.getWidth() - 4, name.getHeight() / 2 });
            name.moveCaretToEnd();
            typeText ("a");
        }

        // The other window takes the keyboard, and Return answers it.
        if (c.ownAlert)
        {
            // The alert runs a modal loop of its own, in which this answers it.
            bool answered = false;
            juce::MessageManager::callAsync ([&]
            {
                const auto alert = [] { return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()); };
                if (pumpUntil ([&] { return alert() != nullptr && ! window->hasKeyboardFocus (true); }))
                {
                    input.typeKey ("Return");
                    answered = pumpUntil ([&] { return alert() == nullptr; });
                }
                if (auto* left = alert())
                    left->exitModalState (0);
            });
            showKeyboardKeepingAlert (window.get(), "Vyn Kestal Editor", "Another instance of this application is already running.");
            ASSERT_TRUE (answered);
        }
        else
        {
            ASSERT_TRUE (input.giveFocusToAnotherApplication());
            ASSERT_TRUE (pumpUntil ([&] { return ! window->hasKeyboardFocus (true); }));
            input.typeKey ("Return");
        }

        ASSERT_TRUE (input.giveFocusTo (*editor));
        ASSERT_TRUE (pumpUntil ([&] { return window->hasKeyboardFocus (true); }));
        const int storesBefore = storesOnCable();
        const auto text = name.getText();
        if (c.typedIn)
        {
            input.typeKey ("q");
            EXPECT_TRUE (pumpUntil ([&] { return name.getText() == text + "q"; })) << name.getText();
        }
        else
        {
            input.typeKey ("Return");
            input.typeKey ("Return");
            ASSERT_TRUE (input.waitUntilHandled (*editor));
            settle();
            EXPECT_EQ (storesOnCable(), storesBefore);
            EXPECT_EQ (focusedName(), "the main component");
            EXPECT_EQ (name.getText(), text);
        }
        ASSERT_TRUE (form.isVisible());

        clickThroughWindow (*form.cancelButton);
        ASSERT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    }
}

// An entry the user opened by a double click (a parameter's value, a MIDI map cell's CC) is
// aimed at: when a message of the module comes and is closed with Return, what is typed next
// reaches the entry again, and Return confirms it, once.
TEST_F (KeysWhereAimed, AfterAMessageTypingReachesTheEntryTheUserOpened)
{
    constexpr int midiMapRow = 3;
    const auto effectSlider = [this] { return editor->parameterPages->effects.sliders[0]; }; // 0..127

    using Place = std::pair<juce::Component*, juce::Point<int>>;
    struct Case
    {
        const char* what;
        const char* tabName;
        // Where the double click goes, and the frame the entry's 33 sends.
        std::function<Place()> valueBox;
        MobileStyleTextEditor& entry;
        std::function<juce::String()> frame;
    };
    const Case cases[] = {
        { "a parameter's value", "Edit Effects",
          [&] { return Place { effectSlider(), { 50, 10 } }; }, *editor->valueEntry,
          [&] { return hexOf (*ModuleRequest::ParamValue (ParamValueOp::SetFromSlider, effectSlider()->paramIndex, 33)); } },
        { "a MIDI map cell's CC", "Globals",
          [&]
          {
              auto* cell = editor->midiMapTable->table.getCellComponent (2, midiMapRow);
              return Place { cell, cell != nullptr ? cell->getLocalBounds().getCentre() : juce::Point<int>() };
          },
          *editor->midiMapTable->mobileEditor, [] { return hexOf (*ModuleRequest::SetMidiMapCc (33, midiMapRow)); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clickThroughWindow (tab (c.tabName));
        settle();
        tick();
        const auto [box, at] = c.valueBox();
        ASSERT_NE (box, nullptr);
        clickThroughWindow (*box, at, 2);
        ASSERT_TRUE (pumpUntil ([&] { return c.entry.editor.hasKeyboardFocus (false); }));

        emulator.sendDeviceMessage ("Hello");
        awaitDialog ("Hello");
        typeKey (returnKey());
        ASSERT_FALSE (editor->dialogWindow->isVisible());

        typeKey (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        typeText ("33");
        EXPECT_EQ (c.entry.editor.getText(), "33");
        EXPECT_EQ (framesSentBy ([&] { typeKey (returnKey()); }).joinIntoString (" | "), c.frame());
        ASSERT_TRUE (pumpUntil ([&] { return ! c.entry.isVisible(); }));
    }
}

// A click acts only on what was on screen when it was pressed: when a list, a question, a form,
// an entry or a covering dialog closes on a click, the rest of a double click, which lands on
// what the close uncovered, does nothing; when one appears, a press on it does nothing until it
// has been fully shown for the double-click interval; a click made after the interval acts,
// drags included, also before the editor has had time to stop judging, and counts as the click
// it is. Clicks go through the window as the window system hands them over, stamped on the
// events' own clock, which runs seconds apart from the wall clock (see eventClockNow).
#include "tests/editor/exchange/EditorOnExchange.h"

namespace
{
constexpr int systemCommand = 0x60, importPreset = 0x08, listPresetFiles = 0x0c;
constexpr int secondClickAfterMs = 150; // a brisk double click
constexpr int moduleReadsItsDriveMs = 1000;
constexpr int typedValue = 33; // into the value entry

// The bytes a frame carries before its values: its command and, for a parameter's value, the
// operation and the parameter.
juce::String headOf (const juce::String& frameHex, int bytes)
{
    return frameHex.substring (0, bytes * 3 - 1);
}

// The message thread busy until the events' clock reads `timeMs`: events made meanwhile wait.
void busyUntil (juce::int64 timeMs)
{
    while (testsupport::eventClockNow() < timeMs)
        juce::Thread::sleep (1);
}

struct ClicksOnWhatWasShown : EditorOnExchange
{
    void SetUp() override
    {
        emulator.editModule ([] (EmulatedModule& m) { m.presetFiles = { "PAD01.PRS", "LEAD.PRS" }; });
        const auto sound = emulator.getModule().sounds[3].name;
        fake.addFile (7, 1, "Warm Pad", "soft", "Ann", "someone", "5/3/2024",
                      "<KestalProgramXML><SND Name=\"" + sound + "\"/><PRM Name=\"veq_vol\" Value=\"5\"/></KestalProgramXML>");
        connectByItself();
        ASSERT_TRUE (pumpUntil ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    }

    // What a case opens, where its closing click lands, and what that click and a click on
    // what the close uncovers send.
    struct Case
    {
        const char* what;
        std::function<void (ClicksOnWhatWasShown&)> open;
        // Where the closing click lands, and the control the close uncovers there.
        std::function<juce::Rectangle<int> (ClicksOnWhatWasShown&)> closingArea;
        std::function<juce::Component* (ClicksOnWhatWasShown&, juce::Rectangle<int>)> uncovered;
        // Sent once by the closing click (empty: nothing).
        std::function<juce::String (ClicksOnWhatWasShown&)> closingFrame;
        // What a click on the uncovered control sends, and how many of its first bytes say so.
        std::function<juce::String (ClicksOnWhatWasShown&, juce::Component&)> uncoveredFrame;
        int uncoveredHeadBytes = 5;
        // What the closing click opens and the user waits out before the second click.
        bool opensTheProgressWindow = false;
    };

    static std::vector<Case> cases()
    {
        return {
            { "IMPORT's list, its first file over INITIALIZE, the module reading its drive for a second",
              [] (ClicksOnWhatWasShown& t)
              {
                  t.emulator.addFault ({ ReplyFault::Kind::Delay, systemCommand, importPreset, 0, -1, moduleReadsItsDriveMs });
                  t.press ("btn_PresetImport");
                  t.settle();
                  t.tick();
                  ASSERT_TRUE (t.editor->fileExplorer->isVisible());
              },
              [] (ClicksOnWhatWasShown& t) { return t.inWindow (*t.editor->fileExplorer->fileItems[0]); },
              [] (ClicksOnWhatWasShown& t, juce::Rectangle<int>) -> juce::Component* { return &t.layoutButton ("btn_PresetInit"); },
              [] (ClicksOnWhatWasShown& t) { return hexOf (*ModuleRequest::ImportPreset (t.state().currentPreset(), "PAD01.PRS")); },
              [] (ClicksOnWhatWasShown& t, juce::Component&) { return hexOf (*ModuleRequest::InitPreset (t.state().currentPreset())); } },

            { "EXPORT's question, its OK over a preset button",
              [] (ClicksOnWhatWasShown& t)
              {
                  t.press ("btn_PresetExport");
                  ASSERT_TRUE (t.dialogShows ("Export Current Preset?", PresetControls::usbDriveText));
              },
              [] (ClicksOnWhatWasShown& t) { return t.inWindow (t.dialogButton ("OK")); },
              [] (ClicksOnWhatWasShown& t, juce::Rectangle<int> area) { return t.presetButtonUnder (area); },
              [] (ClicksOnWhatWasShown& t) { return hexOf (*ModuleRequest::ExportPreset (t.state().currentPreset())); },
              [] (ClicksOnWhatWasShown& t, juce::Component& button) { return t.selectionBy (button); } },

            { "the store form's Cancel over a preset button",
              [] (ClicksOnWhatWasShown& t) { t.press ("btn_PresetStore"); },
              [] (ClicksOnWhatWasShown& t) { return t.inWindow (*t.editor->storePresetForm->storeForm->cancelButton); },
              [] (ClicksOnWhatWasShown& t, juce::Rectangle<int> area) { return t.presetButtonUnder (area); },
              [] (ClicksOnWhatWasShown&) { return juce::String(); },
              [] (ClicksOnWhatWasShown& t, juce::Component& button) { return t.selectionBy (button); } },

            { "the value entry's OK over a switch of the effects page",
              [] (ClicksOnWhatWasShown& t)
              {
                  t.editor->mainUI->tabs->setCurrentTabIndex (3); // Edit Effects
                  t.settle();
                  t.tick();
                  auto& volume = *t.editor->parameterPages->effects.sliders[0];
                  testsupport::click (volume, { 50, 10 }, testsupport::leftButton, 1);
                  testsupport::click (volume, { 50, 10 }, testsupport::leftButton, 2);
                  ASSERT_TRUE (t.editor->valueEntry->isVisible());
                  t.editor->valueEntry->editor.setText (juce::String (typedValue), false);
              },
              [] (ClicksOnWhatWasShown& t) { return t.inWindow (*t.editor->valueEntry->okButton); },
              [] (ClicksOnWhatWasShown& t, juce::Rectangle<int> area) { return t.effectSwitchUnder (area); },
              [] (ClicksOnWhatWasShown& t)
              {
                  const auto& volume = *t.editor->parameterPages->effects.sliders[0];
                  return hexOf (*ModuleRequest::ParamValue (ParamValueOp::SetFromSlider, volume.paramIndex, typedValue));
              },
              [] (ClicksOnWhatWasShown&, juce::Component& slider)
              {
                  const auto& s = dynamic_cast<VynKestalParamSlider&> (slider);
                  return hexOf (*ModuleRequest::ParamValue (ParamValueOp::SetFromSlider, s.paramIndex, s.shownValue <= 0 ? 1 : 0));
              },
              8 },

            { "the exchange panel's \"Download this Program\", its YES over the preset grid",
              [] (ClicksOnWhatWasShown& t)
              {
                  t.openDownloadList();
                  auto& list = t.panel().getDownloadList();
                  list.table->table.selectRow (0);
                  testsupport::click (*list.downloadButton);
                  ASSERT_TRUE (pumpUntil ([&] { return t.panel().getDialog().isVisible() && t.panel().getDialog().message.startsWith ("Download this Program"); }));
              },
              [] (ClicksOnWhatWasShown& t)
              {
                  auto& dialog = t.panel().getDialog();
                  return t.window->getLocalArea (&dialog, dialog.rightButton);
              },
              [] (ClicksOnWhatWasShown& t, juce::Rectangle<int> area) { return t.presetButtonUnder (area); },
              [] (ClicksOnWhatWasShown& t) { return hexOf (*ModuleRequest::SelectSound (t.emulator.getModule().sounds[3].number)); },
              [] (ClicksOnWhatWasShown& t, juce::Component& button) { return t.selectionBy (button); },
              5, true },
        };
    }

    juce::Rectangle<int> inWindow (juce::Component& c)  { return window->getLocalArea (&c, c.getLocalBounds()); }

    juce::Component& dialogButton (const juce::String& name)
    {
        for (auto* child : editor->dialogWindow->getChildren())
            if (child->getName() == name)
                return *child;
        ADD_FAILURE() << "no dialog button " << name;
        return *editor->dialogWindow;
    }

    juce::Component* presetButtonUnder (juce::Rectangle<int> area)
    {
        for (auto* button : editor->presetPage->presetButtons)
            if (inWindow (*button).intersects (area))
                return button;
        return nullptr;
    }

    // The two-state parameter (a click switches it) whose slider the area covers.
    juce::Component* effectSwitchUnder (juce::Rectangle<int> area)
    {
        for (auto* slider : editor->parameterPages->effects.sliders)
            if (slider->isShowing() && slider->maxValue == 1 && inWindow (*slider).intersects (area))
                return slider;
        return nullptr;
    }

    juce::String selectionBy (juce::Component& presetButton)
    {
        const int preset = editor->presetPage->presetButtons.indexOf (dynamic_cast<SquareButton*> (&presetButton));
        return hexOf (*ModuleRequest::SelectPreset (state().activeDsp(), preset));
    }

    void openDownloadList()
    {
        press (ProgramExchange::downloadButtonID);
        auto& list = panel().getDownloadList();
        ASSERT_TRUE (pumpUntil ([&] { return list.table->isVisible() && list.entries.size() == 1; }));
    }

    // A press and release at a point of the window, made at the time given (now, by default),
    // which the message thread handles once the events' clock has reached it.
    void clickAt (juce::Point<int> point, std::optional<juce::int64> madeAtMs = {})
    {
        const auto at = point.toFloat();
        const auto madeAt = madeAtMs.value_or (testsupport::eventClockNow());
        busyUntil (madeAt);
        testsupport::mouseThroughWindow (*window, at, {}, madeAt);
        testsupport::mouseThroughWindow (*window, at, testsupport::leftButton, madeAt);
        testsupport::mouseThroughWindow (*window, at, {}, madeAt);
    }

    // Opens the case and finds a point where the closing click lands over what it uncovers;
    // waits until what opened may be pressed on.
    juce::Point<int> openAndAim (const Case& c, juce::String& uncoveredFrame)
    {
        c.open (*this);
        awaitPressesAct();
        const auto area = c.closingArea (*this);
        auto* uncovered = c.uncovered (*this, area);
        if (uncovered == nullptr)
        {
            ADD_FAILURE() << "nothing under the closing click";
            return {};
        }
        EXPECT_TRUE (uncovered->isShowing());
        uncoveredFrame = c.uncoveredFrame (*this, *uncovered);
        const auto both = area.getIntersection (inWindow (*uncovered));
        EXPECT_FALSE (both.isEmpty());
        return both.getCentre();
    }

    // The program applied, the progress window shows until its own timer sees the job ended;
    // while it shows, it takes every click.
    void waitOutWhatTheCloseOpened (const Case& c)
    {
        if (c.opensTheProgressWindow)
        {
            ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        }
    }

    // Back to the page with nothing open and nothing judged.
    void closeEverything()
    {
        settle();
        editor->dialogWindow->Close();
        editor->storePresetForm->CancelStoreForm();
        editor->mainUI->tabs->setCurrentTabIndex (0);
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->screenChangeClickGuard.isGuarding(); }));
        emulator.clearFaults();
    }

    // What `action` sent on the message thread, the message loop left alone: the module's
    // answer to the closing click (a modal message) must not come between the two clicks.
    juce::StringArray sentAtOnceBy (const std::function<void()>& action)
    {
        sentOnMessageThread.clear();
        action();
        return sentOnMessageThread;
    }

    static int count (const juce::StringArray& frames, const juce::String& frame)
    {
        int n = 0;
        for (const auto& f : frames)
            n += f == frame;
        return n;
    }

    static int countStartingWith (const juce::StringArray& frames, const juce::String& head)
    {
        int n = 0;
        for (const auto& f : frames)
            n += f.startsWith (head);
        return n;
    }
};
} // namespace

// The report: a double click on the file to import imported it and initialised it at once;
// on EXPORT's OK it exported the preset and then selected another, whose edits were lost; on
// the store form's Cancel it selected the preset beneath, whose unstored edit was lost; on the
// value entry's OK it switched the effect beneath; on YES of a program's download it applied
// the program and then selected a preset over it. All in runs whose events' clock ran seconds
// ahead of the wall clock.
TEST_F (ClicksOnWhatWasShown, TheRestOfADoubleClickOnWhatAClickClosedDoesNothing)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.what);
        juce::String uncoveredFrame;
        const auto point = openAndAim (c, uncoveredFrame);
        const auto closingFrame = c.closingFrame (*this);

        const auto firstAt = testsupport::eventClockNow();
        framesSentBy ([&]
        {
            clickAt (point, firstAt);
            waitOutWhatTheCloseOpened (c);
            clickAt (point, firstAt + secondClickAfterMs);
        });
        settle(); // a parameter's value goes out once the message loop runs
        const auto sent = sentOnMessageThread;
        EXPECT_EQ (count (sent, closingFrame), closingFrame.isEmpty() ? 0 : 1) << sent.joinIntoString (" | ");
        EXPECT_EQ (countStartingWith (sent, headOf (uncoveredFrame, c.uncoveredHeadBytes)), 0) << sent.joinIntoString (" | ");
        closeEverything();
    }
}

// A click past the interval acts on what the close uncovered, once, also when it reaches the
// editor before the editor stopped judging clicks there (a busy message thread).
TEST_F (ClicksOnWhatWasShown, AClickAfterTheIntervalActsOnWhatTheCloseUncovered)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.what);
        juce::String uncoveredFrame;
        const auto point = openAndAim (c, uncoveredFrame);
        const auto closingFrame = c.closingFrame (*this);

        framesSentBy ([&]
        {
            clickAt (point);
            waitOutWhatTheCloseOpened (c);
            ASSERT_TRUE (editor->screenChangeClickGuard.isGuarding());
            clickAt (point, testsupport::eventClockNow() + ScreenChangeClickGuard::intervalMs() + 20);
        });
        settle();
        const auto sent = sentOnMessageThread;
        EXPECT_EQ (count (sent, closingFrame), closingFrame.isEmpty() ? 0 : 1) << sent.joinIntoString (" | ");
        EXPECT_EQ (count (sent, uncoveredFrame), 1) << sent.joinIntoString (" | ");
        closeEverything();
    }
}

// A click handed on counts as the click it is: the user's next click on the same button 0.6 s
// later is a click of its own, not the second of a double click that the grid ignores.
TEST_F (ClicksOnWhatWasShown, AClickAfterAClickHandedOnActsToo)
{
    juce::String selection;
    openAndAim (cases()[1], selection);
    const auto cancel = inWindow (dialogButton ("Cancel"));
    const auto onPreset = presetButtonUnder (cancel);
    ASSERT_NE (onPreset, nullptr);
    const auto at = cancel.getIntersection (inWindow (*onPreset)).getCentre();
    selection = selectionBy (*onPreset);

    const auto cancelledAt = testsupport::eventClockNow();
    const auto sent = sentAtOnceBy ([&]
    {
        clickAt (at, cancelledAt);
        busyUntil (cancelledAt + 550);
        ASSERT_TRUE (editor->screenChangeClickGuard.isGuarding()) << "the shield was gone: nothing is handed on";
        clickAt (at, cancelledAt + 550);
        clickAt (at, cancelledAt + 550 + 600);
    });
    EXPECT_EQ (sent.joinIntoString (" | "), selection + " | " + selection);
}

// A list that comes while the user goes on clicking takes no press until it has been shown
// for the interval: the module named the drive's files late, and the click meant for the
// preset beneath imports nothing; once the list has been seen, a click on it imports.
TEST_F (ClicksOnWhatWasShown, AListArrivingUnderAClickTakesNothing)
{
    emulator.addFault ({ ReplyFault::Kind::Delay, systemCommand, listPresetFiles, 0, -1, 300 });
    press ("btn_PresetImport");
    settle();
    ASSERT_FALSE (editor->fileExplorer->isVisible());

    tick(); // the list fades in
    auto& explorer = *editor->fileExplorer;
    ASSERT_TRUE (explorer.isVisible());
    const auto file = inWindow (*explorer.fileItems[0]);
    auto* preset = presetButtonUnder (file);
    ASSERT_NE (preset, nullptr);
    const auto at = file.getIntersection (inWindow (*preset)).getCentre();
    const auto importing = hexOf (*ModuleRequest::ImportPreset (state().currentPreset(), "PAD01.PRS"));

    EXPECT_EQ (sentAtOnceBy ([&] { clickAt (at); }).joinIntoString (" | "), "");
    EXPECT_TRUE (explorer.isVisible());
    // Faded in, but not yet shown for the interval.
    ASSERT_TRUE (pumpUntil ([&] { return ! juce::Desktop::getInstance().getAnimator().isAnimating (&explorer); }));
    if (editor->screenChangeClickGuard.eventClockNow() < editor->screenChangeClickGuard.pressesActAgainAt() - 100)
    {
        EXPECT_EQ (sentAtOnceBy ([&] { clickAt (at); }).joinIntoString (" | "), "");
    }
    EXPECT_TRUE (explorer.isVisible());

    awaitPressesAct();
    EXPECT_EQ (sentAtOnceBy ([&] { clickAt (at); }).joinIntoString (" | "), importing);
}

// A message that takes the place of the one shown (the module's answer over a "Please wait")
// takes no press until it has been shown for the interval: the click meant for the old
// message's OK leaves the new one open; once it has been seen, OK closes it.
TEST_F (ClicksOnWhatWasShown, AMessageShownInPlaceOfAnotherTakesNoPressAtOnce)
{
    auto& dialog = *editor->dialogWindow;
    int answered = 0;
    dialog.Open (VynDialogWindow::messageType, "Please wait", "Still busy.", nullptr);
    awaitPressesAct();
    const auto ok = inWindow (dialogButton ("OK")).getCentre();

    dialog.Open (VynDialogWindow::messageType, "Answer", "Done.", [&] (bool) { ++answered; });
    clickAt (ok);
    pumpFor (50);
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (answered, 0);

    awaitPressesAct();
    clickAt (ok);
    EXPECT_TRUE (pumpUntil ([&] { return ! dialog.isVisible(); }));
    EXPECT_EQ (answered, 1);
}

// The double click that opens a question leaves it open: the second press lands on the
// question, which came under it.
TEST_F (ClicksOnWhatWasShown, TheDoubleClickThatAsksAQuestionLeavesItOpen)
{
    openDownloadList();
    auto& list = panel().getDownloadList();
    list.table->table.selectRow (0);
    awaitPressesAct();
    const auto download = inWindow (*list.downloadButton).getCentre();
    const auto firstAt = testsupport::eventClockNow();
    clickAt (download, firstAt);
    clickAt (download, firstAt + 250); // a relaxed double click
    pumpFor (50);

    EXPECT_TRUE (panel().getDialog().isVisible());
    EXPECT_TRUE (panel().getDialog().message.startsWith ("Download this Program"));
    EXPECT_FALSE (fakeReceived ("a=load"));
}

// The wheel over what a close uncovered scrolls it at once, and a drag that starts after the
// interval scrolls the preset grid, as before, and selects nothing.
TEST_F (ClicksOnWhatWasShown, TheWheelAndADragAfterTheIntervalScrollThePresetGrid)
{
    juce::String selection;
    const auto point = openAndAim (cases()[1], selection);
    clickAt (point);
    ASSERT_TRUE (editor->screenChangeClickGuard.isGuarding());

    auto& viewport = editor->presetPage->presetsViewport;
    const auto scrolledBefore = viewport.getViewPositionY();
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -0.5f;
    window->getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, point.toFloat(),
                                         testsupport::eventClockNow(), wheel);
    EXPECT_GT (viewport.getViewPositionY(), scrolledBefore);
    viewport.setViewPosition (0, scrolledBefore);

    busyUntil (testsupport::eventClockNow() + ScreenChangeClickGuard::intervalMs() + 20);
    ASSERT_TRUE (editor->screenChangeClickGuard.isGuarding());
    const auto sent = sentAtOnceBy ([&]
    {
        testsupport::mouseThroughWindow (*window, point.toFloat(), testsupport::leftButton);
        for (int step = 1; step <= 10; ++step)
        {
            busyUntil (testsupport::eventClockNow() + 20);
            testsupport::mouseThroughWindow (*window, point.toFloat().translated (0.0f, -20.0f * (float) step), testsupport::leftButton);
        }
        testsupport::mouseThroughWindow (*window, point.toFloat().translated (0.0f, -200.0f), {});
    });
    EXPECT_EQ (sent.joinIntoString (" | "), "");
    EXPECT_GT (viewport.getViewPositionY(), scrolledBefore);
}

// What appears or changes in ordinary use takes nothing from the user: a tab's page, a page
// rebuilt, quick deliberate clicks on two places each act at once.
TEST_F (ClicksOnWhatWasShown, QuickClicksOnTwoPlacesEachAct)
{
    const auto quickly = [this] (juce::Component& first, juce::Component& second)
    {
        return sentAtOnceBy ([&]
        {
            const auto at = testsupport::eventClockNow();
            clickAt (inWindow (first).getCentre(), at);
            clickAt (inWindow (second).getCentre(), at + secondClickAfterMs);
        }).joinIntoString (" | ");
    };
    auto& presets = editor->presetPage->presetButtons;
    const auto dsp = state().activeDsp();
    EXPECT_EQ (quickly (*presets[3], *presets[4]),
               hexOf (*ModuleRequest::SelectPreset (dsp, 3)) + " | " + hexOf (*ModuleRequest::SelectPreset (dsp, 4)));

    auto& tabs = editor->mainUI->tabs->getTabbedButtonBar();
    const auto sound = emulator.getModule().sounds[1];
    EXPECT_EQ (quickly (*tabs.getTabButton (1), *editor->soundPage->soundButtons[1]), hexOf (*ModuleRequest::SelectSound (sound.number)));
    EXPECT_FALSE (editor->screenChangeClickGuard.isGuarding());
}

// A click acts only on what was on screen when it was pressed: when a list, a question or a
// covering dialog closes on a click, the rest of a double click, which lands on what the close
// uncovered, does nothing; a click made after the double-click interval still acts, drags
// included, also before the editor has had time to stop judging. Clicks go through the window
// as the window system hands them over, with the times they were made at.
#include "tests/editor/exchange/EditorOnExchange.h"

namespace
{
constexpr int systemCommand = 0x60, importPreset = 0x08;
constexpr int secondClickAfterMs = 150; // a brisk double click
constexpr int moduleReadsItsDriveMs = 1000;

// The command a frame carries: its first five bytes as text.
juce::String commandOf (const juce::String& frameHex)
{
    return frameHex.substring (0, 14);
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
        ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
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
        std::function<juce::String (ClicksOnWhatWasShown&)> closingFrame;
        std::function<juce::String (ClicksOnWhatWasShown&, juce::Component&)> uncoveredFrame;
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

            { "the exchange panel's \"Download this Program\", its YES over the preset grid",
              [] (ClicksOnWhatWasShown& t)
              {
                  t.press (ProgramExchange::downloadButtonID);
                  auto& list = t.panel().getDownloadList();
                  ASSERT_TRUE (pumpUntil ([&] { return list.table->isVisible() && list.entries.size() == 1; }));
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
              true },
        };
    }

    juce::Rectangle<int> inWindow (juce::Component& c)  { return window->getLocalArea (&c, c.getLocalBounds()); }

    juce::Component& layoutButton (const juce::String& controlID)
    {
        for (auto* b : editor->mainUI->textButtons)
            if (b->getComponentID() == controlID)
                return *b;
        ADD_FAILURE() << "no button " << controlID;
        return *editor->mainUI;
    }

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

    juce::String selectionBy (juce::Component& presetButton)
    {
        const int preset = editor->presetPage->presetButtons.indexOf (dynamic_cast<SquareButton*> (&presetButton));
        return hexOf (*ModuleRequest::SelectPreset (state().activeDsp(), preset));
    }

    // A press and release at a point of the window, made at the time given.
    void clickAt (juce::Point<int> point, juce::int64 madeAtMs)
    {
        const auto at = point.toFloat();
        testsupport::mouseThroughWindow (*window, at, {}, madeAtMs);
        testsupport::mouseThroughWindow (*window, at, testsupport::leftButton, madeAtMs);
        testsupport::mouseThroughWindow (*window, at, {}, madeAtMs + 50);
    }

    // Opens the case and finds a point where the closing click lands over what it uncovers.
    juce::Point<int> openAndAim (const Case& c, juce::String& uncoveredFrame)
    {
        c.open (*this);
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
            ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    }

    // Back to the page with nothing open and nothing judged.
    void closeEverything()
    {
        settle();
        editor->dialogWindow->Close();
        ASSERT_TRUE (pumpUntil ([this] { return ! editor->uncoveredClickGuard.isGuarding(); }));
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

    int count (const juce::StringArray& frames, const juce::String& frame)
    {
        int n = 0;
        for (const auto& f : frames)
            n += f == frame;
        return n;
    }
};
} // namespace

// The report: a double click on the file to import imported it and initialised it at once;
// on EXPORT's OK it exported the preset and then selected another, whose edits were lost; on
// YES of a program's download it applied the program and then selected a preset over it.
TEST_F (ClicksOnWhatWasShown, TheRestOfADoubleClickOnWhatAClickClosedDoesNothing)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.what);
        juce::String uncoveredFrame;
        const auto point = openAndAim (c, uncoveredFrame);
        const auto closingFrame = c.closingFrame (*this);

        const auto firstAt = juce::Time::currentTimeMillis();
        const auto sent = framesSentBy ([&]
        {
            clickAt (point, firstAt);
            waitOutWhatTheCloseOpened (c);
            clickAt (point, firstAt + secondClickAfterMs);
        });
        settle();
        EXPECT_EQ (count (sent, closingFrame), 1) << sent.joinIntoString (" | ");
        for (const auto& frame : sent)
            EXPECT_NE (commandOf (frame), commandOf (uncoveredFrame)) << sent.joinIntoString (" | ");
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

        clickAt (point, juce::Time::currentTimeMillis());
        waitOutWhatTheCloseOpened (c);
        ASSERT_TRUE (editor->uncoveredClickGuard.isGuarding());
        const auto later = juce::Time::currentTimeMillis() + UncoveredClickGuard::intervalMs() + 20;
        const auto sent = sentAtOnceBy ([&] { clickAt (point, later); });
        EXPECT_EQ (sent.joinIntoString (" | "), uncoveredFrame);
        closeEverything();
    }
}

// A drag that starts after the interval on the scrolling preset grid scrolls it, as before, and
// selects nothing.
TEST_F (ClicksOnWhatWasShown, ADragAfterTheIntervalScrollsThePresetGrid)
{
    juce::String selection;
    const auto point = openAndAim (cases()[1], selection);
    clickAt (point, juce::Time::currentTimeMillis());
    ASSERT_TRUE (editor->uncoveredClickGuard.isGuarding());

    auto& viewport = editor->presetPage->presetsViewport;
    const auto scrolledBefore = viewport.getViewPositionY();
    auto madeAt = juce::Time::currentTimeMillis() + UncoveredClickGuard::intervalMs() + 20;
    const auto sent = sentAtOnceBy ([&]
    {
        testsupport::mouseThroughWindow (*window, point.toFloat(), testsupport::leftButton, madeAt);
        for (int step = 1; step <= 10; ++step)
            testsupport::mouseThroughWindow (*window, point.toFloat().translated (0.0f, -20.0f * (float) step),
                                             testsupport::leftButton, madeAt += 20);
        testsupport::mouseThroughWindow (*window, point.toFloat().translated (0.0f, -200.0f), {}, madeAt + 20);
    });
    EXPECT_EQ (sent.joinIntoString (" | "), "");
    EXPECT_GT (viewport.getViewPositionY(), scrolledBefore);
}

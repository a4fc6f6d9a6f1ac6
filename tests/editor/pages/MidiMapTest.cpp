#include "tests/editor/EditorOnEmulator.h"

#include <algorithm>

namespace
{
    struct MidiMapOnEmulator : EditorOnEmulator
    {
        void SetUp() override
        {
            emulator.editModule ([] (EmulatedModule& m) { m.parameters[1].cc = 0; m.parameters[0].cc = 7; });
            connectByItself();
        }

        VynTableList& table()  { return *editor->midiMapTable; }

        void showGlobalsTab()
        {
            constexpr int globalsTab = 4;
            editor->mainUI->tabs->setCurrentTabIndex (globalsTab);
            // The progress window of the download takes every click until it has gone.
            ASSERT_TRUE (pumpUntil ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
            settle();
        }

        // The Globals tab shown: the cell of a row's CC.
        juce::Component& shownCcCell (int row)
        {
            showGlobalsTab();
            auto* cell = table().table.getCellComponent (2, row);
            if (cell == nullptr)
            {
                ADD_FAILURE() << "no cell for row " << row;
                std::abort();
            }
            return *cell;
        }

        // Presses and releases through the window, made now, as the window system hands them
        // over: the framework counts them into one multiple click by their times.
        void clicksThroughWindow (juce::Component& cell, int clicks)
        {
            const auto centre = cell.getLocalBounds().getCentre().toFloat();
            ASSERT_TRUE (testsupport::awaitAClickOfItsOwn (cell, centre));
            for (int n = 0; n < clicks; ++n)
            {
                testsupport::mouseThroughWindow (cell, centre, testsupport::leftButton);
                testsupport::mouseThroughWindow (cell, centre, {});
            }
        }

        void doubleClickThroughWindow (juce::Component& cell)  { clicksThroughWindow (cell, 2); }

        // Typed into the table's own overlay, as a user edits a cell.
        juce::StringArray typeIntoCell (int row, const juce::String& text)
        {
            return framesSentBy ([&]
            {
                table().ShowEditField (2, row, table().cellText (2, row));
                table().mobileEditor->editor.setText (text, false);
                table().mobileEditor->ConfirmChange();
            });
        }
    };
}

TEST_F (MidiMapOnEmulator, ARowPerParameterWithItsFullNameAndCc)
{
    const auto module = emulator.getModule();
    const auto& vocabulary = editor->vocabulary;
    ASSERT_EQ (table().numRows, (int) module.parameters.size());
    EXPECT_EQ (table().cellText (1, 0), vocabulary.moduleNames["veq"] + ", " + vocabulary.groupNames["veq"] + ": Volume");
    EXPECT_EQ (table().cellText (2, 0), "7");
    EXPECT_EQ (table().cellText (2, 1), "OFF");
    EXPECT_EQ (table().cellText (3, 0), "");
    EXPECT_EQ (table().cellText (2, 428), ""); // beyond the list

    // A group code missing from the names leaves its part empty, the separators stay.
    emulator.editModule ([] (EmulatedModule& m) { m.parameters[5].group = "zzz_qqq"; });
    reconnect();
    EXPECT_EQ (table().cellText (1, 5), ", : " + module.parameters[5].name);

    editor->ResetAll();
    EXPECT_EQ (table().numRows, 0);
    EXPECT_EQ (table().cellText (1, 0), "");
}

TEST_F (MidiMapOnEmulator, ATypedCcIsClampedStoredShownAndSent)
{
    struct Case
    {
        int row;
        const char* typed;
        const char* shown;
        const char* frame;
    };
    const Case cases[] = {
        { 3, "200", "127", "F0 75 26 10 52 7F 00 03 F7" },
        { 3, "abc", "OFF", "F0 75 26 10 52 00 00 03 F7" },
        { 3, "-4", "OFF", "F0 75 26 10 52 00 00 03 F7" },
        { 427, "7", "7", "F0 75 26 10 52 07 03 2B F7" },
        { 0, " 64x", "64", "F0 75 26 10 52 40 00 00 F7" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.row) + ": " + c.typed);
        EXPECT_EQ (typeIntoCell (c.row, c.typed), juce::StringArray { c.frame });
        EXPECT_EQ (table().cellText (2, c.row), c.shown);
        EXPECT_EQ (editor->getLink().getData().getParameters()[c.row].cc, table().cellText (2, c.row).getIntValue());
    }
    settle();
    EXPECT_EQ (emulator.getModule().parameters[427].cc, 7);

    // The overlay's title names the row and the column.
    table().ShowEditField (2, 0, "64");
    EXPECT_EQ (table().mobileEditor->titleLabel.getText(), table().cellText (1, 0) + " - CC #: ");

    // An edit confirmed once the link dropped and the table emptied changes nothing.
    editor->ResetAll();
    EXPECT_TRUE (typeIntoCell (3, "9").isEmpty());
    EXPECT_EQ (table().numRows, 0);
}

TEST_F (MidiMapOnEmulator, EditsInQuickSuccessionOnOneCellEachOpenTheirEntryAndSend)
{
    constexpr int row = 3;
    auto& cell = shownCcCell (row);
    auto& entry = *table().mobileEditor;
    const auto doubleClick = [&] { doubleClickThroughWindow (cell); };

    // A double click, the CC typed and confirmed, the next double click made 550 ms after the
    // confirmation, while the confirmed entry still fades out (the message thread was busy and
    // ran no message loop in between): the editor judges a click on what a close uncovered (the
    // entry's) by the click's time against the time of the close.
    sentOnMessageThread.clear();
    juce::StringArray expected;
    for (const int cc : { 20, 21, 22, 23 })
    {
        SCOPED_TRACE (cc);
        if (cc > 20)
            juce::Thread::sleep (550);
        doubleClick();
        ASSERT_TRUE (entry.isVisible());
        entry.editor.setText (juce::String (cc), false);
        entry.ConfirmChange(); // what Return and OK do
        expected.add (hexOf (*ModuleRequest::SetMidiMapCc (cc, row)));
        EXPECT_EQ (sentOnMessageThread, expected);
        EXPECT_TRUE (juce::Desktop::getInstance().getAnimator().isAnimating (&entry));
    }
    EXPECT_EQ (table().cellText (2, row), "23");
}

TEST_F (MidiMapOnEmulator, TypedKeysReplaceTheShownCcAndOnlyDigitsAreTaken)
{
    showGlobalsTab();
    auto& entry = *table().mobileEditor;

    struct Case
    {
        int row;
        const char* keys;
        int cc;               // -1: nothing sent, the CC kept
        const char* shown;
    };
    const Case cases[] = {
        { 0, "5", 5, "5" },          // Volume at CC 7: CC 5, not 75
        { 1, "12", 12, "12" },       // over "OFF"
        { 0, "abc9", 9, "9" },       // no letter is taken
        { 1, "4096", 127, "127" },   // three digits at most, kept to 0..127
        { 1, "\b", -1, "127" },      // emptied: as on Escape, not CC 0 (OFF)
    };
    int moduleCc[] = { 7, 0 };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.row) + ": " + c.keys);
        // A double click of its own, made once a press on what the last entry uncovered acts again.
        awaitPressesAct();
        auto* cell = table().table.getCellComponent (2, c.row);
        ASSERT_NE (cell, nullptr);
        const auto frames = framesSentBy ([&]
        {
            doubleClickThroughWindow (*cell);
            ASSERT_TRUE (entry.isVisible());
            for (auto key : juce::String (c.keys))
                entry.editor.keyPressed (juce::KeyPress ((int) key, {}, key));
            entry.editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            pumpPostedMessages(); // Return's confirmation
        });
        EXPECT_FALSE (entry.isVisible());
        EXPECT_EQ (frames, c.cc < 0 ? juce::StringArray() : juce::StringArray { hexOf (*ModuleRequest::SetMidiMapCc (c.cc, c.row)) });
        EXPECT_EQ (table().cellText (2, c.row), c.shown);
        EXPECT_EQ (dynamic_cast<juce::Label&> (*cell).getText(), c.shown);
        settle();
        if (c.cc >= 0)
            moduleCc[c.row] = c.cc;
        EXPECT_EQ (emulator.getModule().parameters[(size_t) c.row].cc, moduleCc[c.row]);
    }
}

// The third click of a triple click lands on the entry its second one opened, which takes no
// press until it has been shown for the double-click interval: the entry stays open for the
// number the user types.
TEST_F (MidiMapOnEmulator, ATripleClickLeavesTheEntryOpen)
{
    constexpr int row = 3;
    auto& cell = shownCcCell (row);
    auto& entry = *table().mobileEditor;

    clicksThroughWindow (cell, 3);
    pumpPostedMessages();
    ASSERT_TRUE (entry.isVisible());
    const auto frames = framesSentBy ([&]
    {
        entry.editor.keyPressed (juce::KeyPress ('9', {}, '9'));
        entry.editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pumpPostedMessages(); // Return's confirmation
    });
    EXPECT_EQ (frames, juce::StringArray (hexOf (*ModuleRequest::SetMidiMapCc (9, row))));
}

// A cell's entry belongs to the table it was opened on. The module leaves: the table is
// emptied and the entry closes with it, so nothing typed afterwards, through the reconnection
// and after it, sends a CC, neither where the keyboard went nor on the entry itself.
TEST_F (MidiMapOnEmulator, AnEntryClosesWithItsTableAndKeysTypedAfterSendNothing)
{
    constexpr int row = 3;
    auto& cell = shownCcCell (row);
    auto& entry = *table().mobileEditor;
    const auto shownBefore = table().cellText (2, row);

    doubleClickThroughWindow (cell);
    ASSERT_TRUE (entry.isVisible());
    entry.editor.keyPressed (juce::KeyPress ('4', {}, '4'));

    editor->ResetAll(); // what the tick does when the module's heartbeat stops
    EXPECT_FALSE (entry.isVisible());
    EXPECT_EQ (table().numRows, 0);

    const auto typeFiveAndReturn = [&]
    {
        std::vector<juce::Component*> targets { &entry.editor };
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
            targets.push_back (focused);
        for (auto* target : targets)
        {
            target->keyPressed (juce::KeyPress ('5', {}, '5'));
            target->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        }
        pumpPostedMessages(); // Return's confirmation
    };
    EXPECT_TRUE (framesSentBy (typeFiveAndReturn).isEmpty());

    reconnect();
    EXPECT_FALSE (entry.isVisible());
    EXPECT_TRUE (framesSentBy (typeFiveAndReturn).isEmpty());
    EXPECT_EQ (table().cellText (2, row), shownBefore);
    settle();
    EXPECT_EQ (juce::String (emulator.getModule().parameters[(size_t) row].cc), shownBefore == "OFF" ? "0" : shownBefore);
}

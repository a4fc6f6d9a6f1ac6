#include "tests/editor/EditorOnEmulator.h"
#include "tools/emulator/ModuleFrameWriter.h"
#include "widgets/TextFieldWithLabel.h"

namespace
{
    constexpr int getCurrentPreset = 0x20, getPresetName = 0x22, selectDsp = 0x02, storePreset = 0x26;
    constexpr int reportedDsp = 0x02, reportedPreset = 0x21, storeResult = 0x27;

    juce::String storeFrame (int preset, const juce::String& name, const juce::String& description)
    {
        return "F0 75 26 10 26 " + juce::String::toHexString (preset).paddedLeft ('0', 2).toUpperCase() + " "
               + hexOfModuleText (name) + " " + hexOfModuleText (description) + " F7";
    }

    struct StoreFormOnEmulator : EditorOnEmulator
    {
        StorePresetForm& store()  { return *editor->storePresetForm; }
        MobileTextForm& form()    { return *store().storeForm; }

        juce::TextEditor& field (const juce::String& row)
        {
            for (auto* c : form().fields)
                if (auto* f = dynamic_cast<TextFieldWithLabel*> (c); f != nullptr && f->getComponentID() == row)
                    return *f->editor;
            ADD_FAILURE() << "no field " << row;
            std::abort();
        }

        VynCustomComboBox& location()
        {
            for (auto* c : form().fields)
                if (auto* box = dynamic_cast<VynCustomComboBox*> (c))
                    return *box;
            ADD_FAILURE() << "no location";
            std::abort();
        }

        void pressStore()  { editor->HandleControlChanged ({}, "btn_PresetStore", 0.0); }
        void pressOk()     { testsupport::click (*form().okButton); }

        void closeDialog()
        {
            editor->dialogWindow->Close();
        }

        // The form's OK with these values by row name.
        void submit (const juce::String& name, const juce::String& description, const juce::String& location)
        {
            juce::HashMap<juce::String, juce::String> values;
            values.set ("Name", name);
            values.set ("Desc", description);
            values.set ("Location", location);
            store().SubmitStoreForm (values);
        }
    };
}

TEST_F (StoreFormOnEmulator, OpensPrefilledAndClosesOnTheModulesAnswer)
{
    emulator.editModule ([] (EmulatedModule& m) { m.currentPreset = { 5, 5 }; });
    const auto module = emulator.getModule();

    // Built hidden on the Presets page, the page's bounds less 160 in height; STORE does
    // nothing while no module is connected.
    auto& presetsPage = page ("Presets");
    EXPECT_EQ (form().getParentComponent(), &presetsPage);
    EXPECT_EQ (form().getBounds(), presetsPage.getBounds().withHeight (presetsPage.getHeight() - 160));
    EXPECT_FALSE (form().isVisible());
    pressStore();
    EXPECT_FALSE (form().isVisible());

    connectByItself();
    pressStore();
    EXPECT_TRUE (form().isVisible());
    EXPECT_TRUE (form().isShowing());
    EXPECT_EQ (field ("Name").getText(), module.presets[5].name);
    EXPECT_EQ (field ("Desc").getText(), module.presets[5].description);
    ASSERT_EQ (location().items.size(), 128);
    for (int i : { 0, 5, 127 })
    {
        EXPECT_EQ (location().items[i]->getText(), juce::String::formatted ("%03d: ", i) + module.presets[(size_t) i].name);
        EXPECT_EQ (location().items[i]->itemId, i + 1);
    }
    EXPECT_EQ (location().selectedId, 6);
    EXPECT_EQ (location().selectedText, "005: " + module.presets[5].name);
    EXPECT_EQ (form().captions[0]->getText(), "Preset Destination #:");

    // OK with what the form holds stores to preset 5; the form waits for the module's answer.
    EXPECT_EQ (framesSentBy ([this] { pressOk(); }),
               juce::StringArray (storeFrame (5, module.presets[5].name, module.presets[5].description)));
    EXPECT_TRUE (form().isVisible());
    settle();
    tick();
    EXPECT_FALSE (form().isVisible());
    ASSERT_TRUE (pumpUntil ([this] { return dialogShown().isNotEmpty(); }));
    EXPECT_EQ (dialogShown(), "Kestal says...Text: Preset 005 stored.");

    // STORE again fills the form again from the current preset, after the user's edits.
    field ("Name").setText ("Edited", true);
    pressStore();
    EXPECT_EQ (field ("Name").getText(), module.presets[5].name);
}

TEST_F (StoreFormOnEmulator, ChecksInOrderThenStoresWhereTheListSays)
{
    connectByItself();
    pressStore();
    const auto names = editor->getLink().getData().getPresetNames();

    struct Row
    {
        const char* what;
        juce::String name, description, location;
        juce::String error;   // empty: stored
        int storedTo = -1;
    };
    const Row rows[] = {
        { "empty name and description: the name first", "", "", "005: x", StorePresetForm::nameError },
        { "empty description", "N", "", "005: x", StorePresetForm::descriptionError },
        { "no destination", "N", "D", "", StorePresetForm::locationError },
        { "below 0", "N", "D", "-01: x", StorePresetForm::locationError },
        { "above 127", "N", "D", "128: x", StorePresetForm::locationError },
        { "item 017", "New Name", "New text", "017: " + names[17], {}, 17 },
        { "blanks are a name, kept as they are", "  ", " ", "127: " + names[127], {}, 127 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto sent = framesSentBy ([&] { submit (row.name, row.description, row.location); });
        EXPECT_TRUE (form().isVisible());
        if (row.error.isNotEmpty())
        {
            EXPECT_TRUE (sent.isEmpty());
            EXPECT_EQ (dialogShown(), "ErrorText: " + row.error);
            closeDialog();
            continue;
        }

        // The editor shows the new texts at once, before the module answers.
        EXPECT_EQ (sent, juce::StringArray (storeFrame (row.storedTo, row.name, row.description)));
        const auto& data = editor->getLink().getData();
        EXPECT_EQ (data.getPresetNames()[row.storedTo], row.name);
        EXPECT_EQ (data.getPresetDescriptions()[row.storedTo], row.description);
        EXPECT_EQ (editor->presetPage->presetButtons[row.storedTo]->offText,
                   juce::String::formatted ("%03d: ", row.storedTo) + row.name);
        EXPECT_EQ (editor->presetPage->presetDescriptionLabels[row.storedTo]->getText(), row.description);

        // The module's answer closes the form; the next row opens it again.
        settle();
        tick();
        ASSERT_FALSE (form().isVisible());
        closeDialog();
        pressStore();
    }
}

TEST_F (StoreFormOnEmulator, CancelChangesNothing)
{
    connectByItself();
    pressStore();
    const auto names = editor->getLink().getData().getPresetNames();
    field ("Name").setText ("Never stored", true);

    EXPECT_TRUE (framesSentBy ([this] { testsupport::click (*form().cancelButton); }).isEmpty());
    EXPECT_FALSE (form().isVisible());
    EXPECT_EQ (editor->getLink().getData().getPresetNames(), names);
    EXPECT_EQ (editor->presetPage->presetButtons[0]->offText, "000: " + names[0]);
}

// Before the module reports its current preset the form opens empty, with no destination.
TEST_F (StoreFormOnEmulator, UnknownCurrentPresetLeavesTheDestinationToTheUser)
{
    emulator.addFault ({ ReplyFault::Kind::Drop, getCurrentPreset });
    connectByItself();
    ASSERT_EQ (state().currentPreset(), LinkState::none);

    pressStore();
    EXPECT_EQ (field ("Name").getText(), "");
    EXPECT_EQ (field ("Desc").getText(), "");
    EXPECT_EQ (location().selectedText, "");
    field ("Name").setText ("Name", true);
    field ("Desc").setText ("Description", true);
    EXPECT_TRUE (framesSentBy ([this] { pressOk(); }).isEmpty());
    EXPECT_EQ (dialogShown(), "ErrorText: " + StorePresetForm::locationError);
}

// The link dropped while the form was open: the user is told, nothing changes, and the form
// stays for another try.
TEST_F (StoreFormOnEmulator, NotConnectedSaysSo)
{
    connectByItself();
    pressStore();
    editor->ResetAll();
    closeDialog();

    EXPECT_TRUE (framesSentBy ([this] { pressOk(); }).isEmpty());
    EXPECT_TRUE (dialogShown().startsWith ("ErrorText: Kestal is not connected"));
    EXPECT_TRUE (form().isVisible());
    EXPECT_EQ (editor->getLink().getData().getNumPresetNames(), 0);
}

// STORE works as soon as names have come: during a download that has ten, a store to a
// preset beyond them goes out but writes nothing past the end of the lists.
TEST_F (StoreFormOnEmulator, NeverWritesPastTheEndOfTheLists)
{
    editor->stopTimer();
    emulator.addFault ({ ReplyFault::Kind::Drop, getPresetName, 10 });
    const auto& data = editor->getLink().getData();
    ASSERT_TRUE (pumpUntil ([&] { return data.getNumPresetNames() == 10; }));
    settle();

    pressStore();
    ASSERT_TRUE (form().isVisible());
    EXPECT_EQ (location().items.size(), 10);
    EXPECT_EQ (framesSentBy ([&] { submit ("Far", "Away", "100: x"); }),
               juce::StringArray (storeFrame (100, "Far", "Away")));
    EXPECT_EQ (data.getNumPresetNames(), 10);
    EXPECT_EQ (data.getPresetDescriptions().size(), 0);
    EXPECT_FALSE (data.getPresetNames().contains ("Far"));

    // The module's answer closes the form only once the download is over: here it is opened anew.
    testsupport::click (*form().cancelButton);
    pressStore();
    submit ("Near", "Here", "003: x");
    EXPECT_EQ (data.getPresetNames()[3], "Near");
}

// A character the module cannot take goes out as its low byte or as '?'; the preset shows
// what the module stores, as the next download will.
TEST_F (StoreFormOnEmulator, ThePresetShowsTheNameAsTheModuleStoresIt)
{
    connectByItself();
    pressStore();
    const juce::String typed = juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x98\x83 \xc4\x80"), described = juce::CharPointer_UTF8 ("\xe2\x82\xac 5");
    const juce::String stored = juce::String ("Caf? ") + juce::String::charToString (0x03) + " ?", storedDescription = "? 5";

    EXPECT_EQ (framesSentBy ([&] { submit (typed, described, "017: x"); }), juce::StringArray (storeFrame (17, stored, storedDescription)));
    settle();
    const auto module = emulator.getModule();
    ASSERT_EQ (module.presets[17].name, stored);
    ASSERT_EQ (module.presets[17].description, storedDescription);

    EXPECT_EQ (editor->getLink().getData().getPresetNames()[17], stored);
    EXPECT_EQ (editor->presetPage->presetButtons[17]->offText, "017: " + stored);
    EXPECT_EQ (editor->presetPage->presetDescriptionLabels[17]->getText(), storedDescription);
}

// The form follows the DSP: opened on DSP 1, a click on DSP 2 before OK stores nothing under
// DSP 1's preset; once the module has reported DSP 2's preset the form shows that one, and
// the first OK after that says so before the next one stores it.
TEST_F (StoreFormOnEmulator, ADspChangeWhileTheFormIsOpenNeverStoresUnderTheOtherDspsPreset)
{
    emulator.editModule ([] (EmulatedModule& m) { m.currentPreset = { 0, 64 }; });
    connectByItself();
    const auto module = emulator.getModule();
    pressStore();
    ASSERT_EQ (location().selectedText.substring (0, 3), "000");
    ASSERT_EQ (field ("Name").getText(), module.presets[0].name);

    // The module has not answered yet: the refusal says what is not known, not what will be.
    emulator.addFault ({ ReplyFault::Kind::Drop, selectDsp, -1, 0, 1 });
    sentOnMessageThread.clear();
    testsupport::click (*editor->bottomBar->dsp2Button);
    pressOk();
    EXPECT_EQ (sentOnMessageThread, juce::StringArray ("F0 75 26 10 02 01 00 F7"));
    EXPECT_EQ (dialogShown(), StorePresetForm::notStoredTitle + "Text: " + StorePresetForm::notReportedText (1));
    EXPECT_EQ (field ("Name").getText(), module.presets[0].name);
    EXPECT_TRUE (form().isVisible());
    closeDialog();

    // The module answers: the form now names DSP 2's preset, the first OK tells so and the
    // next stores it.
    emulator.sendFrame (ModuleFrameWriter (reportedDsp).byte (1).byte (0).finish());
    settle();
    tick();
    EXPECT_EQ (location().selectedText.substring (0, 3), "064");
    EXPECT_EQ (field ("Name").getText(), module.presets[64].name);
    EXPECT_EQ (field ("Desc").getText(), module.presets[64].description);
    EXPECT_TRUE (framesSentBy ([this] { pressOk(); }).isEmpty());
    EXPECT_EQ (dialogShown(), StorePresetForm::notStoredTitle + "Text: " + StorePresetForm::changedText (1, 64, module.presets[64].name, 64, module.presets[64].name));
    EXPECT_EQ (editor->dialogWindow->getType(), VynDialogWindow::messageType); // information, not an error
    closeDialog();
    EXPECT_EQ (framesSentBy ([this] { pressOk(); }),
               juce::StringArray (storeFrame (64, module.presets[64].name, module.presets[64].description)));

    // A DSP change the module makes on its own is followed the same way.
    settle();
    tick();
    pressStore();
    emulator.editModule ([] (EmulatedModule& m) { m.activeDsp = 0; });
    emulator.sendFrame (ModuleFrameWriter (reportedDsp).byte (0).byte (0).finish());
    settle();
    tick();
    EXPECT_EQ (location().selectedText.substring (0, 3), "000");
    EXPECT_EQ (field ("Name").getText(), module.presets[0].name);
}

// A preset chosen on the module's own panel while the form is open (it reports its new preset
// unasked): the form shows that preset, and nothing is stored under the number and name of
// the preset it was opened for. What the module plays is told also when the tick has not yet
// shown it.
TEST_F (StoreFormOnEmulator, APresetChosenOnTheModuleIsShownAndToldBeforeAnythingIsStored)
{
    emulator.editModule ([] (EmulatedModule& m) { m.currentPreset = { 10, 0 }; });
    connectByItself();
    const auto module = emulator.getModule();
    const auto& was = module.presets[10];
    pressStore();
    ASSERT_EQ (location().selectedText, "010: " + was.name);

    for (const bool tickedFirst : { true, false })
    {
        SCOPED_TRACE (tickedFirst ? "shown on the tick" : "OK before the tick");
        pressStore();
        const int preset = tickedFirst ? 20 : 10;
        emulator.editModule ([preset] (EmulatedModule& m) { m.currentPreset[0] = preset; });
        emulator.sendFrame (ModuleFrameWriter (reportedPreset).byte (preset).byte (0).finish());
        settle();
        if (tickedFirst)
            tick();

        const auto& played = module.presets[(size_t) preset];
        EXPECT_TRUE (framesSentBy ([this] { pressOk(); }).isEmpty());
        EXPECT_EQ (dialogShown(), StorePresetForm::notStoredTitle + "Text: " + StorePresetForm::changedText (0, preset, played.name, preset, played.name));
        closeDialog();
        EXPECT_EQ (location().selectedText, juce::String::formatted ("%03d: ", preset) + played.name);
        EXPECT_EQ (field ("Name").getText(), played.name);
        EXPECT_EQ (framesSentBy ([this] { pressOk(); }), juce::StringArray (storeFrame (preset, played.name, played.description)));
        settle();
        tick();
        ASSERT_FALSE (form().isVisible());
    }
}

// What the user typed or chose stays when the form follows the module: across a DSP click
// there and back (nothing changed in the end, so OK stores at once), and across a
// resynchronisation that leaves the module on another DSP (the first OK says so).
TEST_F (StoreFormOnEmulator, WhatTheUserTypedOrChoseStaysWhenTheFormFollowsTheModule)
{
    emulator.editModule ([] (EmulatedModule& m) { m.currentPreset = { 10, 64 }; });
    connectByItself();
    const auto module = emulator.getModule();

    pressStore();
    field ("Name").setText ("Keep This", true);
    field ("Desc").setText ("My own notes", true);
    for (auto* dsp : { editor->bottomBar->dsp2Button.get(), editor->bottomBar->dsp1Button.get() })
    {
        testsupport::click (*dsp);
        settle();
        tick();
    }
    EXPECT_EQ (field ("Name").getText(), "Keep This");
    EXPECT_EQ (field ("Desc").getText(), "My own notes");
    EXPECT_EQ (location().selectedText.substring (0, 3), "010");
    EXPECT_EQ (framesSentBy ([this] { pressOk(); }), juce::StringArray (storeFrame (10, "Keep This", "My own notes")));
    settle();
    tick();
    ASSERT_FALSE (form().isVisible());

    // On DSP 2, a destination chosen and a name typed; the module asks for a resynchronisation,
    // after which the editor plays DSP 1. The description the user left follows.
    testsupport::click (*editor->bottomBar->dsp2Button);
    settle();
    tick();
    pressStore();
    ASSERT_EQ (location().selectedText.substring (0, 3), "064");
    testsupport::click (*location().items[50]);
    ASSERT_EQ (location().selectedText.substring (0, 3), "050");
    field ("Name").setText ("Mine", true);

    emulator.sendResyncRequest();
    ASSERT_TRUE (pumpUntil ([this] { tick(); return state().syncState == LinkState::downloading; }));
    awaitDownload();
    completeConnection();
    ASSERT_EQ (state().activeDsp(), 0);
    EXPECT_EQ (field ("Name").getText(), "Mine");
    EXPECT_EQ (field ("Desc").getText(), "My own notes"); // preset 010's, as stored above
    EXPECT_EQ (location().selectedText.substring (0, 3), "050");

    closeDialog();
    EXPECT_TRUE (framesSentBy ([this] { pressOk(); }).isEmpty());
    EXPECT_EQ (dialogShown(), StorePresetForm::notStoredTitle + "Text: " + StorePresetForm::changedText (0, 10, "Keep This", 50, "Mine"));
    closeDialog();
    EXPECT_EQ (framesSentBy ([this] { pressOk(); }), juce::StringArray (storeFrame (50, "Mine", "My own notes")));
}

// One confirmation, one store: further OKs, a double click among them, send nothing until the
// module answers; after the answer the form stores again.
TEST_F (StoreFormOnEmulator, OneConfirmationSendsOneStoreUntilTheModuleAnswers)
{
    connectByItself();
    const auto module = emulator.getModule();
    const auto expected = juce::StringArray (storeFrame (0, module.presets[0].name, module.presets[0].description));
    pressStore();

    emulator.addFault ({ ReplyFault::Kind::Drop, storePreset, -1, 0, 1 });
    EXPECT_EQ (framesSentBy ([this]
               {
                   pressOk();
                   testsupport::click (*form().okButton, {}, testsupport::leftButton, 2);
                   submit ("Other", "Text", "005: x");
               }), expected);
    EXPECT_EQ (dialogShown(), "Please waitText: " + StorePresetForm::awaitingText (0, module.presets[0].name));
    EXPECT_TRUE (form().isVisible());

    // The module's answer (here sent by hand for the one it dropped) closes the form.
    emulator.sendFrame (ModuleFrameWriter (storeResult).byte (0).text ("Preset 000 stored.").finish());
    settle();
    tick();
    EXPECT_FALSE (form().isVisible());
    closeDialog();
    pressStore();
    EXPECT_EQ (framesSentBy ([this] { pressOk(); }), expected);
}

// An answer closes only the opening of the form that sent its store. A store's answer that
// comes after a Cancel leaves the form opened since with what the user typed; answers go to
// the stores in the order sent, so a late one never closes a later form whose own store is
// still out.
TEST_F (StoreFormOnEmulator, ALateAnswerClosesOnlyTheFormThatSentTheStore)
{
    connectByItself();
    const auto description = emulator.getModule().presets[0].description;
    emulator.addFault ({ ReplyFault::Kind::Drop, storePreset }); // every answer comes by hand
    const auto answer = [this]
    {
        emulator.sendFrame (ModuleFrameWriter (storeResult).byte (0).text ("Preset 000 stored.").finish());
        settle();
        tick();
        closeDialog();
    };
    const auto storeAndCancel = [this] (const juce::String& name)
    {
        pressStore();
        field ("Name").setText (name, true);
        pressOk();
        testsupport::click (*form().cancelButton);
    };

    storeAndCancel ("First One");
    pressStore();
    field ("Name").setText ("Second typed", true);
    answer();
    EXPECT_TRUE (form().isVisible());
    EXPECT_EQ (field ("Name").getText(), "Second typed");

    // This form's store goes out beside an earlier one still unanswered.
    EXPECT_EQ (framesSentBy ([this] { pressOk(); }), juce::StringArray (storeFrame (0, "Second typed", description)));
    testsupport::click (*form().cancelButton);
    storeAndCancel ("Third");
    pressStore();
    field ("Name").setText ("Fourth", true);
    EXPECT_EQ (framesSentBy ([this] { pressOk(); }), juce::StringArray (storeFrame (0, "Fourth", description)));
    answer(); // the second store's
    EXPECT_TRUE (form().isVisible());
    answer(); // the third store's
    EXPECT_TRUE (form().isVisible());
    answer(); // this form's
    EXPECT_FALSE (form().isVisible());
}

// A store whose answer never comes frees OK once it is given up (the user is told) or when
// the link drops.
TEST_F (StoreFormOnEmulator, AStoreWithoutAnAnswerFreesOkWhenGivenUpOrWhenTheLinkDrops)
{
    connectByItself();
    const auto preset = emulator.getModule().presets[0];
    const auto expected = juce::StringArray (storeFrame (0, preset.name, preset.description));

    struct Row
    {
        const char* what;
        bool linkDrops;
    };
    for (const auto& row : { Row { "the reply time-out", false }, Row { "a dropped link", true } })
    {
        SCOPED_TRACE (row.what);
        emulator.addFault ({ ReplyFault::Kind::Drop, storePreset, -1, 0, 1 });
        pressStore();
        ASSERT_EQ (framesSentBy ([this] { pressOk(); }), expected);

        if (row.linkDrops)
        {
            reconnect();
            closeDialog();
        }
        else
        {
            ticksOf (StorePresetForm::storeAnswerLimitMs);
            EXPECT_EQ (dialogShown(), "");
            tick();
            EXPECT_EQ (dialogShown(), "ErrorText: The Kestal has not answered in 15 seconds: the preset may not be stored (000: "
                                      + preset.name + "). Press OK to store it again.");
            closeDialog();
        }

        // OK stores again; the answer to this store closes the form.
        EXPECT_TRUE (form().isVisible());
        EXPECT_EQ (framesSentBy ([this] { pressOk(); }), expected);
        settle();
        tick();
        EXPECT_FALSE (form().isVisible());
        closeDialog();
    }

    // A store given up after its form was cancelled is told too: the grid shows its texts.
    emulator.addFault ({ ReplyFault::Kind::Drop, storePreset, -1, 0, 1 });
    pressStore();
    pressOk();
    testsupport::click (*form().cancelButton);
    ticksOf (StorePresetForm::storeAnswerLimitMs + LinkAccess::tickMs);
    EXPECT_EQ (dialogShown(), "ErrorText: " + StorePresetForm::unansweredText (0, preset.name, false));
}

// A module writing its memory answers a store seconds later. Until then the form waits and says
// so when OK is pressed again; the answer closes the form that sent the store, with the module's
// own message, once, unless the user typed into the form meanwhile.
TEST_F (StoreFormOnEmulator, AStoreAnsweredSecondsLaterClosesItsFormOnceWithTheModulesMessage)
{
    connectByItself();
    const auto preset = emulator.getModule().presets[0];
    struct Row
    {
        int answeredAfterMs;
        bool typedIntoMeanwhile;
    };
    for (const auto& row : { Row { 3000, false }, Row { 6000, false }, Row { 6000, true } })
    {
        SCOPED_TRACE (juce::String (row.answeredAfterMs) + (row.typedIntoMeanwhile ? " ms, typed into" : " ms"));
        emulator.addFault ({ ReplyFault::Kind::Delay, storePreset, -1, 0, 1, row.answeredAfterMs });
        pressStore();
        ASSERT_EQ (framesSentBy ([this] { pressOk(); }), juce::StringArray (storeFrame (0, preset.name, preset.description)));

        // The ticks of the time the module takes pass before its answer comes.
        ticksOf (row.answeredAfterMs);
        EXPECT_EQ (dialogShown(), "");
        EXPECT_TRUE (form().isVisible());
        sentOnMessageThread.clear(); // the module's answer not yet waited for
        pressOk();
        EXPECT_TRUE (sentOnMessageThread.isEmpty());
        EXPECT_EQ (dialogShown(), "Please waitText: " + StorePresetForm::awaitingText (0, preset.name));
        closeDialog();
        if (row.typedIntoMeanwhile)
            field ("Desc").setText ("Typed while it stored", true);

        settle(); // the answer came
        tick();
        EXPECT_EQ (form().isVisible(), row.typedIntoMeanwhile);
        ASSERT_TRUE (pumpUntil ([this] { return dialogShown().isNotEmpty(); }));
        EXPECT_EQ (dialogShown(), "Kestal says...Text: Preset 000 stored.");
        closeDialog();
        ticksOf (StorePresetForm::storeAnswerLimitMs + LinkAccess::tickMs);
        EXPECT_EQ (dialogShown(), "");
        testsupport::click (*form().cancelButton);
    }
}

// The name typed and stored is the editor's own change: OK after a store that was given up
// stores again, and is not refused as a change of what the module plays.
TEST_F (StoreFormOnEmulator, AStoreRepeatedAfterNoAnswerIsNotTakenForAChangeOnTheModule)
{
    connectByItself();
    const auto description = emulator.getModule().presets[0].description;
    emulator.addFault ({ ReplyFault::Kind::Drop, storePreset, -1, 0, 1 });
    pressStore();
    field ("Name").setText ("Typed Name", true);
    ASSERT_EQ (framesSentBy ([this] { pressOk(); }), juce::StringArray (storeFrame (0, "Typed Name", description)));
    ticksOf (StorePresetForm::storeAnswerLimitMs + LinkAccess::tickMs);
    ASSERT_EQ (dialogShown(), "ErrorText: " + StorePresetForm::unansweredText (0, "Typed Name", true));
    closeDialog();

    EXPECT_EQ (framesSentBy ([this] { pressOk(); }), juce::StringArray (storeFrame (0, "Typed Name", description)));
    EXPECT_EQ (dialogShown(), "");
}

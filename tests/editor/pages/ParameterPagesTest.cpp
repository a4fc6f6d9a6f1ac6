#include "tests/editor/EditorOnEmulator.h"
#include "tools/emulator/ModuleFrameWriter.h"

namespace
{
    constexpr int engineTab = 2, effectsTab = 3, globalsTab = 4;
    constexpr int getCurrentSound = 0x34, currentSoundReply = 0x35, getEngineParamRange = 0x40, engineParamRange = 0x41;

    struct ParameterPagesOnEmulator : EditorOnEmulator
    {
        ParameterPages& pages()       { return *editor->parameterPages; }
        ParameterPage& effects()      { return pages().effects; }
        ParameterPage& engine()       { return pages().engine; }

        void showTab (int index)      { editor->mainUI->tabs->setCurrentTabIndex (index); }

        // The module's report of a value reaches the slider on the next tick.
        void settleAndTick()
        {
            settle();
            tick();
        }

        juce::String valueFrame (int index, int value)
        {
            return hexOf (*ModuleRequest::ParamValue (ParamValueOp::SetFromSlider, index, value));
        }

        // Confirms the value entry with a typed text, then lets its asynchronous send run.
        juce::StringArray typeIntoValueEntry (const juce::String& text)
        {
            return framesSentBy ([&]
            {
                editor->valueEntry->editor.setText (text, false);
                editor->valueEntry->ConfirmChange();
                pumpPostedMessages();
            });
        }

        void doubleClickText (VynKestalParamSlider& slider)
        {
            testsupport::click (slider, { 50, 10 }, testsupport::leftButton, 1);
            testsupport::click (slider, { 50, 10 }, testsupport::leftButton, 2);
        }

        // A horizontal drag across the slider's middle, through the window.
        void dragThroughWindow (juce::Component& slider)
        {
            const auto from = slider.getLocalBounds().getCentre().toFloat();
            const auto to = from + juce::Point<float> (60.0f, 0.0f);
            testsupport::mouseThroughWindow (slider, from, testsupport::leftButton);
            testsupport::mouseThroughWindow (slider, to, testsupport::leftButton);
            testsupport::mouseThroughWindow (slider, to, {});
        }

        // Where a component shows in the window, in the main component's coordinates.
        juce::Rectangle<float> shownArea (juce::Component& c)
        {
            return editor->getLocalArea (&c, c.getLocalBounds().toFloat());
        }

        // Of the effect sliders the page shows, the one farthest from the window's top left.
        VynKestalParamSlider& farthestShownSlider()
        {
            VynKestalParamSlider* farthest = effects().sliders.getFirst();
            for (auto* slider : effects().sliders)
                if (effects().viewport.getViewArea().contains (slider->getBounds()))
                {
                    const auto centre = shownArea (*slider).getCentre();
                    const auto best = shownArea (*farthest).getCentre();
                    if (centre.x + centre.y > best.x + best.y)
                        farthest = slider;
                }
            return *farthest;
        }
    };
}

TEST_F (ParameterPagesOnEmulator, TheEffectsPageIsBuiltWhenTheDownloadCompletes)
{
    connectByItself();
    const auto module = emulator.getModule();
    const auto& vocabulary = editor->vocabulary;
    auto& page = this->page ("Edit Effects");

    ASSERT_EQ (effects().sliders.size(), module.effectRange.last - module.effectRange.first + 1);
    ASSERT_EQ (effects().groupLabels.size(), 11);
    EXPECT_TRUE (engine().sliders.isEmpty()); // built when its tab is selected

    // Width 1440: five columns of 276 pixels; the standard effects flow as in ParameterFlow's test.
    page.setSize (1440, page.getHeight());
    editor->MakeEffectParameters();
    const int x[] = { 10, 296, 582, 868, 1154 };
    const auto& labels = effects().groupLabels;
    EXPECT_EQ (labels[0]->getBounds(), juce::Rectangle<int> (x[0], 0, 276, 55));
    EXPECT_EQ (labels[4]->getBounds(), juce::Rectangle<int> (x[4], 0, 276, 55));
    EXPECT_EQ (labels[5]->getBounds(), juce::Rectangle<int> (x[0], 8 * 65, 276, 55));
    EXPECT_EQ (labels[10]->getBounds(), juce::Rectangle<int> (x[0], 14 * 65, 276, 55));
    EXPECT_EQ (effects().sliders[0]->getBounds(), juce::Rectangle<int> (x[0], 65, 276, 55));
    EXPECT_EQ (effects().content.getBounds(), juce::Rectangle<int> (0, 0, 1440, 36 * 65));
    EXPECT_EQ (effects().viewport.getBounds(), juce::Rectangle<int> (0, 10, 1440, page.getHeight() - 120));
    EXPECT_EQ (effects().viewport.getViewedComponent(), &effects().content);
    EXPECT_EQ (effects().viewport.getParentComponent(), &page);

    // Headings and bars in the effect's colour; the heading's text black.
    const juce::Colour veq (vocabulary.effectColours["veq"]);
    EXPECT_EQ (labels[0]->getText(), "Volume and EQ");
    EXPECT_EQ (labels[0]->findColour (juce::Label::backgroundColourId), veq);
    EXPECT_EQ (labels[0]->findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ (labels[0]->getFont().getHeight(), 22.0f);
    EXPECT_EQ (effects().sliders[0]->barColour, veq);

    // Each slider as the module described its parameter.
    for (int i = 0; i < effects().sliders.size(); ++i)
    {
        const auto& p = module.parameters[(size_t) (module.effectRange.first + i)];
        const auto& s = *effects().sliders[i];
        ASSERT_EQ (s.paramIndex, module.effectRange.first + i);
        EXPECT_EQ (s.getComponentID(), p.id);
        EXPECT_EQ (s.displayName, p.name);
        EXPECT_EQ (s.maxValue, p.maxValue);
        EXPECT_EQ (s.shownValue, p.value);
        EXPECT_EQ (s.valueText, p.displayText());
    }
}

TEST_F (ParameterPagesOnEmulator, TheEngineTabBuildsTheCurrentEnginesPageAndReadsItsValues)
{
    connectByItself();
    const auto module = emulator.getModule();
    const int sound = module.currentSound[0];
    const int engineNumber = module.sounds[(size_t) sound].engine;
    const auto range = module.engineRanges[(size_t) engineNumber];

    emulator.clearTranscript();
    const auto frames = framesSentBy ([&] { showTab (engineTab); });
    EXPECT_EQ (frames, juce::StringArray { hexOf (*ModuleRequest::GetEngineParamRange (sound)) });
    EXPECT_EQ (editor->engineNameLabel->getText(), editor->vocabulary.engineNames[engineNumber]);
    ASSERT_EQ (engine().sliders.size(), range.last - range.first + 1);
    EXPECT_EQ (engine().groupLabels[0]->findColour (juce::Label::textColourId), juce::Colour (0xfffbd67d));
    EXPECT_EQ (engine().groupLabels[0]->findColour (juce::Label::backgroundColourId), juce::Colour (juce::Colours::darkgrey));
    EXPECT_EQ (engine().viewport.getBounds().getY(), 60);

    // The range the module reports starts the engine's value read on the next tick.
    settleAndTick();
    settle();
    int gets = 0;
    for (const auto& m : emulator.getTranscript())
        gets += (m.bytes.size() > 5 && m.bytes[4] == 0x46 && m.bytes[5] == 0x00) ? 1 : 0;
    EXPECT_EQ (gets, range.last - range.first + 1);
    EXPECT_FALSE (state().valueRead.load().running);

    // A sound of another engine, chosen while the tab is shown: the page follows on the tick.
    const int organ = 4 * 13; // the first sound of engine 4
    ASSERT_EQ (module.sounds[(size_t) organ].engine, 4);
    testsupport::click (*editor->soundPage->soundButtons[organ]);
    settleAndTick();
    EXPECT_EQ (editor->engineNameLabel->getText(), editor->vocabulary.engineNames[4]);
    EXPECT_EQ (engine().sliders.getFirst()->paramIndex, module.engineRanges[4].first);
    EXPECT_EQ (engine().sliders.size(), module.engineRanges[4].last - module.engineRanges[4].first + 1);
}

// Two quick sound changes: the module names both sounds before it reports either engine
// range, and the ranges come a tick apart. The page ends built for the second engine.
TEST_F (ParameterPagesOnEmulator, TwoQuickSoundChangesEndWithThePageOfTheSecondEngine)
{
    connectByItself();
    showTab (engineTab);
    settleAndTick();
    const auto module = emulator.getModule();
    const int organ = 4 * 13, orchestra = 5 * 13; // the first sounds of engines 4 and 5
    ASSERT_EQ (module.sounds[(size_t) organ].engine, 4);
    ASSERT_EQ (module.sounds[(size_t) orchestra].engine, 5);

    // The two range replies are held back, then come one per tick.
    emulator.addFault ({ ReplyFault::Kind::Drop, getEngineParamRange, -1, 0, 2 });
    testsupport::click (*editor->soundPage->soundButtons[organ]);
    testsupport::click (*editor->soundPage->soundButtons[orchestra]);
    settle();
    ASSERT_EQ (state().currentSound.load(), orchestra);

    for (const int engineNumber : { 4, 5 })
    {
        const auto range = module.engineRanges[(size_t) engineNumber];
        emulator.sendFrame (ModuleFrameWriter (engineParamRange).byte (0).number14 (range.first).number14 (range.last).finish());
        settle();
        emulator.clearTranscript();
        tick();
    }

    const auto range = module.engineRanges[5];
    EXPECT_EQ (editor->engineNameLabel->getText(), editor->vocabulary.engineNames[5]);
    ASSERT_EQ (engine().sliders.size(), range.last - range.first + 1);
    for (int i = 0; i < engine().sliders.size(); ++i)
        EXPECT_EQ (engine().sliders[i]->paramIndex, range.first + i);

    // The values read are those of the sliders shown.
    settle();
    juce::Array<int> read;
    for (const auto& m : emulator.getTranscript())
        if (m.bytes.size() > 7 && m.bytes[4] == 0x46 && m.bytes[5] == 0x00)
            read.add (m.bytes[6] * 128 + m.bytes[7]);
    ASSERT_FALSE (read.isEmpty());
    EXPECT_EQ (read.getFirst(), range.first);
    EXPECT_EQ (read.getLast(), range.last);
}

TEST_F (ParameterPagesOnEmulator, TheEnginePageIsBuiltAgainAfterAReconnectOnItsTab)
{
    connectByItself();
    showTab (engineTab);
    settleAndTick();
    const int count = engine().sliders.size();
    ASSERT_GT (count, 0);

    reconnect();
    EXPECT_EQ (engine().sliders.size(), count);
}

TEST_F (ParameterPagesOnEmulator, TheEffectsTabReadsTheEffectValuesAndTheTickShowsThem)
{
    connectByItself();
    const auto first = emulator.getModule().effectRange.first;
    emulator.editModule ([first] (EmulatedModule& m) { m.parameters[(size_t) first].value = 30; });

    const auto frames = framesSentBy ([&] { showTab (effectsTab); });
    EXPECT_EQ (frames, juce::StringArray { hexOf (*ModuleRequest::ParamValue (ParamValueOp::Get, first)) });
    settle();
    EXPECT_EQ (effects().sliders[0]->shownValue, 100); // shown on the tick, not before
    tick();
    EXPECT_EQ (effects().sliders[0]->shownValue, 30);
    EXPECT_EQ (effects().sliders[0]->getValue(), 30.0);
    EXPECT_EQ (effects().sliders[0]->valueText, emulator.getModule().parameters[(size_t) first].displayText());
    EXPECT_EQ (editor->getLink().getData().getParameters()[first].value, 30);

    // Selecting the tab again reads again, also while a read runs: the new read replaces it.
    emulator.setReplyLatency (5, 10);
    showTab (globalsTab);
    showTab (effectsTab);
    ASSERT_TRUE (state().valueRead.load().running);
    sentOnMessageThread.clear();
    showTab (globalsTab);
    showTab (effectsTab);
    EXPECT_EQ (sentOnMessageThread, frames); // the new read starts again at the first index
    settle();
    EXPECT_FALSE (state().valueRead.load().running);
}

TEST_F (ParameterPagesOnEmulator, ADraggedSliderSendsItsValueAtOnce)
{
    connectByItself();
    auto& slider = *effects().sliders[0]; // veq_vol, 0..127, at 100
    const auto frames = framesSentBy ([&]
    {
        const juce::Point<float> down { 100, 40 };
        slider.mouseDown (testsupport::mouseAt (slider, down, testsupport::leftButton, false, down));
        slider.mouseDrag (testsupport::mouseAt (slider, down + juce::Point<float> (-3, 0), testsupport::leftButton, true, down));
        slider.mouseDrag (testsupport::mouseAt (slider, down + juce::Point<float> (-200, 0), testsupport::leftButton, true, down));
        slider.mouseUp (testsupport::mouseAt (slider, down + juce::Point<float> (-200, 0), {}, true, down));
    });
    ASSERT_FALSE (frames.isEmpty());
    EXPECT_EQ (frames[frames.size() - 1], valueFrame (slider.paramIndex, slider.shownValue));
    settle();
    EXPECT_EQ (emulator.getModule().parameters[(size_t) slider.paramIndex].value, slider.shownValue);

    // A two-state parameter toggled by a click.
    VynKestalParamSlider* toggle = nullptr;
    for (auto* s : effects().sliders)
        if (s->maxValue == 1 && toggle == nullptr)
            toggle = s;
    ASSERT_NE (toggle, nullptr);
    const int before = toggle->shownValue;
    EXPECT_EQ (framesSentBy ([&] { testsupport::click (*toggle, { 10, 40 }); pumpPostedMessages(); }),
               juce::StringArray { valueFrame (toggle->paramIndex, before > 0 ? 0 : 1) });
}

// The report: "Volume" dragged to the end went out as 127 while its text kept the module's
// "120" and its entry opened with it. Through the window: the text shows the value the user
// set, by a drag or a click on a switch, until the module reports its own text; a double click
// then opens the entry with that value.
TEST_F (ParameterPagesOnEmulator, TheTextOfAMovedSliderShowsTheValueSent)
{
    connectByItself();
    showTab (effectsTab);
    settleAndTick();
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    auto& volume = *effects().sliders[0]; // veq_vol, 0..127
    VynKestalParamSlider* toggle = nullptr;
    for (auto* s : effects().sliders)
        if (s->maxValue == 1 && toggle == nullptr && effects().viewport.getViewArea().contains (s->getBounds()))
            toggle = s;
    ASSERT_NE (toggle, nullptr);

    const auto pressThroughWindow = [&] (VynKestalParamSlider& slider, float moveBy)
    {
        const juce::Point<float> from { 100.0f, 40.0f };
        awaitPressesAct();
        ASSERT_TRUE (testsupport::awaitAClickOfItsOwn (slider, from));
        testsupport::mouseThroughWindow (slider, from, {});
        testsupport::mouseThroughWindow (slider, from, testsupport::leftButton);
        if (moveBy != 0.0f)
            testsupport::mouseThroughWindow (slider, from + juce::Point<float> (moveBy, 0.0f), testsupport::leftButton);
        testsupport::mouseThroughWindow (slider, from + juce::Point<float> (moveBy, 0.0f), {});
        pumpPostedMessages();
    };

    struct Case
    {
        const char* what;
        VynKestalParamSlider& slider;
        float moveBy; // 0: a click
        int sent;
    };
    const Case cases[] = {
        { "a drag to the right end", volume, 400.0f, 127 },
        { "a drag to the left end", volume, -400.0f, 0 },
        { "a click on a switch", *toggle, 0.0f, toggle->shownValue > 0 ? 0 : 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto frames = framesSentBy ([&] { pressThroughWindow (c.slider, c.moveBy); });
        ASSERT_FALSE (frames.isEmpty());
        EXPECT_EQ (frames[frames.size() - 1], valueFrame (c.slider.paramIndex, c.sent));
        EXPECT_EQ (c.slider.shownValue, c.sent);
        EXPECT_EQ (c.slider.valueText, juce::String (c.sent));
    }

    doubleClickText (volume);
    EXPECT_EQ (editor->valueEntry->editor.getText(), "0");
    editor->valueEntry->ShowHide (false, {}, {}, 0, 0);

    // Once the module reports the values, their texts are its own again.
    showTab (globalsTab);
    showTab (effectsTab);
    settleAndTick();
    const auto module = emulator.getModule();
    for (auto* slider : { &volume, toggle })
        EXPECT_EQ (slider->valueText, module.parameters[(size_t) slider->paramIndex].displayText());
}

// 29 of 0..100 is a value the framework's press maps to a proportion and back to a hair
// below 29: a plain press must leave the module's value alone, and a drag end on what it shows.
TEST_F (ParameterPagesOnEmulator, APressSendsNothingAndADragEndsOnTheValueShown)
{
    connectByItself();
    VynKestalParamSlider* time = nullptr;
    for (auto* s : effects().sliders)
        if (s->maxValue == 100 && time == nullptr)
            time = s;
    ASSERT_NE (time, nullptr);
    ASSERT_EQ (time->shownValue, 29);

    EXPECT_TRUE (framesSentBy ([&] { testsupport::click (*time, { 100, 40 }); pumpPostedMessages(); }).isEmpty());
    EXPECT_EQ (time->shownValue, 29);

    const auto frames = framesSentBy ([&]
    {
        const juce::Point<float> down { 100, 40 };
        time->mouseDown (testsupport::mouseAt (*time, down, testsupport::leftButton, false, down));
        time->mouseDrag (testsupport::mouseAt (*time, down + juce::Point<float> (30, 0), testsupport::leftButton, true, down));
        time->mouseDrag (testsupport::mouseAt (*time, down, testsupport::leftButton, true, down));
        time->mouseUp (testsupport::mouseAt (*time, down, {}, true, down));
    });
    ASSERT_FALSE (frames.isEmpty());
    EXPECT_EQ (frames[frames.size() - 1], valueFrame (time->paramIndex, 29));
    EXPECT_EQ (time->shownValue, 29);
    settle();
    EXPECT_EQ (emulator.getModule().parameters[(size_t) time->paramIndex].value, 29);
}

TEST_F (ParameterPagesOnEmulator, TheValueEntryParsesClampsAndSends)
{
    connectByItself();
    auto& entry = *editor->valueEntry;
    auto& slider = *effects().sliders[0]; // veq_vol, 0..127
    EXPECT_EQ (entry.getParentComponent(), editor->mainUI.get());
    EXPECT_EQ (entry.getBounds(), juce::Rectangle<int> (0, 0, 1440, 920));

    doubleClickText (slider);
    EXPECT_TRUE (entry.isVisible());
    EXPECT_EQ (entry.titleLabel.getText(), "Volume");
    EXPECT_EQ (entry.editor.getText(), "100");
    EXPECT_EQ (entry.editor.getWidth(), 200);
    EXPECT_EQ (entry.editor.getHeight(), 36);

    struct Case
    {
        const char* typed;
        int value;
        bool sent;
    };
    // Whatever text the entry confirms (keys can put only digits in), the label shows the
    // number that went out.
    const Case cases[] = { { "300", 127, true }, { "300", 127, false }, { "abc", 0, true }, { " 42 dB", 42, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        doubleClickText (slider);
        const auto frames = typeIntoValueEntry (c.typed);
        EXPECT_EQ (frames, c.sent ? juce::StringArray { valueFrame (slider.paramIndex, c.value) } : juce::StringArray());
        EXPECT_EQ (slider.shownValue, c.value);
        EXPECT_EQ (slider.valueText, juce::String (c.value)); // until the module reports the parameter
    }
}

TEST_F (ParameterPagesOnEmulator, TypedKeysReplaceTheShownValueTakeDigitsOnlyAndTheLabelShowsWhatWasSent)
{
    connectByItself();
    VynKestalParamSlider* slider = nullptr; // a 0..127 parameter at 64, which the module shows as "64%"
    for (auto* s : effects().sliders)
        if (slider == nullptr && s->maxValue == 127 && s->shownValue == 64 && s->valueText == "64%")
            slider = s;
    ASSERT_NE (slider, nullptr);
    auto& entry = *editor->valueEntry;

    struct Case
    {
        const char* keys;
        const char* field;    // what the entry holds before Return
        int sent;             // -1: nothing
        const char* label;
    };
    const Case cases[] = {
        { "", "64", -1, "64%" },       // confirmed as shown: nothing goes, the module's text stays
        { "\b", "", -1, "64%" },       // emptied: nothing goes, as on Escape (not 0)
        { "100", "100", 100, "100" },  // not 64100, which would send 127
        { "abc", "100", -1, "100" },   // no letter is taken: the value shown stays, and nothing goes
        { "9999", "999", 127, "127" }, // three digits at most, kept to the range
        { "0x5", "05", 5, "5" },
    };
    int moduleValue = 64;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.keys);
        doubleClickText (*slider);
        ASSERT_TRUE (entry.isVisible());
        const auto frames = framesSentBy ([&]
        {
            for (auto key : juce::String (c.keys))
                entry.editor.keyPressed (juce::KeyPress ((int) key, {}, key));
            EXPECT_EQ (entry.editor.getText(), c.field);
            entry.editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            pumpPostedMessages(); // Return's confirmation, then the slider's send
        });
        EXPECT_FALSE (entry.isVisible());
        EXPECT_EQ (frames, c.sent < 0 ? juce::StringArray() : juce::StringArray { valueFrame (slider->paramIndex, c.sent) });
        EXPECT_EQ (slider->valueText, c.label);
        settle();
        if (c.sent >= 0)
            moduleValue = c.sent;
        EXPECT_EQ (emulator.getModule().parameters[(size_t) slider->paramIndex].value, moduleValue);
    }

    // Once the module reports the parameter, the label shows the module's own text.
    showTab (effectsTab);
    settleAndTick();
    EXPECT_EQ (slider->shownValue, 5);
    EXPECT_EQ (slider->valueText, "5%");
}

TEST_F (ParameterPagesOnEmulator, TheValueEntryIsScaledWithTheLayoutAndCoversEveryControlAtAnyWindowSize)
{
    connectByItself();
    showTab (effectsTab);
    // The progress window of the download takes every click until it has gone.
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    auto& entry = *editor->valueEntry;

    for (const auto size : { juce::Point<int> (700, 450), juce::Point<int> (1900, 1060) })
    {
        SCOPED_TRACE (size.toString());
        window->setContentComponentSize (size.x, size.y);
        ASSERT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (size.x, size.y));
        doubleClickText (*effects().sliders[0]);
        ASSERT_TRUE (entry.isVisible());

        // Over the whole layout as the window shows it, and whole inside the window.
        EXPECT_EQ (shownArea (entry), shownArea (*editor->mainUI));
        const auto window = editor->getLocalBounds().toFloat().expanded (0.5f);
        for (auto* part : { static_cast<juce::Component*> (&entry), static_cast<juce::Component*> (&entry.editor),
                            static_cast<juce::Component*> (entry.okButton.get()) })
            EXPECT_TRUE (window.contains (shownArea (*part))) << shownArea (*part).toString();

        // Under every point of the window lies the entry, or the bare background beside the layout.
        for (int y = 0; y < size.y; y += 10)
            for (int x = 0; x < size.x; x += 10)
            {
                auto* under = editor->getComponentAt (x, y);
                ASSERT_TRUE (under == editor.get() || under == &entry || entry.isParentOf (under)) << x << ", " << y;
            }

        // A slider under it neither moves nor sends.
        auto& slider = farthestShownSlider();
        const auto value = slider.getValue();
        EXPECT_TRUE (framesSentBy ([&] { dragThroughWindow (slider); }).isEmpty());
        EXPECT_EQ (slider.getValue(), value);
    }
}

// The parameter an open entry edits leaves its page: the module turns to a sound of another
// engine, the effects page is built again, the link is reset. The entry closes with it, so
// the keys typed then reach no parameter: not the one that went, nor one that now stands in
// its place or has its index.
TEST_F (ParameterPagesOnEmulator, AValueEntryClosesWhenItsParameterLeavesThePage)
{
    connectByItself();
    showTab (engineTab);
    settleAndTick();
    auto& entry = *editor->valueEntry;
    const auto module = emulator.getModule();
    const int organ = 4 * 13; // the first sound of engine 4
    ASSERT_NE (module.sounds[(size_t) module.currentSound[0]].engine, 4);
    ASSERT_EQ (module.sounds[(size_t) organ].engine, 4);

    const auto firstTyped = [] (ParameterPage& page) -> VynKestalParamSlider&
    {
        for (auto* s : page.sliders)
            if (s->maxValue == VynKestalParamSlider::valueEntryMaximum)
                return *s;
        return *page.sliders.getFirst();
    };
    const auto turnToOrgan = [&]
    {
        // Chosen on the module, which reports it unasked; the tick follows it.
        emulator.editModule ([organ] (EmulatedModule& m) { m.currentSound[0] = organ; });
        emulator.sendFrame (ModuleFrameWriter (currentSoundReply).byte (0).number14 (organ).finish());
        settleAndTick();
        ASSERT_EQ (engine().sliders.getFirst()->paramIndex, module.engineRanges[4].first);
    };

    struct Case
    {
        const char* what;
        ParameterPage& page;
        std::function<void()> takeAway;
    };
    const Case cases[] = {
        { "another engine", engine(), turnToOrgan },
        { "effects built again", effects(), [this] { editor->MakeEffectParameters(); } },
        { "link reset", effects(), [this] { reconnect(); } }, // the new link is up when the keys come
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        doubleClickText (firstTyped (c.page));
        ASSERT_TRUE (entry.isVisible());
        c.takeAway();
        ASSERT_TRUE (state().isConnected.load());
        EXPECT_FALSE (entry.isVisible());

        juce::Array<int> shown;
        for (auto* s : c.page.sliders)
            shown.add (s->shownValue);
        const auto frames = framesSentBy ([&]
        {
            auto* peer = editor->getPeer();
            ASSERT_NE (peer, nullptr);
            for (const auto key : { juce::KeyPress ('1', {}, '1'), juce::KeyPress ('0', {}, '0'), juce::KeyPress ('0', {}, '0'),
                                    juce::KeyPress (juce::KeyPress::returnKey) })
                peer->handleKeyPress (key);
            pumpPostedMessages();
            // Nor does a confirmation that could come no other way.
            entry.ConfirmChange();
            pumpPostedMessages();
        });
        EXPECT_TRUE (frames.isEmpty()) << frames.joinIntoString (", ");
        for (int i = 0; i < c.page.sliders.size(); ++i)
            EXPECT_EQ (c.page.sliders[i]->shownValue, shown[i]) << c.page.sliders[i]->getComponentID();
    }
}

TEST_F (ParameterPagesOnEmulator, RangesOutsideTheListAndMaximaOfZeroOrLess)
{
    emulator.editModule ([] (EmulatedModule& m)
    {
        m.effectRange = { 420, 2000 };
        m.parameters[421].maxValue = 0;
        m.parameters[421].value = 0;
    });
    connectByItself();

    ASSERT_EQ (effects().sliders.size(), 8); // 420..427: cut to the downloaded list
    auto& flat = *effects().sliders[1];
    EXPECT_EQ (flat.thumbX(), 2);
    const auto frames = framesSentBy ([&]
    {
        const juce::Point<float> down { 10, 40 };
        flat.mouseDown (testsupport::mouseAt (flat, down, testsupport::leftButton, false, down));
        flat.mouseDrag (testsupport::mouseAt (flat, down + juce::Point<float> (50, 0), testsupport::leftButton, true, down));
        flat.mouseUp (testsupport::mouseAt (flat, down + juce::Point<float> (50, 0), {}, true, down));
    });
    EXPECT_TRUE (frames.isEmpty());
    EXPECT_NO_FATAL_FAILURE (testsupport::paintToImage (effects().content));

    // A range wholly outside the list builds an empty page.
    emulator.editModule ([] (EmulatedModule& m) { m.effectRange = { 3000, 3100 }; });
    reconnect();
    EXPECT_TRUE (effects().sliders.isEmpty());
    EXPECT_EQ (effects().content.getHeight(), 0);
}

TEST_F (ParameterPagesOnEmulator, TheEngineTabAsksForNoRangeWhileTheSoundIsUnknown)
{
    emulator.addFault ({ ReplyFault::Kind::Drop, getCurrentSound });
    connectByItself();
    ASSERT_EQ (state().currentSound.load(), LinkState::none);
    EXPECT_TRUE (framesSentBy ([&] { showTab (engineTab); }).isEmpty());

    // Not connected: the tab changes nothing but the shown tab.
    editor->ResetAll();
    showTab (globalsTab);
    EXPECT_TRUE (framesSentBy ([&] { showTab (effectsTab); }).isEmpty());
    EXPECT_TRUE (engine().sliders.isEmpty());
    EXPECT_EQ (editor->currentTab, effectsTab);
}

TEST_F (ParameterPagesOnEmulator, NoReadIsLeftRunningAfterAReset)
{
    connectByItself();
    emulator.setReplyLatency (20, 30);
    showTab (effectsTab);
    ASSERT_TRUE (state().valueRead.load().running);
    editor->ResetAll();
    EXPECT_FALSE (state().valueRead.load().running);

    // The reports still on their way change nothing and ask for nothing.
    emulator.clearTranscript();
    settle();
    EXPECT_TRUE (emulator.getTranscript().empty());
    EXPECT_FALSE (state().valueRead.load().running);
}

TEST_F (ParameterPagesOnEmulator, AVerticalDragOverASliderScrollsThePage)
{
    connectByItself();
    showTab (effectsTab);
    settleAndTick();
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    // The progress window of the download, modal while it fades, would take the events.
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    auto& slider = *effects().sliders[3]; // veq_bas, 0..127
    const int valueBefore = slider.shownValue;

    // Through the window, as the system delivers a drag.
    const auto drag = [&] (juce::Point<int> by)
    {
        const auto start = peer->getComponent().getLocalPoint (&slider, juce::Point<int> (60, 40)).toFloat();
        const auto source = juce::MouseInputSource::InputSourceType::mouse;
        const juce::ModifierKeys pressed (juce::ModifierKeys::leftButtonModifier);
        peer->handleMouseEvent (source, start, {}, 1.0f, 0.0f, testsupport::eventClockNow());
        peer->handleMouseEvent (source, start, pressed, 1.0f, 0.0f, testsupport::eventClockNow());
        for (int step = 1; step <= 10; ++step)
            peer->handleMouseEvent (source, start + (by * step / 10).toFloat(), pressed, 1.0f, 0.0f, testsupport::eventClockNow());
        peer->handleMouseEvent (source, start + by.toFloat(), {}, 1.0f, 0.0f, testsupport::eventClockNow());
    };

    // Horizontal first: the value moves, the page does not.
    drag ({ 100, 3 });
    EXPECT_NE (slider.shownValue, valueBefore);
    EXPECT_EQ (effects().viewport.getViewPositionY(), 0);

    // Vertical first: the page scrolls, the value stays.
    const int value = slider.shownValue;
    drag ({ 3, -200 });
    EXPECT_GT (effects().viewport.getViewPositionY(), 0);
    EXPECT_EQ (slider.shownValue, value);
}

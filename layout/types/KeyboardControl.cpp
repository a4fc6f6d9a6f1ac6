// The layout's on-screen keyboard, Type Keyboard.
#include "layout/types/LayoutTypeBuilders.h"

#include "layout/LayoutValues.h"
#include "layout/PluginUI.h"

using namespace LayoutValues;

namespace
{
constexpr int lowestNote = 0;
constexpr int highestNote = 127;
constexpr int firstChannel = 1;
constexpr int lastChannel = 16;
constexpr int defaultVisibleNotes = 15;
constexpr int preferredLowestVisibleKey = 60;
constexpr float scrollButtonWidthPerKey = 0.5f;
constexpr float blackKeyLengthProportion = 0.61f;
constexpr juce::uint8 scrollButtonAlpha = 0xBF;
} // namespace

void buildKeyboard (const LayoutControlSpec& spec)
{
    const auto& element = spec.typeElement;
    // Both ends are clamped to 0..127. For example, StartNote 200 and EndNote 36 become 127 and
    // 36, which the swap below turns into 36..127.
    auto startNote = juce::jlimit (lowestNote, highestNote, integerAttribute (element, "StartNote"));
    auto endNote = juce::jlimit (lowestNote, highestNote, integerAttribute (element, "EndNote"));
    // A range given top first is still that range.
    if (startNote > endNote)
        std::swap (startNote, endNote);

    // A Channel of 0 becomes 1, and 20 becomes 16.
    const auto channel = juce::jlimit (firstChannel, lastChannel, integerAttribute (element, "Channel"));
    const auto whiteColour = colourAttribute (element, "WhiteColor");
    // VisibleNotes defaults to 15.
    auto visibleNotes = integerAttribute (element, "VisibleNotes", defaultVisibleNotes);
    // No keys across the width gives no key width at all.
    if (visibleNotes <= 0)
        visibleNotes = defaultVisibleNotes;

    auto& keyboard = spec.place (spec.host.keyboards,
                                 std::make_unique<MidiKeyboardWithOverlays> (spec.host.keyboardState,
                                                                             juce::MidiKeyboardComponent::horizontalKeyboard),
                                 LayoutControlSpec::setsComponentID | LayoutControlSpec::setsBounds);
    // The state keeps each listener once, however many keyboards play into it.
    spec.host.keyboardState.addListener (&spec.host);

    keyboard.setAvailableRange (startNote, endNote);
    keyboard.setScrollButtonsVisible (booleanAttribute (element, "Scroll", false));

    // Each channel at five sevenths: the framework's default amount.
    const auto pressedColour = whiteColour.darker();
    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, whiteColour);
    // The hover overlay has zero alpha, so hovering over a key shows nothing.
    keyboard.setColour (juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, juce::Colour (0x00FFFFFF));
    keyboard.setColour (juce::MidiKeyboardComponent::keyDownOverlayColourId, pressedColour);
    // The scroll buttons take the pressed colour, partly transparent.
    keyboard.setColour (juce::KeyboardComponentBase::upDownButtonBackgroundColourId, pressedColour.withAlpha (scrollButtonAlpha));

    keyboard.setMidiChannel (channel);
    // Only the chosen channel's notes are displayed: channel 3 gives the mask 1 << 2 = 4.
    keyboard.setMidiChannelsToDisplay (1 << (channel - 1));

    // For example, a keyboard 300 pixels wide with 15 visible notes gets 20-pixel keys and
    // 10-pixel scroll buttons.
    const auto keyWidth = (float) spec.bounds().getWidth() / (float) visibleNotes;
    keyboard.setKeyWidth (keyWidth);
    keyboard.setScrollButtonWidth ((int) (keyWidth * scrollButtonWidthPerKey));
    keyboard.setBlackNoteLengthProportion (blackKeyLengthProportion);
    // The view starts at key 60 when the range holds it and otherwise at the nearer end: a range
    // of 72..96 starts at 72, and 0..48 starts at 48.
    keyboard.setLowestVisibleKey (juce::jlimit (startNote, endNote, preferredLowestVisibleKey));
}

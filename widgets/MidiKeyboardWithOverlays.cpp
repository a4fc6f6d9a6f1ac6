/*
 * Extends the framework's MIDI keyboard in three ways, all working from the base class's key
 * layout. The note drawing calls the base drawing first, then fills any overlay stored for that
 * note, and adds note numbers on white keys. The mouse handlers pass ordinary clicks to the base
 * class, but turn a popup click into an onPopupClick call with the note under the pointer. When
 * showVelocity is set, each mouse move shows a bubble with a read-out taken from the pointer's
 * height on the key.
 */
#include "widgets/MidiKeyboardWithOverlays.h"
#include "widgets/CallbackCopy.h"
#include "widgets/PopupClick.h"

namespace
{
// The bubble stays up this long before it fades.
constexpr int velocityShownMs = 1000;
constexpr int velocityScale = 127;
constexpr float noteNumberMaxHeight = 10.0f;
constexpr float noteNumberHeightPerKeyWidth = 0.8f;
constexpr float noteNumberHorizontalScale = 0.8f;
constexpr float noteNumberLeftInset = 1.0f;
constexpr float noteNumberBottomInset = 16.0f;
} // namespace

MidiKeyboardWithOverlays::MidiKeyboardWithOverlays (juce::MidiKeyboardState& state, Orientation orientation)
    : juce::MidiKeyboardComponent (state, orientation)
{
    velocityBubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::white);
    addChildComponent (velocityBubble);
}

MidiKeyboardWithOverlays::~MidiKeyboardWithOverlays() = default;

bool MidiKeyboardWithOverlays::velocityReadOut (int mouseY, float keyHeight, int& readOut)
{
    // A height of 1.9 gives (int) 0.9 = 0, so a key shorter than 2 has no divisor.
    const auto divisor = (int) (keyHeight - 1.0f);

    if (divisor <= 0)
        return false;

    // Widened to 64 bits so y × 127 cannot overflow. For y 50 on a key 101 high: 50 × 127 / 100 =
    // 63, using integer division.
    readOut = (int) ((juce::int64) mouseY * velocityScale / divisor);
    return true;
}

void MidiKeyboardWithOverlays::showVelocityFor (const juce::MouseEvent& e)
{
    const auto position = e.getEventRelativeTo (this).getPosition();
    const auto note = getNoteAndVelocityAtPosition (position.toFloat()).note;

    // Over no key there is nothing to measure, and nothing is shown.
    if (note < 0)
        return;

    const auto keyArea = getRectangleForKey (note);
    int readOut = 0;

    if (! velocityReadOut (position.y, keyArea.getHeight(), readOut))
        return;

    juce::AttributedString text;
    text.append (juce::String (readOut));
    // The bubble is shown over the key's rectangle rounded to pixels. It goes after
    // velocityShownMs or on a click, and is kept for reuse, not deleted.
    velocityBubble.showAt (keyArea.toNearestInt(), text, velocityShownMs, true, false);
}

void MidiKeyboardWithOverlays::mouseMove (const juce::MouseEvent& e)
{
    if (showVelocity)
        showVelocityFor (e);

    // The base class still gets the move, for its own hover handling.
    juce::MidiKeyboardComponent::mouseMove (e);
}

void MidiKeyboardWithOverlays::mouseDown (const juce::MouseEvent& e)
{
    // A popup click is kept from the base class so that it plays no note.
    if (! isPopupClick (e))
        juce::MidiKeyboardComponent::mouseDown (e);
}

void MidiKeyboardWithOverlays::mouseDrag (const juce::MouseEvent& e)
{
    if (! isPopupClick (e))
        juce::MidiKeyboardComponent::mouseDrag (e);
}

void MidiKeyboardWithOverlays::mouseUp (const juce::MouseEvent& e)
{
    if (! isPopupClick (e))
    {
        juce::MidiKeyboardComponent::mouseUp (e);
        return;
    }

    // A popup click with no handler does nothing.
    if (onPopupClick)
    {
        const auto position = e.getEventRelativeTo (this).getPosition().toFloat();
        // The note is negative when the click is over no key.
        callCopyOf (onPopupClick, getNoteAndVelocityAtPosition (position).note);
    }
}

const MidiKeyboardWithOverlays::KeyOverlay* MidiKeyboardWithOverlays::findOverlay (int note) const
{
    // This is a linear search, so when several overlays share a note, the first one wins.
    for (auto& overlay : overlays)
        if (overlay.note == note)
            return &overlay;

    return nullptr;
}

void MidiKeyboardWithOverlays::drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                              bool isDown, bool isOver, juce::Colour lineColour, juce::Colour textColour)
{
    juce::MidiKeyboardComponent::drawWhiteNote (midiNoteNumber, g, area, isDown, isOver, lineColour, textColour);

    if (auto* overlay = findOverlay (midiNoteNumber))
    {
        // The fill uses overlay->area as stored, not the key's area.
        g.setColour (overlay->colour.getARGB() == 0 ? whiteKeyOverlayColour : overlay->colour);
        g.fillRect (overlay->area);
    }

    if (showNoteNumbers)
    {
        g.setColour (textColour);
        // The height follows the key width up to a cap: width 10 gives 8, and width 20 gives
        // min(16, 10) = 10.
        g.setFont (juce::Font (juce::jmin (getKeyWidth() * noteNumberHeightPerKeyWidth, noteNumberMaxHeight))
                       .withHorizontalScale (noteNumberHorizontalScale));
        // The number is centred at the bottom, above a 16-pixel inset, over the base class's
        // drawing.
        g.drawText (juce::String (midiNoteNumber),
                    area.withTrimmedLeft (noteNumberLeftInset).withTrimmedBottom (noteNumberBottomInset),
                    juce::Justification::centredBottom, false);
    }
}

void MidiKeyboardWithOverlays::drawBlackNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                              bool isDown, bool isOver, juce::Colour noteFillColour)
{
    // Black keys get overlays but never note numbers.
    juce::MidiKeyboardComponent::drawBlackNote (midiNoteNumber, g, area, isDown, isOver, noteFillColour);

    if (auto* overlay = findOverlay (midiNoteNumber))
    {
        g.setColour (overlay->colour.getARGB() == 0 ? blackKeyOverlayColour : overlay->colour);
        g.fillRect (overlay->area);
    }
}

#include "widgets/SingleFrameImgButton.h"
#include "widgets/CallbackCopy.h"
#include "widgets/PressMovement.h"

SingleFrameImgButton::SingleFrameImgButton (const juce::Image& imageToShow, float opacityToDrawWith)
    : image (imageToShow), opacity (opacityToDrawWith)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

SingleFrameImgButton::~SingleFrameImgButton() = default;

void SingleFrameImgButton::mouseUp (const juce::MouseEvent& e)
{
    // A drag is no click, a press held still is one. The owner may delete the button
    // from its callback, so nothing follows the call.
    if (! pressWasDragged (e))
        callCopyOf (onClick);
}

void SingleFrameImgButton::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setOpacity (opacity);
    if (image.isValid())
        g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, image.getWidth(), image.getHeight());
}

#pragma once

#include "widgets/SingleFrameImgButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The list of file names from the module's USB drive, over the whole layout panel: a title,
// one item per name, a close button. A click on a name hands the name to the pick
// operation of the list shown and closes the explorer, unless the pick refuses the name for
// now. It shows and reports names as text only: it never reads a file or makes a path of a
// name.
class VynKestalFileExplorer : public juce::Component
{
public:
    static inline const juce::String itemNamePrefix { "fileItem_" };
    static constexpr int fadeMs = 200;
    static constexpr juce::uint32 backgroundColour = 0xfa000000;
    static constexpr juce::uint32 titleColour = 0xfffacec8;
    static constexpr juce::uint32 itemBackgroundColour = 0xff242428;
    static constexpr juce::uint32 itemOutlineColour = 0xff343638;
    static constexpr juce::uint32 itemTextColour = 0xfffafaff;

    VynKestalFileExplorer();
    ~VynKestalFileExplorer() override;

    // Replaces the items with one per name, in order, sets the title and fades in (an
    // explorer already shown is refilled in place).
    void FillAndOpen (const juce::String& title, const juce::StringArray& names);

    // The close button: fades out; the pick operation stays.
    void CloseFileExplorer();

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The pick operation of the list shown; used once: emptied when a name is picked. It
    // returns whether it took the name: one it refused (it tells the user why) leaves the list
    // open with its pick, to be used again or closed.
    std::function<bool (const juce::String& name)> onFilePicked;

    juce::Viewport listViewport;
    juce::Component listContent;
    juce::OwnedArray<juce::Label> fileItems;
    // Across the top of the list, under the title: names scrolled up pass under it rather
    // than through the title.
    std::unique_ptr<juce::Component> titleBand;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<SingleFrameImgButton> closeButton;

private:
    // Height of the title and of each item.
    int rowHeight() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynKestalFileExplorer)
};

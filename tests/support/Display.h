#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testsupport
{
// False on a machine without a (virtual) display, where windows cannot be opened.
inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}
} // namespace testsupport

/*
 * Checks that a JUCE label can be sized and painted into a snapshot image without a window.
 */
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
TEST (Smoke, PaintsIntoImage)
{
    juce::Label label ("a", "hello");
    label.setBounds (0, 0, 100, 20);
    auto img = label.createComponentSnapshot (label.getLocalBounds());
    EXPECT_EQ (img.getWidth(), 100);
}

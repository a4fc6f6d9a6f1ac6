/*
 * Gives each dialog test a VynDialogWindow, added as a child of a 900 x 600 host without being
 * made visible, scaled by 1.5 and given a set background colour. Helpers find one of its
 * SquareButtons by name, send a release to it and tell which title the dialog shows.
 */
#pragma once

#include <gtest/gtest.h>

#include "tests/support/GuiTestSupport.h"
#include "widgets/VynDialogWindow.h"

#include <cstdlib>
#include <memory>

namespace testsupport
{
// The dialog as the editor sets it up: hidden in a 900 x 600 host, modal, not draggable,
// scaled by 1.5, with the editor's standard colour.
struct DialogFixture : public ::testing::Test
{
    static constexpr juce::uint32 standardColour = 0xFA303030;

    DialogFixture()
    {
        host.setSize (900, 600);
        dialog = std::make_unique<VynDialogWindow> (false, true);
        dialog->setTransform (juce::AffineTransform::scale (1.5f));
        dialog->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (standardColour));
        host.addChildComponent (*dialog);
    }

    ~DialogFixture() override
    {
        // Closing first and then handling posted messages lets any messages still queued run
        // before host and dialog are destroyed.
        if (dialog != nullptr)
            dialog->Close();

        pumpPostedMessages();
    }

    SquareButton& button (const juce::String& name) const
    {
        for (auto* child : dialog->getChildren())
            if (auto* square = dynamic_cast<SquareButton*> (child); square != nullptr && square->getName() == name)
                return *square;

        // A reference must be returned, so a missing button records the failure and then ends the
        // run.
        ADD_FAILURE() << "no button " << name;
        std::abort();
    }

    void click (const juce::String& name, bool dragged = false) const
    {
        auto& b = button (name);
        b.mouseUp (mouseAt (b, { 5.0f, 5.0f }, leftButton, dragged));
    }

    bool shows (const juce::String& title) const
    {
        return dialog->isVisible() && dialog->getDescription().startsWith ("Alert window: " + title + "Text: ");
    }

    juce::Component host;
    std::unique_ptr<VynDialogWindow> dialog;
};
} // namespace testsupport

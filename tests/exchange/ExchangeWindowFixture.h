#pragma once

#include "tests/support/FakeExchangeFixture.h"
#include "tests/support/GuiTestSupport.h"

#include <memory>

// A page-sized window on the (virtual) display, and the fake web host behind it.
class ExchangeWindowFixture : public FakeExchangeFixture
{
protected:
    static constexpr int pageWidth = 1400;
    static constexpr int pageHeight = 700;

    void SetUp() override
    {
        FakeExchangeFixture::SetUp();
        if (! testsupport::hasDisplay())
            GTEST_SKIP() << "needs a display";

        page.setSize (pageWidth, pageHeight);
        window = std::make_unique<testsupport::TestWindow> (page);
    }

    void TearDown() override
    {
        window.reset();
        FakeExchangeFixture::TearDown();
    }

    // Puts a component on the page, filling it.
    void place (juce::Component& c)
    {
        page.addChildComponent (c);
        c.setBounds (page.getLocalBounds());
    }

    // Request count of one action ("a=find", ...) so far.
    int countOf (const juce::String& action)
    {
        int n = 0;
        for (const auto& request : fake.requests())
            if (request.target.contains (action) || request.body.startsWith (action))
                ++n;
        return n;
    }

    juce::Component page;
    std::unique_ptr<testsupport::TestWindow> window;
};

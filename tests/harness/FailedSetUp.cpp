// Fails on purpose, as a test whose connection failed in a helper: the test must stop at the
// helper's failure and end with its report, not go on to what was not set up.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace
{
    struct Page
    {
        int buttons = 128;
    };

    void connect (std::unique_ptr<Page>& page)
    {
        ASSERT_TRUE (false) << "the connection failed, so no page was made";
        page = std::make_unique<Page>();
    }
}

TEST (OnPurpose, AFailedSetUpInAHelperEndsTheTest)
{
    std::unique_ptr<Page> page;
    connect (page);
    std::puts ("the test went on past its failed set-up");
    EXPECT_EQ (page->buttons, 128);
}

#pragma once

#include <gtest/gtest.h>

// A fatal failure (ASSERT_..., FAIL) in a helper ends the whole test, not only the helper,
// so a test whose set-up failed stops there with its message instead of going on to crash on
// what was not set up. GoogleTest takes the exception for the failure it reported already.
// Appended after the other listeners, which so still see the failure.
class FatalFailureEndsTheTest : public testing::EmptyTestEventListener
{
public:
    static void install()
    {
        testing::UnitTest::GetInstance()->listeners().Append (new FatalFailureEndsTheTest());
    }

private:
    void OnTestPartResult (const testing::TestPartResult& result) override
    {
        if (result.fatally_failed())
            throw testing::AssertionException (result);
    }
};

#pragma once

#include "tests/support/FakeExchangeService.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

// Tests against the fake web host, reset before each test.
class FakeExchangeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (fake.isRunning()) << "the fake web host did not start";
        fake.reset();
    }

    void TearDown() override { fake.releaseStalls(); }

    // Waits until the fake has received count requests in all.
    bool waitForRequests (size_t count)
    {
        return pumpUntil ([&] { return fake.requests().size() >= count; });
    }

    testsupport::FakeExchangeService& fake = testsupport::FakeExchangeService::shared();
};

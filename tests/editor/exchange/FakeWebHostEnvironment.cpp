#include "tests/support/FakeExchangeService.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The editor reads the maker's web host once per run, from KESTAL_WEB_BASE when that holds
// one: the fake is started and named there before any test makes an editor.
struct FakeWebHostEnvironment : ::testing::Environment
{
    void SetUp() override
    {
        auto& fake = testsupport::FakeExchangeService::shared();
        ASSERT_TRUE (fake.isRunning()) << "the fake web host did not start";
        setenv ("KESTAL_WEB_BASE", fake.webBase().toRawUTF8(), 1);
    }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new FakeWebHostEnvironment);
} // namespace

#include "widgets/SystemBrowser.h"

#include <gtest/gtest.h>

namespace
{
TEST (SystemBrowser, HandsOverOnlyPlainWebAddresses)
{
    struct Row { const char* address; bool safe; };
    const Row rows[] = {
        { "http://www.drevantis.com", true },
        { "https://www.drevantis.com/products.asp?a=showproduct&b=43", true },
        { "HTTPS://WWW.DREVANTIS.COM/#top", true },
        { "http://", false },
        { "https://", false },
        { "", false },
        { "ftp://x.test", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "httpfoo", false },
        { "http:/x.test", false },
        { " http://x.test", false },
        { "http://x.test/a b", false },
        { "http://x.test/\tb", false },
        { "http://x.test/\nb", false },
        { "http://x.test/\"b", false },
        { "http://x.test/'b", false },
        { "http://x.test/`id`", false },
        { "http://x.test/$(id)", false },
        { "http://x.test/\\b", false },
        { "http://x.test/\x7f", false },
        { "http://x.test/\x01", false },
    };

    for (const auto& row : rows)
        EXPECT_EQ (SystemBrowser::isSafeAddress (row.address), row.safe) << "\"" << row.address << "\"";
}

TEST (SystemBrowser, RefusesToOpenAnUnsafeAddress)
{
    EXPECT_FALSE (SystemBrowser::open ("http://x.test/`touch /tmp/x`"));
    EXPECT_FALSE (SystemBrowser::open ("file:///etc/passwd"));
}
} // namespace

/*
 * Formats, appends to, copies and compares kstring values, checking the text against std::string
 * or literal bytes.
 */
#include "kernel/memory/kstring.h"

#include <gtest/gtest.h>

#include <string>

namespace KstringTestLocal {

TEST(Kstring, FormatsAcrossTheFormatBufferBoundary) {
    // The lengths sit on both sides of 128 and 384, and 0 covers empty output.
    for (int length : {0, 1, 127, 128, 383, 384, 1000}) {
        const std::string expected(static_cast<std::size_t>(length), 'x');
        std::kstring s("%s", expected.c_str());
        EXPECT_EQ(s.str(), expected) << length;
    }
    std::kstring s("%d-%s", 42, "a");
    s.appendf("/%03d", 7);
    EXPECT_EQ(s.str(), "42-a/007");
}

TEST(Kstring, AppendPackedChar) {
    std::kstring s;
    s.AppendPackedChar(0x41);
    // The bytes go out highest first: 0xE38080 appends E3, 80, 80.
    s.AppendPackedChar(0xE38080); // U+3000
    s.AppendPackedChar(0xC3A9);   // U+00E9
    EXPECT_EQ(s.str(), "A\xE3\x80\x80\xC3\xA9");
}

TEST(Kstring, CopiesAndComparesAsAString) {
    std::kstring a("abc");
    std::kstring b = a;
    b += "def";
    EXPECT_EQ(a.str(), "abc");
    EXPECT_EQ(std::string_view(b), "abcdef");
    EXPECT_TRUE(a < b);
}

} // namespace KstringTestLocal

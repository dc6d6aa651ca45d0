/*
 * Checks how the version text is cut from a prefixed string and how three dotted numbers pack into
 * one integer, with -1 for the malformed texts.
 */
#include "title/shell/TitleGo.h"

#include <gtest/gtest.h>

namespace TitleVersionTestLocal {

using Title::TitleGo;

TEST(TitleVersion, TheProgramsVersionStringGivesTextAndCode) {
    EXPECT_EQ(TitleGo::VersionTextOf("Ver.1.1.3"), "1.1.3");
    // One byte per number, the first highest: 0x01, 0x01, 0x03.
    EXPECT_EQ(TitleGo::VersionCodeOf("1.1.3"), 0x10103);
    // The prefix is "Ver" and any one character, at the start only.
    EXPECT_EQ(TitleGo::VersionTextOf("Ver-2.0.1"), "2.0.1");
    EXPECT_EQ(TitleGo::VersionTextOf("1.Ver.2"), "1.Ver.2");
}

// 255 still fits its byte; 256 must give -1, not carry into the number before it.
TEST(TitleVersion, CodesOfWellAndBadlyShapedTexts) {
    struct Case {
        const char* text;
        int code;
    } const cases[] = {
        {"0.0.0", 0},         {"255.255.255", 0xFFFFFF}, {"2.10.7", 0x020A07}, {"1.1", -1},
        {"1.1.3.4", -1},      {"1..3", -1},              {"1.256.0", -1},      {"a.1.1", -1},
        {"1.1.3 ", -1},       {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleGo::VersionCodeOf(c.text), c.code) << c.text;
}

} // namespace TitleVersionTestLocal

/*
 * Drives CStringBase one Update call at a time and checks which characters have reached its
 * display list, covering typing delay, key waits, page and scroll codes, and automatic presses.
 * The strings get no input object directly. They reach the fixture's fake key through the
 * IMessageInput service, so the scope must be installed before a string is updated.
 */
#include "screen/CFont.h"
#include "framework/text/CStringBase.h"
#include "framework/text/MessageInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TypingTestLocal {

using String::CStringBase;

// The message key of a test: pressed on the frames the test asks for; automatic presses are
// handed to onPush.
struct TestInput : String::IMessageInput {
    bool key = false;
    std::function<void(std::uint32_t, int)> onPush;
    // The key is a level, not an edge: it stays pressed over later updates until the test sets it
    // back to false.
    bool CheckMessageKey(bool) override { return key; }
    void CpuKeyPush(std::uint32_t mask, int frames) override {
        if (onPush) onPush(mask, frames);
    }
};

struct Typing : ::testing::Test {
    TestInput input;
    bool& key = input.key;
    // Declared after input, so it is destroyed first and the service does not outlive the object
    // it refers to.
    Utility::Service<String::IMessageInput>::Scope scope{input};
    void TearDown() override { String::AutoKeyRequest = false; }
};

// The characters of the display list as ASCII, markers as '|' for line breaks and '.' otherwise.
std::string Shown(const CStringBase& s) {
    // Full-width codes are packed UTF-8 bytes: D is 0xEFBCA4, and 0xA4 - 0x81 + 0x21 gives 0x44,
    // the ASCII D.
    std::string out;
    for (const auto& e : s.GetDisplay()) {
        if (e.code == 10)
            out += '|';
        else if (e.code >= 0xEFBC81u && e.code <= 0xEFBD9Eu)
            out += static_cast<char>(e.code - 0xEFBC81u + 0x21 - (e.code >= 0xEFBD80u ? 0x40 : 0));
        else
            out += '.';
    }
    return out;
}

TEST_F(Typing, CharactersFollowTheDelay) {
    CStringBase s("ABCDEF", 0, 5, nullptr, nullptr);
    std::vector<int> frames;
    for (int frame = 1; frame <= 30; ++frame) {
        const std::size_t before = s.GetDisplay().size();
        s.Update();
        if (s.GetDisplay().size() > before) frames.push_back(frame);
    }
    // A delay of 5 puts four frames between characters, the first coming in the very first update.
    EXPECT_EQ(frames, (std::vector<int>{1, 5, 9, 13, 17, 21}));
    CStringBase fast("ABC\\kD", 0, 1, nullptr, nullptr);
    EXPECT_TRUE(fast.Update());
    EXPECT_EQ(fast.GetDisplay().size(), 3u) << "delay 1 types up to the key wait in one frame";
    CStringBase waitFirst("\\kAB", 0, 0, nullptr, nullptr);
    for (int i = 0; i < 5; ++i)
        waitFirst.Update();
    EXPECT_TRUE(waitFirst.GetDisplay().empty());
    key = true;
    waitFirst.Update();
    key = false;
    EXPECT_FALSE(waitFirst.Update());
    EXPECT_EQ(waitFirst.GetDisplay().size(), 2u);
}

TEST_F(Typing, DecideShowsTheRestUpToTheNextWait) {
    CStringBase s("ABCD\\kEF", 0, 10, nullptr, nullptr);
    s.Update();
    key = true;
    // The first update typed only A; the press adds B, C and D but does not also pass the wait, so
    // the size is 4 and not 6.
    s.Update();
    EXPECT_EQ(s.GetDisplay().size(), 4u);
}

TEST_F(Typing, NewPageAndScrollKeepTheModes) {
    CStringBase page("\\pA\nB\nC\n\rD", 0, 0, nullptr, nullptr);
    page.Update();
    ASSERT_EQ(page.GetDisplay().size(), 2u);
    EXPECT_EQ(page.GetDisplay()[0].code, 0x70u) << "proportional marker kept";
    EXPECT_EQ(page.GetDisplay()[1].code, CFont::ToZenkaku('D'));

    // Scrolling by two drops the lines of A and B, leaving the marker, C and its line break.
    CStringBase scroll("\\hA\nB\nC\n%2uD", 0, 0, nullptr, nullptr);
    EXPECT_TRUE(scroll.Update()) << "the scroll ends the frame";
    EXPECT_EQ(Shown(scroll), ".C|");
    EXPECT_EQ(scroll.GetDisplay()[0].code, 0x68u) << "half-width marker kept";
    EXPECT_FALSE(scroll.Update());
    EXPECT_EQ(Shown(scroll), ".C|D");
}

TEST_F(Typing, AComputerPlayerGetsOneAutomaticPressPerWait) {
    int pushes = 0;
    input.onPush = [&pushes](std::uint32_t mask, int frames) {
        EXPECT_EQ(mask, 0x10u);
        EXPECT_EQ(frames, 30);
        ++pushes;
    };
    CStringBase s("A\\kB\\k", 0, 0, nullptr, nullptr);
    for (int i = 0; i < 5; ++i)
        s.Update();
    // Five updates stand at the first wait, yet only one press is requested; the second request
    // needs the next wait to be reached.
    EXPECT_EQ(pushes, 1);
    key = true;
    s.Update();
    key = false;
    s.Update();
    EXPECT_EQ(pushes, 2);
}

} // namespace TypingTestLocal

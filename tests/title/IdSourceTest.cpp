/*
 * Tests that Title::NewUniqueId gives a usable id whatever its source answers. ScriptedIds stands
 * in as the bound IdSource and plays back failures, zero ids and good ids while counting the
 * calls; the last test binds nothing and so uses the source in place by default.
 */
#include "title/IdSource.h"

#include "foundation/core/Service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace IdSourceTestLocal {

// Gives its answers in turn: an answer without bytes is a failure; after the last, failures.
class ScriptedIds : public Title::IdSource {
public:
    explicit ScriptedIds(std::vector<std::vector<std::uint8_t>> answers) : m_answers(std::move(answers)) {}
    bool Fill(std::span<std::uint8_t, 16> id) override {
        ++calls;
        // calls was just raised, so answer 1 is at index 0. A failure leaves id untouched but
        // still counts.
        if (calls > m_answers.size() || m_answers[calls - 1].empty()) return false;
        // An answer that is not empty must hold at least 16 bytes.
        std::copy_n(m_answers[calls - 1].begin(), 16, id.begin());
        return true;
    }
    std::size_t calls = 0;

private:
    std::vector<std::vector<std::uint8_t>> m_answers;
};

bool AllZero(const Title::TerminalId& id) {
    return std::all_of(id.begin(), id.end(), [](std::uint8_t byte) { return byte == 0; });
}

TEST(IdSourceTest, FailuresAndZeroIdsAreAskedAgainUntilAnIdIsMade) {
    const std::vector<std::uint8_t> made = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ScriptedIds ids({{}, std::vector<std::uint8_t>(16, 0), made});
    // Declared after ids, so the binding ends before the object it refers to is destroyed.
    Utility::Service<Title::IdSource>::Scope bound(ids);
    const Title::TerminalId id = Title::NewUniqueId();
    EXPECT_TRUE(std::equal(id.begin(), id.end(), made.begin()));
    // One failure, one zero id and the good id make three calls.
    EXPECT_EQ(ids.calls, 3u);
}

TEST(IdSourceTest, ASourceThatNeverGivesAnIdStillEndsWithANonZeroOne) {
    // After its single zero id this source fails on each call, so the asking has to end without
    // its help.
    ScriptedIds ids({std::vector<std::uint8_t>(16, 0)});
    Utility::Service<Title::IdSource>::Scope bound(ids);
    const Title::TerminalId first = Title::NewUniqueId();
    const Title::TerminalId second = Title::NewUniqueId();
    EXPECT_FALSE(AllZero(first));
    EXPECT_NE(first, second);
}

TEST(IdSourceTest, TheSystemSourceGivesDifferentNonZeroIds) {
    const Title::TerminalId first = Title::NewUniqueId();
    const Title::TerminalId second = Title::NewUniqueId();
    EXPECT_FALSE(AllZero(first));
    EXPECT_NE(first, second);
}

} // namespace IdSourceTestLocal

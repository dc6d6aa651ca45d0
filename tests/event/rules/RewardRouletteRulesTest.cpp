// The reward roulettes' rules on plain records: the giver list and the windows, the cursor's moves
// and their lengths, the computer's countdown, and the stop message's bytes.
#include "event/rules/RewardRouletteRules.h"
#include "event/rules/RewardStopMessage.h"
#include "game/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace RewardRouletteRulesTestLocal {

namespace Rules = Event::RewardRouletteRules;

using RewardRoulette = RulesTest::GameFixture;

// Deus (the current player) first, the others who are not the devil, everyone only for money and
// savings; the window has a row more than the list.
TEST_F(RewardRoulette, TheGiverListSkipsTheDevilAndAddsEveryoneForMoneyAndSavings) {
    Player(2).flg = 0x4 | 0x200;
    struct Row {
        int current, kind;
        std::vector<int> list;
    };
    const Row rows[] = {
        {1, 5, {1, 0, 3, -1}}, {1, 1, {1, 0, 3, -1}}, {1, 0, {1, 0, 3}},
        {0, 3, {0, 1, 3}},     {3, 4, {3, 0, 1}},     {2, 2, {2, 0, 1, 3}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Rules::GiverCandidates(row.current, row.kind), row.list) << row.current << "/" << row.kind;
    EXPECT_EQ(Rules::GiverWindowHeight(4), 240);
    EXPECT_EQ(Rules::GiverWindowHeight(3), 192);
    EXPECT_EQ(Rules::KindWindowWidth(1), 192);
    EXPECT_EQ(Rules::KindWindowWidth(0), 144);
    EXPECT_EQ(Rules::KindWindowWidth(2), 144);
}

TEST_F(RewardRoulette, TheCursorRunsRoundAndSlowsDownAfterTheStop) {
    EXPECT_EQ(Rules::NextPosition(-1, 6), 0);
    EXPECT_EQ(Rules::NextPosition(4, 6), 5);
    EXPECT_EQ(Rules::NextPosition(5, 6), 0);
    EXPECT_EQ(Rules::NextPosition(3, 4), 0);
    EXPECT_EQ(Rules::CursorY(0), -80);
    EXPECT_EQ(Rules::CursorY(5), 0);
    EXPECT_EQ(Rules::MoveFrames(0, 0), 3);
    EXPECT_EQ(Rules::MoveFrames(0, 4), 3);
    for (int k = 1; k < 6; ++k)
        EXPECT_EQ(Rules::MoveFrames(6, k), 10 * k);
    for (std::uint32_t draw = 0; draw < 15; ++draw) {
        EXPECT_EQ(Rules::AutoStopFrames(draw), 30 + int(draw));
        EXPECT_EQ(Rules::AutoStopFrames(draw + 15 * 1000), 30 + int(draw));
    }
    EXPECT_EQ(Rules::StopSteps(0, false), 1);
    EXPECT_EQ(Rules::StopSteps(4, false), 5);
    EXPECT_EQ(Rules::StopSteps(0, true), 2);
    EXPECT_EQ(Rules::StopSteps(4, true), 6);
}

// Little-endian int32s in their order; any size but 20 is no stop message (a box window's 12).
TEST_F(RewardRoulette, TheStopMessageIsTwentyLittleEndianBytes) {
    const Event::RewardStopMessage stop{3, 6, 1, -2, 0x01020304};
    const auto bytes = stop.Encode();
    const std::array<std::uint8_t, 20> expected{3, 0, 0,    0,    6,    0,    0, 0, 1, 0,
                                                0, 0, 0xfe, 0xff, 0xff, 0xff, 4, 3, 2, 1};
    EXPECT_EQ(bytes, expected);
    const auto back = Event::RewardStopMessage::Decode(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->position, 3);
    EXPECT_EQ(back->steps, 6);
    EXPECT_EQ(back->stepIndex, 1);
    EXPECT_EQ(back->randomState, -2);
    EXPECT_EQ(back->randomCounter, 0x01020304);
    EXPECT_FALSE(Event::RewardStopMessage::Decode(bytes.data(), 12));
    EXPECT_FALSE(Event::RewardStopMessage::Decode(bytes.data(), 19));
    const std::array<std::uint8_t, 24> longer{};
    EXPECT_FALSE(Event::RewardStopMessage::Decode(longer.data(), longer.size()));
}

} // namespace RewardRouletteRulesTestLocal

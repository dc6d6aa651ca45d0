/*
 * Exercises the setting of a status on a fighter and the matching announcement lookup, using the
 * fixture's chosen draws to fix every random value. SetFighterStatus writes the fighter's status
 * entry and returns the text that StatusAnnouncement gives for the same type. Players receive the
 * plain value, enemies that value times the number of players. Each NextRandIs restarts the draw
 * count, so it has to come before the call whose draws are checked.
 */
#include "game/rules/StatusRules.h"

#include "RulesFixture.h"

namespace StatusRulesTestLocal {

using StatusRules = RulesTest::GameFixture;

// Per status type: the announcement and the lowest and highest value it writes; a drawn value is
// Rand mod range + lowest.
TEST_F(StatusRules, EveryTypeWritesItsValueRangeAndNamesItsLine) {
    struct Case {
        int type;
        TextID text;
        int lowest, highest; // equal: no draw
    };
    const Case cases[] = {
        {1, 2526, 2, 5},  {2, 2367, 5, 7},  {3, 2563, 4, 6},  {7, 2522, 4, 6},  {8, 2495, 1, 1},
        {9, 2424, 1, 1},  {11, 2380, 4, 6}, {12, 2382, 4, 6}, {13, 2386, 4, 6}, {19, 2384, 4, 6},
        {22, 2378, 4, 6}, {24, 2491, 3, 5}, {28, 2351, 2, 2},
    };
    for (const Case& c : cases) {
        const bool drawn = c.lowest != c.highest;
        const int range = c.highest - c.lowest + 1;
        // The draws hit both ends of the range and then wrap: for type 1 the range is 4, so draws
        // 0, 3 and 4 give 2, 5 and 2 again.
        for (std::uint32_t rand : {0u, std::uint32_t(range - 1), std::uint32_t(range)}) {
            Player(0).p.status = {};
            NextRandIs(rand);
            EXPECT_EQ(Game::SetFighterStatus(0, c.type), c.text) << c.type;
            EXPECT_EQ(Game::StatusAnnouncement(c.type), c.text) << c.type;
            const int expected = drawn ? c.lowest + int(rand) % range : c.lowest;
            EXPECT_EQ(Player(0).p.status[std::size_t(c.type)], expected) << c.type << " draw " << rand;
            // Counted after both calls, so looking up the announcement must not use up a draw
            // either.
            EXPECT_EQ(Draws(), drawn ? 1 : 0) << c.type;
        }
    }
}

TEST_F(StatusRules, FlagsCountdownAndControl) {
    GameWork::Param& p = Player(1).p;
    // Curse and possession keep a value already set, and still announce it.
    for (auto [type, text] : {std::pair{5, 2376}, std::pair{6, 2536}}) {
        p.status[std::size_t(type)] = 0;
        EXPECT_EQ(Game::SetFighterStatus(1, type), text);
        EXPECT_EQ(p.status[std::size_t(type)], 1);
        p.status[std::size_t(type)] = 3;
        EXPECT_EQ(Game::SetFighterStatus(1, type), text);
        EXPECT_EQ(p.status[std::size_t(type)], 3);
    }
    // The Reaper fills the low four bits and keeps the cursing player above them.
    p.status[30] = 0x20;
    // The entry starts as 0x20, and 0x20 | 0x0F gives 0x2F.
    EXPECT_EQ(Game::SetFighterStatus(1, 30), 2371);
    EXPECT_EQ(p.status[30], 0x2F);
    // Sleep sobers up.
    p.status[28] = 2;
    NextRandIs(0);
    Game::SetFighterStatus(1, 1);
    EXPECT_EQ(p.status[28], 0);
    // Control: the caller has named the controller in slot 29.
    NextRandIs(0);
    Player(1).com = 0;
    Player(3).com = 2;
    p.status[29] = 3;
    EXPECT_EQ(Game::SetFighterStatus(1, 29), 2505);
    EXPECT_EQ(p.puppet, 2);
    // com takes over the controller's 2, while p_com holds 0, the value com had before.
    EXPECT_EQ(Player(1).p_com, 0u);
    EXPECT_EQ(Player(1).com, 2u);
    EXPECT_EQ(p.status[29], 3);
    // The count was restarted after the sleep draw, so this zero speaks for control alone.
    EXPECT_EQ(Draws(), 0);
}

TEST_F(StatusRules, TypesWithoutAnEffectChangeNothing) {
    // Besides types inside the array without an effect, -1, 32 and 1000 lie outside its 32 entries
    // and must not be used as an index.
    for (int type : {-1, 0, 4, 10, 14, 31, 32, 1000}) {
        Player(2).p.status = {};
        NextRandIs(1);
        EXPECT_EQ(Game::SetFighterStatus(2, type), 0) << type;
        EXPECT_EQ(Game::StatusAnnouncement(type), 0) << type;
        EXPECT_EQ(Player(2).p.status, (std::array<int, 32>{})) << type;
        EXPECT_EQ(Draws(), 0) << type;
    }
}

TEST_F(StatusRules, AnEnemyCountsDownOncePerPlayerTurnSoItsValueIsMultiplied) {
    GameWork::Param& enemy = Enemy(12).p;
    NextRandIs(0);
    Game::SetFighterStatus(12, 1);
    // Lowest value 2 times the fixture's four players is 8; draw 3 below gives 5 x 4 = 20.
    EXPECT_EQ(enemy.status[1], 8);
    NextRandIs(3);
    Game::SetFighterStatus(12, 1);
    EXPECT_EQ(enemy.status[1], 20);
    Game::SetFighterStatus(12, 8);
    EXPECT_EQ(enemy.status[8], 4);
    Game::SetFighterStatus(12, 5);
    EXPECT_EQ(enemy.status[5], 4);
    Game::SetFighterStatus(12, 5); // already cursed: not multiplied again
    EXPECT_EQ(enemy.status[5], 4);

    // The factor follows the current number of players: (5 + 2) x 2 = 14.
    state->players.resize(2);
    NextRandIs(2);
    Game::SetFighterStatus(12, 2);
    EXPECT_EQ(enemy.status[2], 14);
}

TEST(StatusDisplayMode, ZeroAndOneShowEveryOtherIsSilent) {
    EXPECT_EQ(Game::StatusDisplayOf(0), Game::StatusDisplay::Full);
    EXPECT_EQ(Game::StatusDisplayOf(1), Game::StatusDisplay::MessageOnly);
    for (int mode : {2, 3, -1, 255})
        EXPECT_EQ(Game::StatusDisplayOf(mode), Game::StatusDisplay::Silent) << mode;
}

} // namespace StatusRulesTestLocal

/*
 * Checks which players are marked for a battle when they share a square with a monster or another
 * player, and which monsters are cleared in the same run. The fixture puts four players on
 * separate squares of a small grid; a test moves them or adds monsters, runs the marking and reads
 * all four marks back. Steps within a test build on each other: positions, monsters and square
 * kinds stay as the earlier steps left them.
 */
#include "game/rules/BattleMarks.h"

#include "FixtureGrid.h"
#include "RulesFixture.h"
#include "game/rules/SquareChecks.h"

#include <array>

namespace BattleMarksTestLocal {

class BattleMarksTest : public RulesTest::GameFixture {
protected:
    BattleMarksTest() {
        // The players stand at (1, 1), (3, 1), (5, 1) and (7, 1), so nobody meets anybody until a
        // test moves someone.
        for (int i = 0; i < 4; ++i)
            Place(Player(i).p, 1 + 2 * i, 1);
        for (int i = 0; i < 4; ++i)
            Player(i).battle = 1; // stale marks
        // A value other than 0, so that a run which changed the current player and did not put it
        // back would show.
        World().currentPlayer = 2;
    }
    static void Place(GameWork::Param& p, int x, int y, int map = 0) {
        p.cx = unsigned(x);
        p.cy = unsigned(y);
        p.map = map;
        p.hp = 10;
        p.max_hp = 10;
    }
    // The entry is the plain index into the enemy list. Type 12 matters only as a value other than
    // 0, because a cleared monster is recognised by type 0.
    GameWork::EnemyParam& Monster(int entry, int x, int y, int map = 0) {
        GameWork::EnemyParam& e = World().enemies[entry].m_param;
        Place(e.p, x, y, map);
        e.p.type = 12;
        return e;
    }
    std::array<int, 4> Marks() {
        std::array<int, 4> marks{};
        for (int i = 0; i < 4; ++i)
            marks[std::size_t(i)] = Player(i).battle;
        return marks;
    }
    void Mark(int excluded = -1, int loadedMap = 0) { Game::MarkBattles(grid.Cells(), loadedMap, excluded); }

    RulesTest::FixtureGrid grid{12, 6};
};

using MarkList = std::array<int, 4>;

TEST_F(BattleMarksTest, AMonsterOrAnotherPlayerOnTheSquareMarksAPlayer) {
    Mark();
    EXPECT_EQ(Marks(), (MarkList{0, 0, 0, 0}));

    Monster(3, 1, 1);          // with player 0
    Place(Player(2).p, 3, 1);  // players 1 and 2 together
    Mark();
    EXPECT_EQ(Marks(), (MarkList{1, 1, 1, 0}));
    EXPECT_EQ(World().currentPlayer, 2);
}

TEST_F(BattleMarksTest, TheDevilMeetsNoMonsterButMeetsPlayers) {
    Player(0).p.type = 8;
    Monster(3, 1, 1);          // with the devil alone
    Place(Player(3).p, 3, 1);  // player 3 with player 1
    Mark();
    EXPECT_EQ(Marks(), (MarkList{0, 1, 0, 1}));
    // Player 1 meets the monster and the devil, and the devil is marked for meeting player 1, not
    // for the monster. Player 3 is left alone and loses its mark.
    Place(Player(1).p, 1, 1);  // player 1 joins the devil and the monster
    Mark();
    EXPECT_EQ(Marks(), (MarkList{1, 1, 0, 0}));
}

TEST_F(BattleMarksTest, TheExcludedPlayerIsMetByNobodyAndKeepsItsMap) {
    Place(Player(1).p, 1, 1);
    Monster(3, 5, 1); // with player 2
    // Player 0 shares its square only with the excluded player 1, so it stays unmarked. Excluding
    // player 2 instead leaves its monster without an opponent and lets players 0 and 1 meet.
    Mark(1);
    EXPECT_EQ(Marks(), (MarkList{0, 0, 1, 0}));
    EXPECT_EQ(Player(1).p.map, 0);
    Mark(2);
    EXPECT_EQ(Marks(), (MarkList{1, 1, 0, 0}));
}

TEST_F(BattleMarksTest, OnlyPresentPlayersOnBattleSquaresOfTheLoadedMapAreMarked) {
    // Each player gets a monster, so a missing mark can only come from the rule under test. Player
    // 3 and its monster are both on map 5.
    for (int i = 0; i < 4; ++i)
        Monster(i, 1 + 2 * i, 1, i == 3 ? 5 : 0);
    Place(Player(3).p, 7, 1, 5);
    struct Case {
        std::uint16_t kind;
        bool battleSquare;
    } kinds[] = {{0, true}, {39, true}, {40, false}, {58, false}, {59, true}, {60, false},
                 {119, false}, {120, true}, {179, true}, {180, false}};
    // The kinds sit on both sides of each limit: 39 and 40, 58 to 60, 119 and 120, 179 and 180.
    // The last one, 180, stays on the square and keeps player 0 unmarked in the checks below.
    for (const Case& c : kinds) {
        grid.Cells().Set(1, 1, c.kind);
        Mark();
        EXPECT_EQ(Player(0).battle, c.battleSquare ? 1 : 0) << c.kind;
    }
    Player(1).p.status[23] = 1;
    Player(2).ufo = 1;
    Mark();
    EXPECT_EQ(Marks(), (MarkList{0, 0, 0, 0})); // player 3 is on map 5, not loaded
    Mark(-1, 5);
    EXPECT_EQ(Marks(), (MarkList{0, 0, 0, 1}));
}

TEST_F(BattleMarksTest, BeatenMonstersAndUnattendedBossesAreCleared) {
    Monster(0, 11, 5).p.hp = 0;                  // beaten: cleared
    Monster(1, 11, 5).p.hp = 0;
    World().enemies[1].m_param.p.status[0] = 1;  // dead but kept
    Monster(55, 1, 1);                           // with player 0: kept
    Monster(56, 11, 4);                          // with nobody: cleared
    Monster(57, 3, 1);                           // with player 1, who is excluded: cleared
    Monster(58, 5, 1);                           // with the devil only: cleared
    Player(2).p.type = 8;
    // Entry 1 also stands with nobody and is kept, so being unattended clears only the boss
    // entries here. An excluded player or the devil does not count as company for them.
    Mark(1);
    EXPECT_EQ(World().enemies[0].m_param.p.type, 0u);
    EXPECT_EQ(World().enemies[1].m_param.p.type, 12u);
    EXPECT_EQ(World().enemies[55].m_param.p.type, 12u);
    EXPECT_EQ(World().enemies[56].m_param.p.type, 0u);
    EXPECT_EQ(World().enemies[57].m_param.p.type, 0u);
    EXPECT_EQ(World().enemies[58].m_param.p.type, 0u);
    EXPECT_EQ(Marks(), (MarkList{1, 0, 0, 0}));
}

TEST_F(BattleMarksTest, TheFinalBossAloneMarksNobodyInItsEvent) {
    GameWork::EnemyParam& boss = Monster(54, 1, 1);
    boss.p.type = 180; // an area boss: the strict search keeps it
    World().turn.story = 9;
    World().turn.event = 11;
    Mark();
    EXPECT_EQ(Player(0).battle, 1);
    // Only story 10 together with event 11 drops the mark: story 9 with event 11 and story 10 with
    // event 12 both keep it.
    World().turn.story = 10;
    Mark();
    EXPECT_EQ(Player(0).battle, 0);
    World().turn.event = 12;
    Mark();
    EXPECT_EQ(Player(0).battle, 1);
    World().turn.event = 11;
    Place(Player(1).p, 1, 1); // not alone: the other player is met too
    Mark();
    EXPECT_EQ(Marks(), (MarkList{1, 1, 0, 0}));
}

} // namespace BattleMarksTestLocal

// The rules of the spells that move pieces and summon monsters: Squall's village among those in
// play (no draw while there is none), the continent a piece carried by C'mere! takes, and the
// take-over of a village by monsters, whose guard never repeats a guard of the same continent and
// is not drawn at all when every guard of the continent already holds a village.
#include "game/rules/RulesFixture.h"
#include "game/story/ContinentGuardTable.h"
#include "gamework/rules/MoveSpellRules.h"
#include "gamework/rules/VillageTakeOver.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <vector>

namespace MoveSpellRulesTestLocal {

using namespace GameWork;

class MoveSpellRules : public RulesTest::GameFixture {
protected:
    // Village v on continent c, held by owner (a guard of type `guard` when owner is 5).
    void Village(int v, unsigned continent, unsigned owner, unsigned guard = 0) {
        VILLAGE& village = World().villages[v];
        village.continent = continent;
        village.owner = owner;
        World().enemies[v].m_param.p.type = guard;
        World().enemies[v].m_param.p.hp = 30;
        World().enemies[v].m_param.p.max_hp = 30;
    }
    // Every village nobody's, on continent 8 (which no case below uses).
    void EmptyWorld() {
        for (int v = 0; v < WorldRecord::kVillageCount; ++v)
            Village(v, 8, 4);
    }
};

TEST_F(MoveSpellRules, SquallDrawsAmongTheVillagesInPlayAndNotAtAllWithoutOne) {
    struct Case {
        int inPlay;
        std::uint32_t next;
        int village;
        int draws;
    };
    const Case cases[] = {
        {0, 7, -1, 0},   // the first area: nothing to blow the target to
        {-3, 7, -1, 0},  // a damaged count is no village either
        {1, 12345, 0, 1},
        {8, 19, 3, 1},   // 19 mod 8
        {54, 100, 46, 1} // 100 mod 54
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inPlay);
        NextRandIs(c.next);
        EXPECT_EQ(DrawSquallVillage(c.inPlay), c.village);
        EXPECT_EQ(Draws(), c.draws);
    }
}

TEST_F(MoveSpellRules, ACarriedPieceTakesThePlayerCastersContinentOrThatOfTheMonsterCastersSquare) {
    EmptyWorld();
    // Villages 3 and 9 stand on the same square: the later one decides.
    World().villages[3].cx = 60;
    World().villages[3].cy = 60;
    World().villages[3].continent = 5;
    World().villages[9].cx = 60;
    World().villages[9].cy = 60;
    World().villages[9].continent = 1;
    Param monster;
    struct Case {
        const char* what;
        bool player;
        int casterCt;
        int map;
        unsigned cx, cy;
        int continent;
    };
    const Case cases[] = {
        {"a player caster passes its own ct on", true, 6, 0, 60, 60, 6},
        {"a monster on an event map: the story's continent", false, 0, 5, 60, 60, 3},
        {"a monster on a village square: the last village there", false, 0, 0, 60, 60, 1},
        {"a monster on a square that is no village: the region that holds it", false, 0, 0, 27, 36, 1},
        {"a monster on a square of no region", false, 0, 0, 2, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        monster.map = c.map;
        monster.cx = c.cx;
        monster.cy = c.cy;
        EXPECT_EQ(CmereContinent(c.player, c.casterCt, monster, 4), c.continent);
    }
}

TEST_F(MoveSpellRules, TheGuardIsDrawnAgainWhileItAlreadyHoldsAVillageOfTheContinent) {
    const Game::ContinentGuards& row = Game::ContinentGuardTable[1];
    // A state whose first draw names a guard that the test then marks as holding a village, and
    // whose draws after it name that guard at least once more before another.
    const CRandom::State start{424242, 8};
    const std::vector<std::uint32_t> next = TestSupport::DrawsFrom(start, 12);
    const std::int16_t held = row.types[next[0] % 5];
    int used = 0;
    std::int16_t expected = held;
    while (expected == held)
        expected = row.types[next[std::size_t(used++)] % 5];
    state->random->SetState(start);
    EXPECT_EQ(DrawVillageGuard(1, {held}), expected);
    CRandom::State after{};
    state->random->GetState(after);
    EXPECT_EQ(after.counter - 8, used) << "one draw per try, the repeats counted";

    // With every guard of the row holding a village nothing is drawn.
    NextRandIs(3);
    EXPECT_EQ(DrawVillageGuard(1, {208, 210, 214, 216, 217}), -1);
    EXPECT_EQ(DrawVillageGuard(9, {}), -1) << "no such continent";
    EXPECT_EQ(DrawVillageGuard(-1, {}), -1);
    EXPECT_EQ(Draws(), 0);
}

TEST_F(MoveSpellRules, ATakenVillageIsMarkedWithAGuardNoOtherVillageOfItsContinentHas) {
    EmptyWorld();
    // Continent 7 (guards 236, 240, 246, 248, 253): villages 40 and 44 already held, 41 held on
    // another continent, 42 to be taken.
    Village(40, 7, 5, 236);
    Village(44, 7, 5, 248);
    Village(41, 6, 5, 240);
    Village(42, 7, 2);
    EXPECT_EQ(HeldGuardTypes(7), (std::vector<std::int16_t>{236, 248}));
    // Rand 10: 10 mod 5 = 0 names 236, held; the draws after it decide.
    NextRandIs(10);
    const int guard = TakeOverVillage(42);
    EXPECT_TRUE(guard == 240 || guard == 246 || guard == 253) << guard;
    EXPECT_GE(Draws(), 2);
    EXPECT_EQ(World().villages[42].owner, 5u);
    EXPECT_EQ(World().enemies[42].m_param.p.type, unsigned(guard));
    EXPECT_EQ(World().enemies[42].m_param.p.hp, 1);
    EXPECT_EQ(World().enemies[42].m_param.p.max_hp, 0);

    // The last village of the continent takes the last guard left.
    Village(43, 7, 0);
    Village(45, 7, 3);
    TakeOverVillage(43);
    TakeOverVillage(45);
    std::vector<std::int16_t> guards = HeldGuardTypes(7);
    std::sort(guards.begin(), guards.end());
    EXPECT_EQ(guards, (std::vector<std::int16_t>{236, 240, 246, 248, 253}));

    // A sixth village of the continent finds no guard: no draw, and the village stays its owner's.
    Village(46, 7, 1);
    NextRandIs(0);
    EXPECT_EQ(TakeOverVillage(46), -1);
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(World().villages[46].owner, 1u);
    EXPECT_EQ(World().enemies[46].m_param.p.hp, 30);
    EXPECT_EQ(TakeOverVillage(54), -1) << "no such village";
}

} // namespace MoveSpellRulesTestLocal

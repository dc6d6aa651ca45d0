#include "game/rules/FinalBoss.h"

#include "RandomReplay.h"
#include "RulesFixture.h"

namespace FinalBossTestLocal {

// The devil's bit of flg; 0x10 is a companion on the road and feeds the boss like anyone.
constexpr unsigned kDevilFlag = 0x4;

class FinalBossTest : public RulesTest::GameFixture {
protected:
    FinalBossTest() {
        // Values that name their player: atk 100 + i, def 200 + i, ...
        for (int i = 0; i < 4; ++i) {
            GameWork::Param& p = Player(i).p;
            p.b_atk = 100 + i;
            p.b_def = 200 + i;
            p.b_spd = 300 + i;
            p.b_mgc = 400 + i;
            p.lv = unsigned(10 + i);
            Player(i).b_phy = 20 + 5 * i; // distinct max_hp
        }
    }
    GameWork::EnemyParam& Boss() { return World().enemies[Game::kBossRecord].m_param; }

    // Runs BuildDeusStats and checks that the five draws picked, among the donors in order, the
    // players whose values the boss took.
    void ExpectPicks(const std::vector<int>& donors) {
        const auto draws = RulesTest::UpcomingRands(5);
        Game::BuildDeusStats();
        EXPECT_EQ(Draws(), 5);
        const auto n = std::uint32_t(donors.size());
        const GameWork::Param& b = Boss().p;
        EXPECT_EQ(b.b_atk, Player(donors[draws[0] % n]).p.atk);
        EXPECT_EQ(b.b_def, Player(donors[draws[1] % n]).p.def);
        EXPECT_EQ(b.b_spd, Player(donors[draws[2] % n]).p.spd);
        EXPECT_EQ(b.b_mgc, Player(donors[draws[3] % n]).p.mgc);
        EXPECT_EQ(b.max_hp, Player(donors[draws[4] % n]).p.max_hp);
        EXPECT_EQ(b.hp, b.max_hp);
    }
};

TEST_F(FinalBossTest, FiveDrawsPickAmongThePlayersWhoAreNotTheDevil) {
    Player(1).flg |= 0x10; // a girl travelling along
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        NextRandIs(std::uint32_t(seed * 7919));
        ExpectPicks({0, 1, 2, 3});
    }
    Player(2).flg |= kDevilFlag;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        NextRandIs(std::uint32_t(seed * 104729));
        ExpectPicks({0, 1, 3});
        EXPECT_EQ(Boss().p.lv, 15u); // highest level 13 + 2
    }
}

TEST_F(FinalBossTest, WithEveryPlayerTheDevilTheDrawsAreMadeAndTheSlotStaysDefault) {
    Boss().p.lv = 40;
    Boss().p.b_atk = 77;
    Boss().rank = 2;
    for (int i = 0; i < 4; ++i) {
        Player(i).flg |= kDevilFlag;
        Player(i).p.m_atk = 3;
    }
    NextRandIs(12345);
    Game::BuildDeusStats();
    EXPECT_EQ(Draws(), 5);
    const GameWork::Param& b = Boss().p;
    EXPECT_EQ(b.lv, 0u);
    EXPECT_EQ(b.b_atk, 0);
    EXPECT_EQ(b.max_hp, 0);
    EXPECT_EQ(b.m_atk, 0u);
    EXPECT_EQ(Boss().rank, 0);
}

TEST_F(FinalBossTest, TheDearestMagicWinsAndTheLaterPlayerWinsATie) {
    struct Case {
        std::array<unsigned, 4> atk, def;
        unsigned devilMask;
        unsigned boss_atk, boss_def;
    } cases[] = {
        {{20, 5, 0, 0}, {3, 11, 0, 0}, 0, 5, 11},  // equal prices: the later one
        {{5, 20, 0, 0}, {11, 3, 0, 0}, 0, 20, 3},  // the same the other way round
        {{1, 13, 7, 2}, {2, 13, 1, 6}, 0, 13, 13}, // the dearest
        {{1, 13, 7, 2}, {2, 13, 1, 6}, 0b0010, 2, 2},
        {{21, 0, 0, 0}, {15, 0, 0, 0}, 0, 19, 14}, // 21 becomes 19, 15 becomes 14
        {{0, 21, 0, 0}, {0, 15, 0, 0}, 0, 19, 14},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            Player(i).p.m_atk = c.atk[std::size_t(i)];
            Player(i).p.m_def = c.def[std::size_t(i)];
            Player(i).flg = (c.devilMask >> i) & 1 ? kDevilFlag : 0;
        }
        Game::BuildDeusStats();
        EXPECT_EQ(Boss().p.m_atk, c.boss_atk) << c.atk[0] << " " << c.atk[1];
        EXPECT_EQ(Boss().p.m_def, c.boss_def) << c.def[0] << " " << c.def[1];
    }
}

TEST_F(FinalBossTest, TheLevelIsTheHighestPlusTwoCappedAtNinetyNine) {
    struct Case {
        unsigned highest, lv, money;
    } cases[] = {{1, 3, 6000}, {96, 98, 196000}, {97, 99, 198000}, {98, 99, 198000}, {99, 99, 198000}};
    for (int i = 0; i < 3; ++i)
        Player(i).p.lv = 1;
    for (const Case& c : cases) {
        Player(3).p.lv = c.highest;
        Game::SetupDeus();
        EXPECT_EQ(Boss().p.lv, c.lv) << c.highest;
        EXPECT_EQ(Boss().p.money, int(c.money)) << c.highest;
    }
}

TEST_F(FinalBossTest, SetupDeusPlacesTheFinalBoss) {
    Game::SetupDeus();
    const GameWork::Param& b = Boss().p;
    EXPECT_EQ(b.type, 178u);
    EXPECT_EQ(Boss().rank, 6);
    EXPECT_EQ(b.cx, 19u);
    EXPECT_EQ(b.cy, 11u);
    EXPECT_EQ(b.map, 20);
    EXPECT_EQ(b.m_atk_n, 10);
    EXPECT_EQ(b.status[0], 1);
    EXPECT_EQ(b.status[29], -1);
    EXPECT_GT(b.atk, 0); // its battle values are worked out from the drawn base values
}

} // namespace FinalBossTestLocal

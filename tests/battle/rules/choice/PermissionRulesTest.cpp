// The plea for mercy as rules: the eligibility tests in their order with the draws each makes, the
// begging chance by monster row, and the gift of a spared monster at the edges of its table.
#include "battle/rules/BattleDamage.h"
#include "battle/rules/BattleFixture.h"
#include "battle/rules/ScriptedRandom.h"
#include "battle/rules/choice/PermissionRules.h"
#include "battle/rules/choice/PermissionTables.h"
#include "battle/rules/state/SlotRules.h"
#include "gamework/rules/GoodsCategory.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace PermissionRulesTestLocal {

using Battle::PermissionOutcome;
using namespace BattleTest;

// Sets up a battle that only just lets the monster beg, then changes one thing at a time to see
// where CheckPermission stops. Each fighter's HP is set to exactly the blow it would take, which
// is the last value that still passes both damage tests. Check scripts the chance draw and returns
// the outcome together with the draws made: none when an earlier test ends it, one when the chance
// is reached. The gift of a spared monster is tested apart, through DrawSpareGift and the table it
// reads.
class BattleChoicePermission : public BattleFixture {
protected:
    // Scripts the coming draws; the draws made since.
    static std::vector<std::uint32_t> Next(const std::vector<Draw>& draws) { return ScriptRandom(draws); }
    static int Draws() { return DrawsSinceScript(); }

    // Player 0 (level 20) in slot 0 against monster row 12 (level 9, rank 0) in slot 1, neither with
    // attack magic. Both blows do positive damage (no draws); slot 0 has exactly the counter blow's hp
    // and the monster exactly the attack's.
    BattleChoicePermission() {
        GameWork::Param& a = Player(0).p;
        a.lv = 20;
        a.atk = 40;
        a.def = 5;
        // A stand-by value only: the HP is lowered to the counter blow once that is known.
        a.hp = a.max_hp = 500;
        GameWork::EnemyParam& e = MakeEnemy(4, 1);
        e.rank = 0;
        e.p.type = 12;
        // Level 20 against 9 is a lead of 11, the smallest that passes; a lead of 10 is refused.
        e.p.lv = 9;
        e.p.atk = 10;
        e.p.def = 0;
        Fill(0, 0);
        Fill(1, 4);
        // The damage rules take slots, not fighters, so both blows can only be worked out after
        // the slots are filled and the attack and defence values are set.
        counter = Battle::BtCalcAttackDamage(1, 0, 1);
        attack = Battle::BtCalcAttackDamage(0, 1, 2);
        // HP equal to the counter blow still passes, one less does not. For the monster the edge
        // runs the other way: HP equal to the attack falls, one more survives.
        a.hp = counter;
        e.p.hp = attack;
    }
    GameWork::Param& A() { return Player(0).p; }
    GameWork::Param& M() { return Enemy(4).p; }

    // The outcome and the draws it made, with the chance draw's low byte scripted.
    std::pair<PermissionOutcome, int> Check(int chanceByte = 0) {
        // A byte of 0 passes the 20 % chance of the set-up's monster row, so by default only the
        // earlier tests can stop the plea. The byte is scripted even where no draw is expected,
        // and the count tells whether it was used.
        Next({Byte(chanceByte)});
        const PermissionOutcome outcome = Battle::CheckPermission();
        return {outcome, Draws()};
    }

    // The blows are kept so that the cases can place the HP one above or below them.
    int counter = 0;
    int attack = 0;
};

TEST_F(BattleChoicePermission, TheBlowsOfTheSetUpArePositive) {
    ASSERT_GT(counter, 0);
    ASSERT_GT(attack, 0);
    // The unchanged set-up must beg; only then does a different outcome in the next test point to
    // the one thing its case changed.
    EXPECT_EQ(Check(), std::make_pair(Battle::kPermissionBegs, 1));
}

TEST_F(BattleChoicePermission, EachTestSendsTheBattleOnInOrderWithItsDraws) {
    struct Case {
        const char* what;
        // The change is stored as a function and runs inside the loop, after the fighters have
        // been saved, so building the list of cases alters nothing.
        std::function<void()> change;
        PermissionOutcome outcome;
        int draws;
    } cases[] = {
        {"a player in slot 1", [this] { Fill(1, 1); }, Battle::kPermissionNotMonster, 0},
        {"rank 1", [this] { Enemy(4).rank = 1; }, Battle::kPermissionNotMonster, 0},
        {"rank 5", [this] { Enemy(4).rank = 5; }, Battle::kPermissionBegs, 1},
        {"a level lead of exactly 10", [this] { M().lv = 10; }, Battle::kPermissionLevel, 0},
        {"a level lead of 11", [this] { M().lv = 9; }, Battle::kPermissionBegs, 1},
        // The rank test comes before the level tes
        {"rank 2 and a level lead of 0",
         [this] {
             // This monster fails both tests, and the outcome shows which was asked first: after
             // the level test it would be kPermissionLevel.
             Enemy(4).rank = 2;
             M().lv = 20;
         },
         Battle::kPermissionNotMonster, 0},
        {"a counter blow one above hp", [this] { A().hp = counter - 1; },
         Battle::kPermissionCounter, 0},
        {"a monster with one hp more than the attack", [this] { M().hp = attack + 1; },
         Battle::kPermissionSurvives, 0},
        {"sleep", [this] { A().status[1] = 1; }, Battle::kPermissionStatus, 0},
        {"curse", [this] { A().status[5] = 2; }, Battle::kPermissionStatus, 0},
        {"poison", [this] { A().status[8] = 1; }, Battle::kPermissionStatus, 0},
        {"disease", [this] { A().status[9] = 1; }, Battle::kPermissionStatus, 0},
        {"another field status", [this] { A().status[2] = 1; }, Battle::kPermissionBegs, 1},
        {"bite", [this] { A().bt_stat.bite = true; }, Battle::kPermissionStatus, 0},
        {"seize", [this] { A().bt_stat.seize = true; }, Battle::kPermissionStatus, 0},
        {"maki", [this] { A().bt_stat.maki = true; }, Battle::kPermissionStatus, 0},
        {"am_seal", [this] { A().bt_stat.am_seal = true; }, Battle::kPermissionStatus, 0},
        {"dm_seal", [this] { A().bt_stat.dm_seal = true; }, Battle::kPermissionStatus, 0},
        {"confusion", [this] { A().bt_stat.confusion = 1; }, Battle::kPermissionStatus, 0},
        {"warcry", [this] { A().bt_stat.warcry = 1; }, Battle::kPermissionStatus, 0},
        {"stone", [this] { A().bt_stat.stone = 1; }, Battle::kPermissionStatus, 0},
        {"charm", [this] { A().bt_stat.charm = 1; }, Battle::kPermissionStatus, 0},
        {"panic", [this] { A().bt_stat.panic = 1; }, Battle::kPermissionStatus, 0},
        // A confident attacker halves its blow: a monster of 1 hp still falls to it.
        {"confident",
         [this] {
             // With the monster's HP left at the full attack, the halved blow would not fell it,
             // and the plea would end with kPermissionSurvives before the statuses were looked at.
             A().bt_stat.confident = 1;
             M().hp = 1;
         },
         Battle::kPermissionStatus, 0},
        {"stop", [this] { A().bt_stat.stop = 1; }, Battle::kPermissionStatus, 0},
        {"weakness", [this] { A().bt_stat.weakness = 1; }, Battle::kPermissionStatus, 0},
        {"neck, equipment, frumpy, disapear, playdumb and transform",
         [this] {
             // These statuses do not stand in the way of the plea, so all of them are set at once
             // and the chance is still reached.
             GameWork::BT_STAT& s = A().bt_stat;
             s.neck = s.equipment = s.transform = true;
             s.frumpy = s.disapear = s.playdumb = 1;
         },
         Battle::kPermissionBegs, 1},
        {"only the monster has attack magic",
         [this] {
             // Magic stops the plea only when the monster can cast and the player in slot 0
             // cannot.
             M().m_atk = 3;
             M().m_atk_n = 2;
         },
         Battle::kPermissionMagic, 0},
        {"the monster's magic has no uses left",
         [this] {
             // Magic without uses counts as no magic, so this monster begs like one that has none.
             M().m_atk = 3;
             M().m_atk_n = 0;
         },
         Battle::kPermissionBegs, 1},
        {"both have attack magic",
         [this] {
             M().m_atk = A().m_atk = 3;
             M().m_atk_n = A().m_atk_n = 2;
         },
         Battle::kPermissionBegs, 1},
        {"slot 0's magic has no uses left",
         [this] {
             // The player's uses stay at the set-up's 0, so its magic does not count and the
             // monster alone can cast.
             M().m_atk = A().m_atk = 3;
             M().m_atk_n = 2;
         },
         Battle::kPermissionMagic, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both records are copied before the change and written back afterwards, so no case sees
        // the statuses, HP or levels of the one before it.
        const GameWork::Param savedA = A(), savedM = M();
        // The rank lies beside the monster's Param, not inside it, so the copy above does not
        // cover it.
        const int savedRank = Enemy(4).rank;
        c.change();
        EXPECT_EQ(Check(), std::make_pair(c.outcome, c.draws));
        A() = savedA;
        M() = savedM;
        Enemy(4).rank = savedRank;
        // The first case puts a player in slot 1; this brings the monster back for the cases that
        // follow.
        Fill(1, 4);
    }
}

TEST_F(BattleChoicePermission, TheChanceOfTheMonsterRowDecidesWithOneDraw) {
    struct Case {
        unsigned row;
        int byte;
        PermissionOutcome outcome;
    } cases[] = {
        // Rows 0-149: 20 %, a byte of at most 51.
        {12, 51, Battle::kPermissionBegs},
        {12, 52, Battle::kPermissionChance},
        {149, 0, Battle::kPermissionBegs},
        // Rows 150-255: 0 %, still one draw.
        {150, 0, Battle::kPermissionChance},
        {255, 0, Battle::kPermissionChance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " byte " << c.byte);
        M().type = c.row;
        // 20 % of 256 is 51.2, so byte 51 begs and 52 does not. A chance of 0 % refuses even byte
        // 0, but the draw is made all the same and counts as 1.
        EXPECT_EQ(Check(c.byte), std::make_pair(c.outcome, 1));
    }
}

TEST_F(BattleChoicePermission, ACounterBlowThatComesToNothingDrawsInsideTheDamage) {
    // The monster's counter blow comes out at 0 or less: its small blow (1 or 3) draws before the
    // chance does.
    ASSERT_GT(counter, 3);
    // Attack 0 against the player's defence of 5 brings the counter blow to 0 or less. The player
    // keeps the HP of the old blow, more than 3, so the small blow that replaces it cannot end the
    // plea at the counter test.
    M().atk = 0;
    // The order matters: the first draw settles the small blow, either size of which will do, and
    // the second is the chance.
    Next({Any(), Byte(0)});
    EXPECT_EQ(Battle::CheckPermission(), Battle::kPermissionBegs);
    EXPECT_EQ(Draws(), 2);
}

// The first byte decides between gift and flight, with 204 the last value that gives and 205 the
// first that flees. The second byte is the index into SpareDropTable, so 0 reads the first entry
// and 255 the last.
TEST_F(BattleChoicePermission, TheGiftComesFromTwoDrawsOrTheMonsterFleesAfterOne) {
    struct Case {
        std::vector<Draw> draws;
        int gift;
    } cases[] = {
        {{Byte(204), Byte(0)}, 3},       // Revival
        {{Byte(0), Byte(255)}, 1803},    // Speedy Kicks
        {{Byte(100), Byte(128)}, Battle::SpareDropTable[128]},
        {{Byte(205)}, -1},
        {{Byte(255)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gift " << c.gift);
        Next(c.draws);
        EXPECT_EQ(Battle::DrawSpareGift(), c.gift);
        // A fleeing monster returns -1 after a single draw; the second is made only when there is
        // a gift to choose.
        EXPECT_EQ(Draws(), int(c.draws.size()));
    }
}

TEST(BattleChoicePermissionTables, TheGiftTableHolds256EntriesIn98RunsOfItemsMagicAndTreasures) {
    const auto& table = Battle::SpareDropTable;
    // The count starts at 1 because the first run has no entry before it to differ from; each
    // change of code then opens a new run, so 98 runs mean 97 changes.
    int runs = 1;
    for (std::size_t i = 1; i < table.size(); ++i)
        runs += table[i] != table[i - 1] ? 1 : 0;
    EXPECT_EQ(runs, 98);
    std::map<int, int> byCategory;
    std::map<int, int> byGoods;
    for (const int code : table) {
        // The mask leaves the category part of a goods code. The three counts below add up to 73 +
        // 71 + 112 = 256, so no entry belongs to another category.
        ++byCategory[code & GameWork::kGoodsCategoryMask];
        ++byGoods[code];
    }
    EXPECT_EQ(byCategory, (std::map<int, int>{{GameWork::kGoodsItem, 73},
                                               {GameWork::kGoodsMagic, 71},
                                               {GameWork::kGoodsTreasure, 112}}));
    // Goods that appear in several runs.
    EXPECT_EQ(byGoods[1792], 3);
    // These figures count table entries, not runs; a code that comes back in a later run adds to
    // the same total.
    EXPECT_EQ(byGoods[1800], 3);
    EXPECT_EQ(byGoods[1851], 4);
    EXPECT_EQ(byGoods[1862], 4);
    EXPECT_EQ(byGoods[7], 8);
    // The two ends of the table are the gifts that the draw test expects for the second bytes 0
    // and 255.
    EXPECT_EQ(table.front(), 3);
    EXPECT_EQ(table.back(), 1803);
    EXPECT_EQ(Battle::PermissionChanceTable, (std::array<std::int32_t, 4>{0, 20, 50, 80}));
}

} // namespace PermissionRulesTestLocal

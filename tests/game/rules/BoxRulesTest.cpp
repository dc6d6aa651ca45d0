// The treasure boxes' rules without a board: the weighted draw and what it costs, the weight tables
// and their rows, the box a computer player aims for, the red entries' icons, the special boxes,
// the stop message's bytes, the trap's chances and the answers of the cursor-square check.
#include "game/rules/BoxRules.h"
#include "game/rules/JumpCheck.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/TrapRules.h"
#include "FixtureGrid.h"
#include "RandomReplay.h"
#include "RulesFixture.h"
#include "gamework/rules/ItemTable.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

namespace BoxRulesTestLocal {

using BoxRules = RulesTest::GameFixture;

template <class Row> int Total(const Row& row) {
    return std::accumulate(row.begin(), row.end(), 0, [](int sum, auto w) { return sum + int(w); });
}

TEST_F(BoxRules, AWeightedDrawSpendsOneDrawPerCandidateItLooksAt) {
    struct Case {
        std::vector<int> weights;
        std::uint32_t firstDraw;
        int result;
        int draws;
    };
    const std::vector<Case> cases{
        {{5, 3}, 2, 0, 1},          // 2 mod 8 is below the first weight
        {{0, 4}, 0, 1, 2},          // a weight 0 is looked at, and costs its draw
        {{0, 0, 0, 7}, 123, 3, 4},  // the last candidate with weight is taken in any case
        {{0, 0}, 5, 0, 0},          // nothing to draw from: no draw
    };
    for (const Case& c : cases) {
        NextRandIs(c.firstDraw);
        EXPECT_EQ(Game::WeightedDraw(c.weights.data(), c.weights.size()), c.result) << c.firstDraw;
        EXPECT_EQ(Draws(), c.draws) << c.firstDraw;
    }
    // Over many boxes each content comes with its share of the row: a Potion 25 in 133 at story 0.
    const auto& row = Game::ItemBoxWeights[0];
    int potions = 0, sameCost = 0;
    constexpr int kBoxes = 13300;
    for (int i = 0; i < kBoxes; ++i) {
        const int before = Draws();
        const int id = Game::WeightedDraw(row.data(), row.size());
        potions += id == 1;
        sameCost += Draws() - before == id + 1;
    }
    EXPECT_NEAR(potions, 2500, 150);
    EXPECT_EQ(sameCost, kBoxes) << "a result i always costs i + 1 draws";
}

TEST(BoxTables, RowsAddUpToTheirTotalsAndTheGivenRowsAndBandsHold) {
    const int items[] = {133, 329, 493, 616, 741, 908, 1004, 1082, 1174, 1241, 1307};
    const int magic[] = {425, 544, 743, 874, 1023, 1141, 1275, 1379, 1498, 1610, 1710};
    const int red[] = {273, 329, 536, 655, 909, 1051, 1213, 1397, 1679, 1773, 1985};
    const int money[] = {128, 128, 119, 142, 182, 252, 276, 300, 341, 372, 394};
    for (int s = 0; s < Game::kStoryRows; ++s) {
        EXPECT_EQ(Total(Game::ItemBoxWeights[s]), items[s]) << s;
        EXPECT_EQ(Total(Game::MagicBoxWeights[s]), magic[s]) << s;
        EXPECT_EQ(Total(Game::RedBoxWeights[s]), red[s]) << s;
        EXPECT_EQ(Total(Game::MoneyBoxWeights[s]), money[s]) << s;
        // Entries of weight 0 in every given row stay 0 in between.
        for (int id : {0, 47, 48})
            EXPECT_EQ(Game::ItemBoxWeights[s][id], 0) << s << " item " << id;
        for (int entry : {0, 100, 109, 115})
            EXPECT_EQ(Game::RedBoxWeights[s][entry], 0) << s << " red " << entry;
        EXPECT_EQ(Game::MagicBoxWeights[s][0], 0);
        EXPECT_EQ(Game::MoneyBoxWeights[s][0], 0);
        for (const auto& row : Game::BoxRowTable[s])
            EXPECT_EQ(row, s);
    }
    // Story 0's item box holds only these items; its red box no treasure, goods or equipment.
    std::set<int> offered;
    for (int id = 0; id < Game::kItemBoxIds; ++id)
        if (Game::ItemBoxWeights[0][id] > 0) offered.insert(id);
    EXPECT_EQ(offered, (std::set<int>{1, 4, 11, 12, 13, 18, 20, 21, 22, 29, 30, 31, 32, 39}));
    for (int entry = 48; entry < Game::kRedBoxEntries; ++entry)
        EXPECT_EQ(Game::RedBoxWeights[0][entry], 0) << entry;
    // The equipment bands as given, e.g. the Chance Blade from story 3 on and the Kaleidress only at 5.
    const std::vector<std::pair<int, std::vector<int>>> bands{
        {101, {0, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3}},
        {103, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
        {111, {0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0}},
        {114, {0, 1, 12, 12, 8, 5, 0, 0, 0, 0, 0}},
    };
    for (const auto& [entry, weights] : bands)
        for (int s = 0; s < Game::kStoryRows; ++s)
            EXPECT_EQ(Game::RedBoxWeights[s][entry], weights[std::size_t(s)]) << entry << " at " << s;
    // Story stages outside the tables read the nearest row.
    EXPECT_EQ(Game::BoxStoryRow(-1), 0);
    EXPECT_EQ(Game::BoxStoryRow(4), 4);
    EXPECT_EQ(Game::BoxStoryRow(11), 10);
}

TEST(BoxTables, RedEntriesAndTheirIcons) {
    struct Case {
        int entry;
        Game::RedKind kind;
        int value;
        int icon;
    };
    const std::vector<Case> cases{
        {0, Game::RedKind::kMoney, 0, 62},       {1, Game::RedKind::kDamage, 10, 13},
        {9, Game::RedKind::kDamage, 9999, 13},   {21, Game::RedKind::kMoney, 50000000, 62},
        {22, Game::RedKind::kMoney, -100, 62},   {36, Game::RedKind::kItem, -3, 55},
        {37, Game::RedKind::kMagic, -1, 56},     {40, Game::RedKind::kStatus, 24, 20},
        {42, Game::RedKind::kStatus, 8, 34},     {47, Game::RedKind::kStatus, 6, 14},
        {48, Game::RedKind::kTreasure, 0, 63},   {75, Game::RedKind::kTreasure, 88, 63},
        {76, Game::RedKind::kItem, 3, 82},       {88, Game::RedKind::kItem, 46, 118},
        {100, Game::RedKind::kWeapon, 38, 22},   {104, Game::RedKind::kWeapon, 51, 28},
        {109, Game::RedKind::kWeapon, 75, 26},   {113, Game::RedKind::kShield, 18, 30},
    };
    for (const Case& c : cases) {
        const Game::RedBoxEntry& e = Game::RedBoxTable[std::size_t(c.entry)];
        EXPECT_EQ(e.kind, c.kind) << c.entry;
        EXPECT_EQ(e.value, c.value) << c.entry;
        EXPECT_EQ(Game::RedEntryIcon(c.entry), c.icon) << c.entry;
    }
    EXPECT_EQ(Game::RedBoxTable[33].name, 3711);
    EXPECT_EQ(Game::RedBoxTable[110].kind, Game::RedKind::kArmor);
    EXPECT_EQ(Game::MoneyBoxTable[16].amount, 50000000);
    EXPECT_EQ(Game::MoneyBoxTable[0].name, 3679);
}

TEST_F(BoxRules, AComputerPlayerAimsForTheBestBox) {
    using Contents = std::array<int, 10>;
    struct Case {
        int kind;
        Contents contents;
        int choice;
    };
    const std::vector<Case> cases{
        // Items by price: Gold Bug (14) and Cash Spin (46) dearest; a tie keeps the lower box.
        {Game::kItemBox, {1, 14, 4, 46, 14, 1, 1, 1, 1, 1}, 3},
        {Game::kItemBox, {1, 1, 26, 4, 26, 1, 1, 1, 1, 1}, 2},
        // Magic by price.
        {Game::kMagicBox, {1, 3, 2, 1, 1, 1, 1, 1, 1, 1}, 2},
        // Money by amount (entry 16 is 50,000,000G, 6 is 500G).
        {Game::kMoneyBox, {6, 6, 16, 6, 16, 6, 6, 6, 6, 6}, 2},
        // The red box: the last good box of 1-9 (money, goods or a treasure of category above 0).
        {Game::kRedBox, {1, 10, 1, 48, 22, 1, 1, 1, 1, 1}, 3},
        {Game::kRedBox, {10, 1, 22, 34, 50, 1, 40, 100, 9, 1}, 0},
        {Game::kRedBox, {1, 1, 1, 1, 1, 1, 1, 1, 1, 76}, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::CpuBoxChoice(c.kind, c.contents), c.choice) << "kind " << c.kind;
    EXPECT_FALSE(Game::IsGoodRedEntry(50)) << "treasure 7 is of category 0";
    EXPECT_FALSE(Game::IsGoodRedEntry(100)) << "equipment does not count";
}

TEST(BoxTables, TheSpecialBoxOfASquare) {
    const Game::SpecialBox* lupin = Game::FindSpecialBox(11, 31, 9);
    ASSERT_NE(lupin, nullptr);
    EXPECT_EQ(lupin->goods, 1792 + 86);
    const Game::SpecialBox* last = Game::FindSpecialBox(32, 8, 6);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->goods, 512 + 46);
    EXPECT_EQ(Game::FindSpecialBox(11, 31, 10), nullptr);
    EXPECT_EQ(Game::FindSpecialBox(0, 0, 0), nullptr) << "the end of the table is no box";
}

TEST(BoxTables, TheStopMessageIsTwelveLittleEndianBytes) {
    const Game::BoxStopMessage message{3, -2, 0x01020304};
    const std::vector<std::uint8_t> bytes = message.Encode();
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
    const Game::BoxStopMessage back = Game::BoxStopMessage::Decode(bytes.data(), bytes.size());
    EXPECT_EQ(std::vector<int>({back.stopCount, back.randomState, back.randomCounter}),
              std::vector<int>({3, -2, 0x01020304}));
    // Short payloads read as zero-filled, long ones are cut.
    const Game::BoxStopMessage shortOne = Game::BoxStopMessage::Decode(bytes.data(), 6);
    EXPECT_EQ(std::vector<int>({shortOne.stopCount, shortOne.randomState, shortOne.randomCounter}),
              std::vector<int>({3, 0xFFFE, 0}));
    std::vector<std::uint8_t> longer = bytes;
    longer.insert(longer.end(), {9, 9, 9, 9});
    const Game::BoxStopMessage cut = Game::BoxStopMessage::Decode(longer.data(), longer.size());
    EXPECT_EQ(cut.randomCounter, 0x01020304);
    const Game::BoxStopMessage none = Game::BoxStopMessage::Decode(nullptr, 0);
    EXPECT_EQ(none.stopCount, 0);
}

TEST(TrapRules, TheDuelTheOutcomeAndTheWeight) {
    struct Duel {
        int owner, victim, chance;
    };
    for (const Duel& d : std::vector<Duel>{{100, 200, 0},   // always seen through
                                           {100, 50, 150},  // always hits
                                           {100, 100, 100},
                                           {30, 41, 63},    // (60 - 41) * 100 / 30, toward zero
                                           {0, 1, 100}})    // an owner without speed counts as 1
        EXPECT_EQ(Game::TrapHitChance(d.owner, d.victim), d.chance) << d.owner << " vs " << d.victim;
    using Game::TrapOutcome;
    const TrapOutcome outcomes[8] = {TrapOutcome::kParalysis, TrapOutcome::kAilment,  TrapOutcome::kAilment,
                                     TrapOutcome::kAilment,   TrapOutcome::kCrushing, TrapOutcome::kCrushing,
                                     TrapOutcome::kCrushing,  TrapOutcome::kCrushing};
    const int damage[8] = {100, 50, 50, 50, 33, 33, 33, 33};
    for (std::uint32_t r = 0; r < 16; ++r) {
        EXPECT_EQ(Game::TrapOutcomeOf(r), outcomes[r % 8]) << r;
        EXPECT_EQ(Game::CrushingDamage(100, r), damage[r % 8]) << r;
    }
}

// The cursor-square check of the goods and spells that pick a square, mode by mode.
class JumpCheck : public RulesTest::GameFixture {
protected:
    JumpCheck() : grid(80, 70) {
        World().currentPlayer = 0;
        World().turn.story = 10;
        for (int i = 0; i < 4; ++i) {
            Player(i).p.map = 0;
            Player(i).p.cx = 1;
            Player(i).p.cy = 1;
        }
        for (auto& village : World().villages)
            village.cx = village.cy = 0;
        for (int e = 4; e < 63; ++e)
            Enemy(e).p.map = 99;
    }
    int Check(int mode, int x, int y, int kind = 10, int map = 0) {
        grid.Cells().Set(x, y, std::uint16_t(kind));
        Game::BoardCursor = {x, y};
        std::int32_t area = 0;
        return Game::JumpCheckOn(grid.Cells(), mode, map, 0, area);
    }
    void Village(int k, int x, int y, unsigned owner) {
        World().villages[k].cx = unsigned(x);
        World().villages[k].cy = unsigned(y);
        World().villages[k].owner = owner;
    }
    void Stand(int player, int x, int y, int map = 0) {
        Player(player).p.cx = unsigned(x);
        Player(player).p.cy = unsigned(y);
        Player(player).p.map = map;
    }
    RulesTest::FixtureGrid grid;
};

TEST_F(JumpCheck, EachModeAcceptsItsOwnSquares) {
    // Villages at (60, 60): one of another player, then one of the acting player; at (61, 60) one of
    // the villain's monsters (5); at (62, 60) the boss's (6).
    Village(0, 60, 60, 2);
    Village(1, 60, 60, 0);
    Village(2, 61, 60, 5);
    Village(3, 62, 60, 6);
    Village(4, 63, 60, 4);
    struct Case {
        int mode, x, y;
        int answer;
    };
    const std::vector<Case> cases{
        {0, 66, 60, 0},  // the castle square, without a village
        {0, 60, 60, 0},  // the acting player's village, behind another's
        {0, 63, 60, -1}, // nobody's village
        {0, 59, 60, -1},
        {1, 63, 60, 0},  // owner below 5
        {1, 61, 60, -1}, // the villain's
        {3, 61, 60, 0},  // owner below 6
        {3, 62, 60, -1}, // the boss's
        {4, 59, 60, 0},  // any landing square
        {6, 59, 60, 0},
        {7, 66, 60, -1}, // no such mode
        {-1, 66, 60, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.mode, c.x, c.y), c.answer) << "mode " << c.mode << " at " << c.x << "," << c.y;
    // A square the story has not opened refuses modes 1, 3, 4 and 6; a rock refuses mode 6 only.
    World().turn.story = 1;
    Village(5, 30, 40, 0);
    for (int mode : {1, 3, 4, 6})
        EXPECT_EQ(Check(mode, 30, 40), -1) << mode;
    World().turn.story = 2;
    for (int mode : {1, 3, 4, 6})
        EXPECT_EQ(Check(mode, 30, 40), 0) << mode;
    World().turn.story = 10;
    World().rocks[1].cx = 59;
    World().rocks[1].cy = 60;
    EXPECT_EQ(Check(4, 59, 60), 0);
    EXPECT_EQ(Check(6, 59, 60), -1);
}

TEST_F(JumpCheck, ModeTwoPicksTheFirstPlayerWhoQualifies) {
    Stand(1, 40, 40);
    Stand(2, 40, 40);
    Stand(0, 40, 40); // the acting player is never picked
    EXPECT_EQ(Check(2, 40, 40), 1);
    // Player 1 is dead, then away in a UFO, then on another map: player 2 is taken.
    for (int way = 0; way < 4; ++way) {
        Stand(1, 40, 40);
        Player(1).p.status = {};
        Player(1).ufo = 0;
        if (way == 0) Player(1).p.status[0] = 1;
        if (way == 1) Player(1).ufo = 1;
        if (way == 2) Player(1).p.map = 3;
        if (way == 3) Player(1).p.status[27] = 2;
        EXPECT_EQ(Check(2, 40, 40), 2) << way;
    }
    Player(1).p.status = {};
    Player(1).p.map = 0;
    EXPECT_EQ(Check(2, 40, 40, 40), -1) << "a cell of kind 40 or above holds nobody to pick";
    EXPECT_EQ(Check(2, 40, 40, 39), 1);
    Enemy(4 + 56).p.map = 0;
    Enemy(4 + 56).p.cx = 40;
    Enemy(4 + 56).p.cy = 40;
    EXPECT_EQ(Check(2, 40, 40), -1) << "a monster of records 55-58 stands there";
    Enemy(4 + 56).p.map = 1;
    EXPECT_EQ(Check(2, 40, 40), 1) << "on another map it does not count";
    EXPECT_EQ(Check(2, 41, 40), -1);
}

TEST_F(JumpCheck, ModeFiveAnswersTheFirstFighterFound) {
    Enemy(10).p.map = 0;
    Enemy(10).p.cx = 30;
    Enemy(10).p.cy = 30;
    Enemy(10).p.hp = 5;
    EXPECT_EQ(Check(5, 30, 30), 10);
    EXPECT_EQ(Check(5, 31, 30), -1);
}

} // namespace BoxRulesTestLocal

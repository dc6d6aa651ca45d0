// The card casino's rules worked out by hand: prize cells and the pairs upgrades, names, the money
// limit, the computer player's choices with the exact values they draw, the card step and drawing
// order, and the deals and swaps of the games.
#include "event/casino/CasinoRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "support/BoardRecord.h"
#include "support/RandomDraws.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace CasinoRulesTestLocal {

using namespace Event::CasinoRules;
using Event::CardInfo;

// Base of each goods category in a prize code: the code is the base plus the id inside the
// category, so treasure 92 is 1792 + 92 = 1884 and item 15 is plain 15. Categories are at least
// 256 apart. A code of 0 also stands for no prize in the table tests below, so item id 0 could not
// be told from it.
constexpr int kItem = 0;
constexpr int kMagic = 256;
constexpr int kWeapon = 512;
constexpr int kArmor = 768;
constexpr int kShield = 1024;
constexpr int kTreasure = 1792;

// A draw source that hands out the scripted values in order and counts what was taken.
class Script {
public:
    explicit Script(std::vector<std::uint32_t> values) : m_values(std::move(values)) {}
    // The returned function holds a pointer to this Script, so the Script has to outlive each call
    // of it. Two sources taken from the same Script go on through one sequence, since the position
    // is kept in the object.
    Event::CasinoRules::Draw Source() {
        return [this]() -> std::uint32_t {
            if (m_next >= m_values.size()) {
                // This marks the test as failed without leaving it, and the rule under test goes
                // on with a 0. A rule that draws again for as long as it refuses 0 would not come
                // back from here, so a redraw case needs enough scripted values.
                ADD_FAILURE() << "more draws than scripted";
                return 0;
            }
            return m_values[m_next++];
        };
    }
    // Values left over are no failure by themselves; a test that cares how many draws a rule makes
    // has to compare this count.
    std::size_t Taken() const { return m_next; }

private:
    std::vector<std::uint32_t> m_values;
    std::size_t m_next = 0;
};

TEST(CasinoRules, PrizeCellsOfTheShuffleAndHigherOrLowerTables) {
    struct Case {
        int game, row, column, code;
    };
    const Case cases[] = {
        {kGameHiOrLow, 0, 0, kItem + 15},
        {kGameHiOrLow, 0, 9, kMagic + 23},
        {kGameHiOrLow, 1, 4, kMagic + 2},
        {kGameHiOrLow, 2, 1, MoneyPrize(15000)},
        {kGameHiOrLow, 2, 9, kTreasure + 55},
        {kGameHiOrLow, 3, 6, kTreasure + 72},
        {kGameHiOrLow, 3, 8, MoneyPrize(400000)},
        {kGameHiOrLow, 3, 9, kTreasure + 92},
        {kGameShuffle, 0, 0, kMagic + 17},
        {kGameShuffle, 0, 9, kItem + 33},
        {kGameShuffle, 1, 8, kItem + 7},
        {kGameShuffle, 2, 7, MoneyPrize(70000)},
        {kGameShuffle, 2, 9, kTreasure + 56},
        {kGameShuffle, 3, 6, MoneyPrize(300000)},
        {kGameShuffle, 3, 8, kTreasure + 48},
        {kGameShuffle, 3, 9, kTreasure + 85},
        // The money of these games does not depend on the wager (the highest is made here).
        {kGameShuffle, 3, 4, MoneyPrize(150000)},
        // Outside the tables, the life row included.
        {kGameShuffle, kLifeRow, 0, 0},
        {kGameHiOrLow, 0, 10, 0},
        {kGameHiOrLow, -1, 0, 0},
    };
    // Each cell is asked with wager number 3 and three zero ids for the equipment held. A row or
    // column beyond the tables has to come back as 0, negative ones too, not as a read past the
    // end.
    for (const Case& c : cases)
        EXPECT_EQ(getPrize(c.game, c.row, c.column, 3, {}), c.code)
            << c.game << " " << c.row << " " << c.column;
}

TEST(CasinoRules, PairsPrizesScaleMoneyByTheWagerAndKeepOtherGoods) {
    struct Case {
        int row, column, betNo, code;
    };
    // Money is the row's multiplier times the wager made, with wagers of 100, 1000, 10000 and
    // 100000. The first four cases give the multipliers 100, 20, 5 and 3: row 1 with its own wager
    // is 20 * 1000 = 20000. The same row with wager number 3 is 20 * 100000 = 2000000, so row and
    // wager number must not be swapped.
    const Case cases[] = {
        // Picture 17 (column 3) with the wager of its own row.
        {0, 3, 0, MoneyPrize(10000)},
        {1, 3, 1, MoneyPrize(20000)},
        {2, 3, 2, MoneyPrize(50000)},
        {3, 3, 3, MoneyPrize(300000)},
        // The multiplier of the row times the wager actually made.
        {1, 3, 3, MoneyPrize(2000000)},
        {0, 3, 1, MoneyPrize(100000)},
        {0, 4, 0, kMagic + 19},
        {2, 5, 2, kItem + 14},
        {3, 6, 3, kTreasure + 41},
        {1, 6, 1, kTreasure + 47},
        {0, 7, 0, 0},
    };
    // Column 0 belongs to picture 14, so the seven pictures 14 to 20 fill columns 0 to 6, and
    // column 7 is the first one without a prize.
    for (const Case& c : cases)
        EXPECT_EQ(getPrize(kGamePair, c.row, c.column, c.betNo, {}), c.code) << c.row << " " << c.column;
}

// A step goes to the next higher strength and not to the next id, and id 0 means nothing is held.
// Four weapon steps from nothing pass ids 1, 50 and 2 and end on 3. Steps left over at the top are
// dropped: weapon 35 reaches 61 with one step and is still there after three.
TEST(CasinoRules, UpgradeLadderSkipsExcludedPiecesAndStopsAtTheTop) {
    struct Case {
        int category;
        unsigned int current;
        int steps;
        int id;
    };
    const Case cases[] = {
        // From nothing: attack 2 (1), 3 (50), 4 (2), 8 (3).
        {kWeapon, 0, 1, 1},
        {kWeapon, 0, 2, 50},
        {kWeapon, 0, 4, 3},
        // Attack 49 (38) is excluded: 53 on 44 and 54, the lower id wins.
        {kWeapon, 13, 1, 44},
        // 166 to 168 (61 and 70); above 168 only excluded pieces (46, 45).
        {kWeapon, 35, 1, 61},
        {kWeapon, 35, 3, 61},
        {kWeapon, 61, 4, 61},
        {kWeapon, 45, 1, 45},
        // An excluded piece held climbs from its own strength.
        {kWeapon, 37, 1, 53},
        // Armour: defence 1, 3, 5 from nothing; 94 (29) is excluded, so 88 goes to 97 (24).
        {kArmor, 0, 3, 3},
        {kArmor, 23, 1, 24},
        {kArmor, 24, 2, 24},
        // Shields: strength 1 (1), 2 (24), 3 (2), 5 (3); 70 (20) has only excluded pieces above.
        {kShield, 0, 2, 24},
        {kShield, 0, 4, 3},
        {kShield, 16, 2, 20},
        {kShield, 20, 1, 20},
    };
    // The ladder gives back the bare id. The category base is added by getPrize, which is why the
    // checks after this loop expect sums such as kWeapon + 61.
    for (const Case& c : cases)
        EXPECT_EQ(UpgradeEquipment(c.category, c.current, c.steps), c.id)
            << c.category << " from " << c.current << " by " << c.steps;

    // Through the pairs table: row 3 weapon is four steps, row 2 armour three, row 0 shield one.
    EXPECT_EQ(getPrize(kGamePair, 3, 0, 3, {61, 0, 0}), kWeapon + 61);
    // The ids held stand with the weapon first and the shield last, while the table's columns run
    // weapon, shield, armour. Column 1 therefore reads the third id, as the next check shows with
    // shield 16 rising to 20.
    EXPECT_EQ(getPrize(kGamePair, 2, 2, 2, {0, 0, 0}), kArmor + 3);
    EXPECT_EQ(getPrize(kGamePair, 0, 1, 0, {0, 0, 16}), kShield + 20);
    EXPECT_EQ(getPrize(kGamePair, 1, 0, 1, {0, 0, 0}), kWeapon + 50);
}

TEST(CasinoRules, PrizeNamesComeFromTheGoodsTables) {
    // Names are looked up in the current language, and the expected texts are the English ones, so
    // the language is set for this test's scope.
    TestSupport::ScopedValue<int> english(CurrentLanguage, 1);
    // A money prize has no name of its own; its empty result is the same as that of a category
    // that is no prize, so the name alone does not tell the two apart.
    EXPECT_EQ(prizeName(MoneyPrize(15000)), "");
    EXPECT_EQ(prizeName(kItem + 15), "Town Warp");
    EXPECT_EQ(prizeName(kTreasure + 92), "Torvale Ring");
    EXPECT_EQ(prizeName(kWeapon + 61), "Unicorn Spear");
    EXPECT_EQ(prizeName(kMagic + 7), "Sore Feet");
    EXPECT_EQ(prizeName(kArmor + 3), "Linen Robe");
    EXPECT_EQ(prizeName(kShield + 20), "Last Resort");
    EXPECT_EQ(prizeName(kTreasure + 84), "Guard Amulet");
    // Attack and defence magic are no prizes.
    EXPECT_EQ(prizeName(1280 + 1), "");
    EXPECT_EQ(prizeName(1536 + 1), "");
}

TEST(CasinoRules, MoneyStaysWithinNineDigits) {
    struct Case {
        int money;
        std::int64_t amount;
        int result;
    };
    // The limit holds on both sides of zero. 999999500 + 1000 would be 1000000500 and stops at
    // 999999999, while adding 499 lands on the limit exactly. A debt is allowed: 100 - 100000
    // gives -99900.
    const Case cases[] = {
        {999999500, 1000, 999999999},      {999999500, 499, 999999999}, {100, -100000, -99900},
        {-999999900, -100000, -999999999}, {0, 400000, 400000},
    };
    for (const Case& c : cases) {
        // AddMoney changes its first argument in place, so each case works on a copy and keeps the
        // starting sum for the failure text.
        int money = c.money;
        AddMoney(money, c.amount);
        EXPECT_EQ(money, c.result) << c.money << " + " << c.amount;
    }
}

TEST(CasinoRules, PrizeMessagesFollowTheKindsOfThePrizes) {
    const int gold = MoneyPrize(15000);
    const int goods = kItem + 15;
    EXPECT_EQ(WonText(gold), 2297);
    EXPECT_EQ(WonText(goods), 2298);
    EXPECT_EQ(FinalPrizeText(gold), 2285);
    EXPECT_EQ(FinalPrizeText(kTreasure + 41), 2286);
    EXPECT_EQ(GiftText(gold), 2277);
    EXPECT_EQ(GiftText(kWeapon + 61), 2278);
    // The four upgrade messages follow one after another: 2299, plus 2 when the old prize is
    // goods, plus 1 when the new one is. Goods turned into money is thus 2299 + 2 = 2301.
    EXPECT_EQ(UpgradeText(gold, MoneyPrize(30000)), 2299);
    EXPECT_EQ(UpgradeText(gold, goods), 2300);
    EXPECT_EQ(UpgradeText(goods, gold), 2301);
    EXPECT_EQ(UpgradeText(goods, kMagic + 28), 2302);
    // The pairs matched with 6, 4 and 2 cards left, and the last pair.
    EXPECT_EQ(PairPrizeSlot(6), 0);
    // The prize slot counts the pairs already matched before this one: with 6 of 8 cards left it
    // is the first pair, slot 0, and with none left the fourth, slot 3.
    EXPECT_EQ(PairPrizeSlot(4), 1);
    EXPECT_EQ(PairPrizeSlot(2), 2);
    EXPECT_EQ(PairPrizeSlot(0), 3);
}

TEST(CasinoRules, GiftsGoWhereTheirKindBelongs) {
    struct Case {
        int code;
        GiftKind kind;
        int value;
    };
    // Arms keep the whole code, because one kind covers weapons, armour and shields and the
    // category would be lost otherwise. The other kinds drop it: treasure gives 92 and not 1884,
    // and money gives the amount itself. A code in a category that is no prize gives None with
    // value 0.
    const Case cases[] = {
        {MoneyPrize(300000), GiftKind::Money, 300000},
        {kItem + 46, GiftKind::Item, 46},
        {kMagic + 28, GiftKind::Magic, 28},
        {kWeapon + 61, GiftKind::Arms, kWeapon + 61},
        {kArmor + 3, GiftKind::Arms, kArmor + 3},
        {kShield + 20, GiftKind::Arms, kShield + 20},
        {kTreasure + 92, GiftKind::Treasure, 92},
        {1280 + 5, GiftKind::None, 0},
    };
    for (const Case& c : cases) {
        const Gift gift = GiftOf(c.code);
        EXPECT_EQ(gift.kind, c.kind) << c.code;
        EXPECT_EQ(gift.value, c.value) << c.code;
    }
}

TEST(CasinoRules, WagerRowsAndLayout) {
    struct Case {
        int money, rows;
    };
    // A row counts as affordable once its wager can be paid in full: 99 pays none, 100 pays the
    // first, and 5000 covers 100 and 1000 but not 10000. Debt gives 0 rows, never a negative
    // count.
    for (const Case& c :
         {Case{-5, 0}, Case{99, 0}, Case{100, 1}, Case{5000, 2}, Case{10000, 3}, Case{999999999, 4}})
        EXPECT_EQ(AffordableRows(c.money), c.rows) << c.money;
    struct Layout {
        int game, casinoType, column, width, rows;
    };
    // The shuffle at casino type 1 has a fifth row beyond the four money wagers; the same game at
    // type 0 and the other two games listed here stay at four.
    const Layout layouts[] = {
        {kGamePair, 1, 30, 9, 4},
        {kGameShuffle, 0, 17, 22, 4},
        {kGameShuffle, 1, 17, 22, 5},
        {kGameHiOrLow, 1, 17, 22, 4},
    };
    for (const Layout& l : layouts) {
        const WagerLayout layout = WagerLayoutOf(l.game, l.casinoType);
        EXPECT_EQ(layout.column, l.column) << l.game << " " << l.casinoType;
        EXPECT_EQ(layout.width, l.width) << l.game << " " << l.casinoType;
        EXPECT_EQ(layout.rows, l.rows) << l.game << " " << l.casinoType;
    }
}

// The records of one visit and the view of its acting player, for the computer choices.
struct CpuFixture {
    int game = kGamePair;
    std::array<CardInfo, kCardSlots> cards{};
    // A 1 marks a card this computer player has turned itself. The pairs choice reads these marks
    // and also sets them.
    std::array<std::int16_t, kCardSlots> seen{};
    std::int16_t betLife = 0;
    CpuView view;
    // The defaults describe a computer player, not a puppet, who can pay and is first of four;
    // each test changes just what its case is about.
    CpuFixture() {
        view.computer = true;
        view.money = 5000;
        view.rank = 1;
        view.playerCount = 4;
    }
    // The kind picks the decision: 0 the game, 1 the wager, 2 a pairs card, 3 a shuffle place, 4
    // higher or lower, 5 playing again. What count means depends on it: the menu entries for 0,
    // the wager rows for 1, the slot of the first card turned for 2 (-1 while there is none), and
    // for 3 the place taken when the player does not pick blind.
    CpuThought Think(int kind, int count, std::vector<std::uint32_t> draws, std::size_t* taken = nullptr) {
        Script script(std::move(draws));
        // The fixture's own game, seen marks and life wager are handed over for cpuThink to
        // change, so a test reads the effects from the fixture afterwards. Calling Think twice on
        // one fixture carries them on.
        CpuThought thought = cpuThink(kind, count, view, {game, cards, seen, betLife}, script.Source());
        if (taken) *taken = script.Taken();
        return thought;
    }
};

TEST(CasinoRules, AHumanGetsNoChoiceAndDrawsNothing) {
    for (int kind = 0; kind <= 5; ++kind) {
        CpuFixture f;
        f.view.computer = false;
        f.view.money = 0;
        f.view.casinoType = 1;
        f.view.rank = 4;
        // Money 0 and last place would make a computer player draw for the game, and the empty
        // script turns any draw into a failure. Kind 2 gets -1, the count for a first card.
        const CpuThought thought = f.Think(kind, kind == 2 ? -1 : 2, {});
        EXPECT_EQ(thought.answer, -1) << kind;
        EXPECT_EQ(thought.listRow, -1) << kind;
        EXPECT_TRUE(thought.draws.empty()) << kind;
        EXPECT_EQ(f.game, kGamePair);
        EXPECT_EQ(f.betLife, 0);
        EXPECT_EQ(f.seen, (std::array<std::int16_t, kCardSlots>{}));
    }
}

TEST(CasinoRules, ComputerChoosesTheGameByMoneyRankAndCasino) {
    struct Case {
        const char* what;
        bool puppet;
        int casinoType, money, game;
        unsigned int rank;
        int count;
        std::vector<std::uint32_t> draws;
        int answer, gameAfter, betLife;
        std::size_t drawn;
    };
    // The last menu entry, count - 1, leaves. In the second casino the game is the draw modulo 3:
    // 7 gives entry 1. Below 100 G the drawn game is also stored, and only the shuffle lets a
    // player in last place stay, on the life wager, unless a second draw divides by 10: 13 stays,
    // 20 leaves. A player who can pay leaves the stored game alone. Puppets draw nothing here.
    const Case cases[] = {
        {"rich, second casino", false, 1, 100, 0, 1, 4, {7}, 1, 0, 0, 1},
        {"rich, first casino: the draw is made all the same", false, 0, 100, 2, 1, 2, {5}, 0, 2, 0, 1},
        {"poor and last, shuffle drawn, 9 in 10", false, 1, 50, 0, 4, 4, {4, 13}, 1, 1, 1, 2},
        {"poor and last, shuffle drawn, 1 in 10 leaves", false, 1, 50, 0, 4, 4, {4, 20}, 3, 1, 0, 2},
        {"poor, not last: no second draw", false, 1, 50, 0, 3, 4, {4}, 3, 1, 0, 1},
        {"poor, pairs drawn: leaves", false, 1, 99, 0, 4, 4, {6}, 3, 0, 0, 1},
        {"poor at the first casino, shuffle there", false, 0, 0, 1, 4, 2, {7}, 0, 1, 1, 1},
        {"poor at the first casino, other game", false, 0, 0, 2, 4, 2, {}, 1, 2, 0, 0},
        {"puppet, second casino", true, 1, 500000, 0, 1, 4, {}, 1, 1, 1, 0},
        {"puppet, first casino, 100 G", true, 0, 100, 2, 1, 2, {}, 0, 2, 0, 0},
        {"puppet, first casino, 99 G", true, 0, 99, 2, 1, 2, {}, 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        CpuFixture f;
        f.view.puppet = c.puppet;
        f.view.casinoType = c.casinoType;
        f.view.money = c.money;
        f.view.rank = c.rank;
        f.game = c.game;
        std::size_t taken = 0;
        const CpuThought thought = f.Think(0, c.count, c.draws, &taken);
        EXPECT_EQ(thought.answer, c.answer) << c.what;
        EXPECT_EQ(f.game, c.gameAfter) << c.what;
        EXPECT_EQ(f.betLife, c.betLife) << c.what;
        EXPECT_EQ(taken, c.drawn) << c.what;
        // The thought reports the values it drew, so its list has to be as long as the number
        // taken from the script.
        EXPECT_EQ(thought.draws.size(), c.drawn) << c.what;
    }
}

TEST(CasinoRules, ComputerWagersTheDearestRowItCanPayTwice) {
    struct Case {
        bool puppet;
        int betLife, count, money, row;
    };
    // A row is taken when the money is at least twice its wager: 2000 pays 1000 twice and gives
    // row 1, 1500 does not and falls to row 0. Row 0 is also the fallback when even it cannot be
    // paid twice, as with 150 G. A puppet takes the last row offered, and a life wager overrides
    // both.
    const Case cases[] = {
        {false, 0, 2, 1500, 0},   {false, 0, 2, 2000, 1},    {false, 0, 1, 150, 0},
        {false, 0, 4, 150000, 2}, {false, 0, 4, 200000, 3},  {false, 1, 4, 900000, kLifeRow},
        {true, 0, 2, 1500, 1},    {true, 1, 0, 0, kLifeRow},
    };
    for (const Case& c : cases) {
        CpuFixture f;
        f.view.puppet = c.puppet;
        f.view.money = c.money;
        f.betLife = std::int16_t(c.betLife);
        // The wager takes no draw, so the script is empty, and the result comes in listRow while
        // answer stays -1.
        const CpuThought thought = f.Think(1, c.count, {});
        EXPECT_EQ(thought.listRow, c.row) << c.count << " rows, " << c.money << " G";
        EXPECT_EQ(thought.answer, -1);
    }
}

// Pictures 14, 15, 16, 17 twice each; cards 2 and 5 are matched (face up).
CpuFixture PairTable() {
    CpuFixture f;
    const std::int16_t values[kCardSlots] = {14, 15, 16, 17, 15, 16, 14, 17};
    for (int i = 0; i < kCardSlots; ++i) {
        f.cards[std::size_t(i)].value = values[i];
        // A target angle of 2048, half a turn, means face down and 0 means face up. The choice
        // goes by the target, so a card counts as turned as soon as its turn is ordered.
        f.cards[std::size_t(i)].targetAngleY = 2048;
    }
    f.cards[2].targetAngleY = 0;
    f.cards[5].targetAngleY = 0;
    return f;
}

TEST(CasinoRules, ComputerRemembersOnlyThePairCardsItTurned) {
    // First card: face-up 2 and seen 1 are drawn again, 3 stands.
    CpuFixture f = PairTable();
    f.seen[1] = 1;
    std::size_t taken = 0;
    // Slots are the draw modulo 8, so 11 becomes slot 3. The card taken is marked as seen at once,
    // which keeps it out of this player's later blind draws.
    CpuThought thought = f.Think(2, -1, {2, 1, 11}, &taken);
    EXPECT_EQ(thought.answer, 3);
    EXPECT_EQ(taken, 3u);
    EXPECT_EQ(f.seen[3], 1);

    // Second card (0, picture 14, just turned) with its partner 6 seen: no draw, the partner.
    f = PairTable();
    f.cards[0].targetAngleY = 0;
    // Pictures 14 lie on slots 0 and 6. Both are marked, and because the partner is known no draw
    // is made; a draw here would shift each later value of the game's generator.
    f.seen = {1, 0, 0, 0, 0, 0, 1, 0};
    thought = f.Think(2, 0, {}, &taken);
    EXPECT_EQ(thought.answer, 6);
    EXPECT_EQ(taken, 0u);
    // Several seen cards with the picture: the highest slot.
    f.cards[1].value = 14;
    f.cards[4].value = 14;
    // Slot 6 also carries picture 14 but is not marked now, so the candidates are 1 and 4 and the
    // higher one is taken.
    f.seen = {1, 1, 0, 0, 1, 0, 0, 0};
    thought = f.Think(2, 0, {}, &taken);
    EXPECT_EQ(thought.answer, 4);
    EXPECT_EQ(taken, 0u);
    // The partner not seen (turned by someone else, or never): a draw among the unseen face-down
    // cards; the first card itself is face up now.
    f = PairTable();
    f.cards[0].targetAngleY = 0;
    f.seen = {1, 0, 0, 0, 0, 0, 0, 0};
    // Slot 0 is refused and 6 is taken. That 6 happens to be the partner is chance: the two draws
    // show that it was not looked up.
    thought = f.Think(2, 0, {0, 6}, &taken);
    EXPECT_EQ(thought.answer, 6);
    EXPECT_EQ(taken, 2u);
    EXPECT_EQ(f.seen[6], 1);

    // A puppet takes any face-down card, seen or not; still it marks it.
    f = PairTable();
    f.view.puppet = true;
    f.seen[1] = 1;
    // 10 modulo 8 is slot 2, which is face up and refused even for a puppet; 9 modulo 8 is slot 1,
    // taken although it is marked as seen.
    thought = f.Think(2, -1, {10, 9}, &taken);
    EXPECT_EQ(thought.answer, 1);
    EXPECT_EQ(taken, 2u);
}

TEST(CasinoRules, ShuffleBlindPickChanceShrinksWithTheStage) {
    struct Case {
        bool puppet;
        int stage;
        std::vector<std::uint32_t> draws;
        int answer;
    };
    // The first draw decides whether to pick blind: it does when the stage's divisor divides it. A
    // second draw modulo 5 then gives the place. At stage 0, 6 divides by 6 and 8 % 5 = 3, while 7
    // does not and the place passed in, 2, stands. A divisor of 1 is always blind but still costs
    // the first draw. A puppet makes just the one draw for the place: 9 % 5 = 4.
    const Case cases[] = {
        // Stage 0: divisor 6.
        {false, 0, {6, 8}, 3},
        {false, 0, {7}, 2},
        // Stage 3: divisor 4; stage 8 and 9: 2 and 1; the life wager's stage 10: 1.
        {false, 3, {8, 4}, 4},
        {false, 3, {9}, 2},
        {false, 8, {5}, 2},
        {false, 8, {6, 1}, 1},
        {false, 9, {7, 5}, 0},
        {false, 10, {1, 13}, 3},
        {true, 0, {9}, 4},
    };
    for (const Case& c : cases) {
        CpuFixture f;
        f.view.puppet = c.puppet;
        f.view.stage = c.stage;
        std::size_t taken = 0;
        const CpuThought thought = f.Think(3, 2, c.draws, &taken);
        EXPECT_EQ(thought.answer, c.answer) << "stage " << c.stage;
        EXPECT_EQ(taken, c.draws.size()) << "stage " << c.stage;
    }
}

TEST(CasinoRules, HigherOrLowerChoiceForEveryOpenCard) {
    // Open card value, then the choice for a draw of 0 mod 10 (and 0 mod 2) and for 3.
    struct Case {
        int open;
        int onZero, onThree;
        std::size_t drawn;
    };
    // Choice 0 is higher and 1 is lower. With 1 or 10 open the outcome is certain, as ties are not
    // dealt, so no draw is made.
    const Case cases[] = {
        {1, 0, 0, 0}, {2, 1, 0, 1}, {3, 1, 0, 1}, {4, 0, 1, 1}, {5, 0, 1, 1},
        {6, 0, 1, 1}, {7, 0, 1, 1}, {8, 0, 1, 1}, {9, 0, 1, 1}, {10, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // 10 leaves nothing under either divisor and 3 leaves a rest under both, so these two
        // draws reach both branches whichever divisor a card uses.
        for (std::uint32_t draw : {10u, 3u}) {
            CpuFixture f;
            // The open card is put in slot 1 with a fixed 5 in slot 0. A choice that read slot 0
            // by mistake would be the same in all ten cases and fail.
            f.view.cardA = 1;
            f.view.cardB = 0;
            f.cards[1].value = std::int16_t(c.open);
            f.cards[0].value = 5;
            std::size_t taken = 0;
            const CpuThought thought = f.Think(4, 0, {draw}, &taken);
            EXPECT_EQ(thought.listRow, draw == 10u ? c.onZero : c.onThree) << c.open << " draw " << draw;
            EXPECT_EQ(taken, c.drawn) << c.open;
            EXPECT_EQ(thought.answer, -1);
        }
    }
    // A puppet does not look at the card: with a 1 open a computer player would say higher, but
    // the odd draw makes it 1, lower.
    CpuFixture puppet;
    puppet.view.puppet = true;
    puppet.cards[0].value = 1;
    EXPECT_EQ(puppet.Think(4, 0, {7}).listRow, 1);
}

TEST(CasinoRules, RetryAnswersByGameAndRevealedCard) {
    struct Case {
        bool puppet;
        int game, hidden;
        std::uint32_t draw;
        int answer;
        std::size_t drawn;
    };
    // In higher-or-lower the revealed card decides: 1 and 10 answer 0 without a draw, the other
    // values listed take one. The open card stays at 3 in each case, so the difference cannot come
    // from it. Puppets answer 0 and draw nothing.
    const Case cases[] = {
        {false, kGamePair, 0, 9, 1, 1},     {false, kGamePair, 0, 10, 0, 1},
        {false, kGameShuffle, 0, 3, 1, 1},  {false, kGameShuffle, 0, 4, 0, 1},
        {false, kGameHiOrLow, 1, 0, 0, 0},  {false, kGameHiOrLow, 10, 0, 0, 0},
        {false, kGameHiOrLow, 4, 6, 1, 1},  {false, kGameHiOrLow, 7, 10, 0, 1},
        {false, kGameHiOrLow, 2, 10, 1, 1}, {false, kGameHiOrLow, 9, 6, 0, 1},
        {true, kGamePair, 0, 0, 0, 0},      {true, kGameHiOrLow, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CpuFixture f;
        f.view.puppet = c.puppet;
        f.game = c.game;
        f.view.cardA = 0;
        f.view.cardB = 1;
        f.cards[0].value = 3;
        f.cards[1].value = std::int16_t(c.hidden);
        std::size_t taken = 0;
        const CpuThought thought = f.Think(5, 0, {c.draw}, &taken);
        EXPECT_EQ(thought.answer, c.answer) << c.game << " " << c.hidden << " " << c.draw;
        EXPECT_EQ(taken, c.drawn) << c.game << " " << c.hidden;
    }
    // A kind past the last known decision gives no answer rather than failing.
    CpuFixture f;
    EXPECT_EQ(f.Think(6, 0, {}).answer, -1);
}

TEST(CasinoRules, TheActingViewComesFromThePlayersRecords) {
    TestSupport::BoardRecord::Scope scope{TestSupport::BoardRecord().Human(0).Computer().Computer()};
    GameWork::PlayerParam& human = GameWork::GetPlayerParam(0);
    GameWork::PlayerParam& computer = GameWork::GetPlayerParam(1);
    GameWork::PlayerParam& puppet = GameWork::GetPlayerParam(2);
    human.p.money = 12345;
    human.rank = 2;
    human.p.status[29] = -1;
    computer.p.status[29] = -1;
    puppet.p.status[29] = 0;
    // The arguments after the player are the casino type, the stage and the two card slots in
    // play, as the checks below read them back. Money and rank come from the player's record at
    // the time of the call, so a view taken earlier does not follow later changes.
    const auto view = ActingView(0, 1, 3, 1, 0);
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->computer);
    EXPECT_FALSE(view->puppet);
    EXPECT_EQ(view->money, 12345);
    EXPECT_EQ(view->rank, 2u);
    EXPECT_EQ(view->playerCount, 3);
    EXPECT_EQ(view->casinoType, 1);
    EXPECT_EQ(view->stage, 3);
    EXPECT_EQ(view->cardA, 1);
    EXPECT_EQ(view->cardB, 0);
    // A human whose status entry 28 hands it to the computer counts as one.
    human.p.status[28] = 1;
    EXPECT_TRUE(ActingView(0, 1, 0, 0, 1)->computer);
    EXPECT_TRUE(ActingView(1, 0, 0, 0, 1)->computer);
    // Entry 29 of the status tells a puppet: 0 here makes one, while the -1 given to the other two
    // does not.
    EXPECT_TRUE(ActingView(2, 0, 0, 0, 1)->puppet);
    // An enemy fighter, or no fighter at all: no casino.
    EXPECT_FALSE(ActingView(4, 0, 0, 0, 1).has_value());
    // The result is empty for these numbers, so a caller has to test it before reading through it;
    // the checks above do so directly because players 0 to 2 exist.
    EXPECT_FALSE(ActingView(99, 0, 0, 0, 1).has_value());
}

TEST(CasinoRules, ChoicesDrawFromTheGamesGeneratorAndReportItsValues) {
    // The state is copied before the choice, so the expected values can be worked out from it
    // without moving the game's own generator.
    const CRandom::State before = TestSupport::Random();
    CRandom::State after{};
    CpuFixture f;
    f.view.stage = 9;
    const CpuThought thought = cpuThink(3, 2, f.view, {f.game, f.cards, f.seen, f.betLife}, &CRandom::Rand);
    // Stage 9 always picks blind: two draws.
    const std::vector<std::uint32_t> two = TestSupport::DrawsFrom(before, 2, &after);
    EXPECT_EQ(thought.draws, two);
    EXPECT_EQ(thought.answer, int(two[1] % 5u));
    // Equal counter and state after the call prove that exactly two values were taken; a third
    // draw would leave the choice right but put the rest of the game out of step.
    EXPECT_EQ(TestSupport::Random().counter, after.counter);
    EXPECT_EQ(TestSupport::Random().state, after.state);
}

TEST(CasinoRules, SetCardPicksSheetFaceAndBack) {
    struct Case {
        int value, sheet, face, back;
    };
    // Values 1 to 10 use sheet 0 with the value as picture. Those above 10 use sheet 1 with 10
    // taken off, so 14 is picture 4; 0 is picture 0 of sheet 1. The back changes to 11 from 14 on,
    // where the pairs pictures begin.
    const Case cases[] = {
        {0, 1, 0, 0},  {1, 0, 1, 0},   {10, 0, 10, 0},  {11, 1, 1, 0},
        {13, 1, 3, 0}, {14, 1, 4, 11}, {20, 1, 10, 11},
    };
    for (const Case& c : cases) {
        CardInfo card;
        card.value = std::int16_t(c.value);
        card.x = 50.0f;
        card.y = 60.0f;
        // Values other than the defaults are set first, so the checks tell a field that setCard
        // resets, such as the position, from one it leaves alone.
        card.angleY = 2048;
        card.moveFrames = 7;
        setCard(card);
        EXPECT_EQ(card.active, 1);
        EXPECT_EQ(card.sheet, c.sheet) << c.value;
        EXPECT_EQ(card.faceImage, c.face) << c.value;
        EXPECT_EQ(card.backImage, c.back) << c.value;
        EXPECT_EQ(card.x, 0.0f);
        EXPECT_EQ(card.y, 0.0f);
        EXPECT_EQ(card.depth, 1000.0f);
        // Angles and moves are the caller's.
        EXPECT_EQ(card.angleY, 2048);
        EXPECT_EQ(card.moveFrames, 7);
    }
}

TEST(CasinoRules, CardTurnsAndMovesPassByPass) {
    CardInfo card;
    card.active = 1;
    card.angleY = 2048;
    card.targetAngleY = 0;
    card.moveFrames = 15;
    card.startX = 640.0f;
    card.startY = -120.0f;
    card.targetX = 340.0f;
    card.targetY = 240.0f;
    // A pass turns by 64 and moves by a fifteenth of the way: x by (340 - 640) / 15 = -20 and y by
    // (240 + 120) / 15 = 24. The place is reached on pass 15, but moveFrames is cleared only on
    // pass 16, so code waiting for it to be 0 waits one pass longer than the movement.
    for (int pass = 1; pass <= 16; ++pass) {
        StepCard(card);
        if (pass == 1) {
            EXPECT_EQ(card.angleY, 1984);
            EXPECT_FLOAT_EQ(card.x, 620.0f);
            EXPECT_FLOAT_EQ(card.y, -96.0f);
        }
        if (pass == 15) {
            EXPECT_EQ(card.angleY, 1088);
            EXPECT_EQ(card.backShown, 1);
            EXPECT_EQ(card.x, 340.0f);
            EXPECT_EQ(card.y, 240.0f);
            EXPECT_EQ(card.moveFrames, 15);
        }
    }
    EXPECT_EQ(card.angleY, 1024);
    // At exactly 1024, edge on, the front already counts as shown; the back needs an angle beyond
    // it.
    EXPECT_EQ(card.backShown, 0);
    EXPECT_EQ(card.moveFrames, 0);
    EXPECT_EQ(card.moveCount, 0);
    EXPECT_EQ(card.x, 340.0f);
    // Sixteen passes are enough for the remaining 1024; the seventeenth shows that the angle rests
    // on its target and does not run past.
    for (int pass = 17; pass <= 33; ++pass)
        StepCard(card);
    EXPECT_EQ(card.angleY, 0);

    // Turning on to the back the other way, and a target above the angle reached at once.
    card.targetAngleY = -2048;
    for (int pass = 0; pass < 16; ++pass)
        StepCard(card);
    EXPECT_EQ(card.angleY, -1024);
    EXPECT_EQ(card.backShown, 0);
    StepCard(card);
    EXPECT_EQ(card.backShown, 1);
    // Turning goes step by step downwards only, so a target above the present angle is taken in
    // one pass. To show a turn, the caller has to start the card above its target.
    card.targetAngleY = 2048;
    StepCard(card);
    EXPECT_EQ(card.angleY, 2048);
    EXPECT_EQ(card.backShown, 1);
}

TEST(CasinoRules, CardQuadTurnsAboutItsVerticalAxisWithForeshortening) {
    // Flat: the picture's rectangle about the centre.
    auto q = CardQuad(144.0f, 168.0f, 0, 0, 0, false, 400.0f, 300.0f);
    // The corners come in strip order: left top, right top, left bottom, right bottom. Half of 144
    // is 72, so left is 400 - 72 = 328, and half of 168 is 84, so the top is 300 - 84 = 216.
    EXPECT_FLOAT_EQ(q[0].x, 328.0f);
    EXPECT_FLOAT_EQ(q[0].y, 216.0f);
    EXPECT_FLOAT_EQ(q[3].x, 472.0f);
    EXPECT_FLOAT_EQ(q[3].y, 384.0f);
    // An eighth of a turn: narrower, about the centre, the side turned towards the viewer wider of
    // the centre and taller than the other.
    q = CardQuad(144.0f, 168.0f, 0, 512, 0, false, 400.0f, 300.0f);
    const float left = q[0].x, right = q[1].x;
    // An eighth of a turn narrows the card to about 0.707 of 144, near 102. The bounds of 108 and
    // 86.4 leave room for what the perspective adds or takes.
    EXPECT_LT(right - left, 144.0f * 0.75f);
    EXPECT_GT(right - left, 144.0f * 0.6f);
    EXPECT_LT(left, 400.0f);
    EXPECT_GT(right, 400.0f);
    const float leftHeight = q[2].y - q[0].y, rightHeight = q[3].y - q[1].y;
    EXPECT_GT(rightHeight, leftHeight + 20.0f);
    EXPECT_GT(right - 400.0f, 400.0f - left);
    // Edge on at a quarter turn.
    q = CardQuad(144.0f, 168.0f, 0, 1024, 0, true, 400.0f, 300.0f);
    for (const CardCorner& c : q)
        EXPECT_NEAR(c.x, 400.0f, 0.01f);
    // The back at a half turn: the picture turned by a half turn (its left top at the right bottom),
    // not mirrored; with a z turn the corners stay in place.
    q = CardQuad(144.0f, 168.0f, 0, 2048, 0, true, 400.0f, 300.0f);
    // A turn about the vertical axis alone would bring the left top to the right top, y 216. The
    // expected 384 means that the back is also turned over vertically.
    EXPECT_NEAR(q[0].x, 472.0f, 0.01f);
    EXPECT_NEAR(q[0].y, 384.0f, 0.01f);
    EXPECT_NEAR(q[3].x, 328.0f, 0.01f);
    EXPECT_NEAR(q[3].y, 216.0f, 0.01f);
    q = CardQuad(144.0f, 168.0f, 0, 2048, 128, true, 400.0f, 300.0f);
    // With a z turn of 128, about 11 degrees, the first corner is right of the centre and above
    // it, not below as without one.
    EXPECT_GT(q[0].x, 400.0f);
    EXPECT_LT(q[0].y, 300.0f);
}

TEST(CasinoRules, DrawingOrderBySlotOrByDepth) {
    std::array<CardInfo, kCardSlots> cards{};
    std::array<bool, kCardSlots> objects{};
    for (int slot : {0, 2, 3, 5})
        objects[std::size_t(slot)] = true;
    // Without depth the highest slot comes first and slots without an object are left out. With
    // depth the greatest depth comes first, and equal depths keep the higher slot in front: 3 and
    // 0 both have 1001, so 3 precedes 0.
    EXPECT_EQ(RegistrationOrder(cards, objects, false), (std::vector<int>{5, 3, 2, 0}));
    cards[0].depth = 1001.0f;
    cards[2].depth = 1000.0f;
    cards[3].depth = 1001.0f;
    cards[5].depth = 999.0f;
    EXPECT_EQ(RegistrationOrder(cards, objects, true), (std::vector<int>{3, 0, 2, 5}));
    EXPECT_EQ(RegistrationOrder(cards, objects, false), (std::vector<int>{5, 3, 2, 0}));
    EXPECT_TRUE(RegistrationOrder(cards, {}, true).empty());
}

TEST(CasinoRules, PairsDealFourDistinctPicturesOnTwoCardsEach) {
    // 15 (slots 3, 5), 15 again is refused, 20 (slots 0, 3 refused, 7), 14 (1, 2), 16 (4, 6).
    Script script({1, 3, 5, 8, 6, 0, 11, 7, 0, 1, 2, 2, 4, 14});
    // A picture is 14 plus the draw modulo 7 and a slot the draw modulo 8: 8 gives picture 15
    // again, 11 gives slot 3 again, and 14 gives slot 6. Refused values still count, which makes
    // 14 draws for 12 choices.
    const std::array<std::int16_t, kCardSlots> values = DealPairs(script.Source());
    EXPECT_EQ(values, (std::array<std::int16_t, kCardSlots>{20, 14, 14, 15, 16, 15, 16, 20}));
    EXPECT_EQ(script.Taken(), 14u);

    // Whatever the generator gives.
    CRandom::State state = TestSupport::Random();
    for (int seed = 0; seed < 200; ++seed) {
        CRandom random(seed);
        random.SetState({1, seed});
        // Each seed runs its own generator, so the game's one must not move, as the counter check
        // at the end confirms. The shift keeps the values within 31 bits.
        const auto dealt = DealPairs([&random] { return (random.Step() % 0xFFFFFFFEu) >> 1; });
        std::map<int, int> copies;
        for (std::int16_t value : dealt)
            ++copies[value];
        // Four different pictures with two copies each also prove that all eight slots were
        // filled.
        ASSERT_EQ(copies.size(), 4u) << seed;
        for (const auto& [value, count] : copies) {
            EXPECT_GE(value, 14);
            EXPECT_LE(value, 20);
            EXPECT_EQ(count, 2) << seed;
        }
    }
    EXPECT_EQ(TestSupport::Random().counter, state.counter);
}

TEST(CasinoRules, HigherOrLowerDealsNoTie) {
    Script script({3, 13, 9});
    // A value is 1 plus the draw modulo 10: 3 and 13 both give 4, equal to the open card, and are
    // drawn again; 9 gives 10.
    EXPECT_EQ(DrawHiddenValue(4, script.Source()), 10);
    EXPECT_EQ(script.Taken(), 3u);
    Script open({19});
    EXPECT_EQ(DrawOpenValue(open.Source()), 10);
    EXPECT_TRUE(HiLoWins(0, 1, 2));
    EXPECT_FALSE(HiLoWins(1, 1, 2));
    EXPECT_TRUE(HiLoWins(1, 10, 9));
    EXPECT_FALSE(HiLoWins(0, 10, 9));
}

TEST(CasinoRules, ShuffleSwapsByStage) {
    struct Case {
        int stage, swaps, speed;
    };
    // The swaps are 6 plus the stage, and the speed grows by 3 after each third stage: stage 8
    // makes 14 swaps at 36. The life stage continues both rows.
    const Case cases[] = {{0, 6, 30}, {2, 8, 30}, {3, 9, 33}, {8, 14, 36}, {9, 15, 39}, {kLifeStage, 16, 39}};
    for (const Case& c : cases) {
        EXPECT_EQ(SwapCount(c.stage), c.swaps) << c.stage;
        EXPECT_EQ(SwapSpeed(c.stage), c.speed) << c.stage;
    }

    std::array<CardInfo, kCardSlots> cards{};
    // The index is the place and the value the card lying there, so card 0 is at place 3. Mixing
    // the two up would look for the treasure at place 4.
    const std::array<std::int16_t, kShuffleCards> order = {4, 2, 1, 0, 3};
    // Without a life wager: b drawn again while it equals a.
    Script plain({7, 2, 9});
    EXPECT_EQ(DrawSwapPlaces(false, order, cards, plain.Source()), (std::array<int, 2>{2, 4}));
    EXPECT_EQ(plain.Taken(), 3u);

    // A life wager: card 0 is the treasure, at place 3.
    cards[0].value = kTreasureCard;
    for (int i = 1; i < kShuffleCards; ++i)
        cards[std::size_t(i)].value = kLifeOtherCard;
    // Place 1 is redrawn (4 % 3), place 3 holds the treasure and stands; b = 3 is redrawn.
    Script redraw({1, 4, 8, 13, 5});
    // A place without the treasure stands only when a further draw divides by 3, so the treasure
    // is moved more often on a life wager. That further draw makes the number of values taken
    // depend on where the treasure lies.
    EXPECT_EQ(DrawSwapPlaces(true, order, cards, redraw.Source()), (std::array<int, 2>{3, 0}));
    EXPECT_EQ(redraw.Taken(), 5u);
    // Another card's place stands when the further draw divides by 3.
    Script stands({1, 3, 2});
    EXPECT_EQ(DrawSwapPlaces(true, order, cards, stands.Source()), (std::array<int, 2>{1, 2}));
    EXPECT_EQ(stands.Taken(), 3u);
    // The treasure drawn first: no further draw.
    Script treasure({3, 0});
    EXPECT_EQ(DrawSwapPlaces(true, order, cards, treasure.Source()), (std::array<int, 2>{3, 0}));
    EXPECT_EQ(treasure.Taken(), 2u);
}

TEST(CasinoRules, SwappedCardsArriveTogether) {
    CardInfo a;
    CardInfo b;
    a.x = 256.0f;
    a.targetX = 640.0f;
    b.x = 640.0f;
    b.targetX = 256.0f;
    int frames = 0;
    bool arrivedA = false;
    bool arrivedB = false;
    // The cards cover the same 384 units, so 30 a frame takes 384 / 30 = 12.8, thus 13 frames with
    // the last one cut short at the target. The limit of 100 keeps a card that never arrives from
    // hanging the test.
    while (!(arrivedA && arrivedB) && frames < 100) {
        arrivedA = SlideCard(a, 30);
        arrivedB = SlideCard(b, 30);
        ++frames;
        EXPECT_EQ(arrivedA, arrivedB) << frames;
    }
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(a.x, 640.0f);
    EXPECT_EQ(b.x, 256.0f);
}

TEST(CasinoRules, MenuCursorSlidesWithItsTrail) {
    // From the first game of the second casino (-120) to the second (-52): 68 units in steps of 8.
    CursorSlide slide(-120, -52, 8);
    std::vector<std::array<int, 6>> frames;
    // Frame moves the slide on and says whether there was a frame to show. Each trail image stands
    // where the one before it stood a frame earlier. Images not made yet are noted as 0, which is
    // no position between -120 and -52.
    while (slide.Frame()) {
        std::array<int, 6> x{};
        for (int i = 0; i < 6; ++i)
            x[std::size_t(i)] = slide.Made(i) ? slide.X(i) : 0;
        frames.push_back(x);
    }
    // Nine moving frames (the last clamped at the target), then the sweep frame.
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames[0], (std::array<int, 6>{-112, -120, 0, 0, 0, 0}));
    EXPECT_EQ(frames[1], (std::array<int, 6>{-104, -112, -120, 0, 0, 0}));
    EXPECT_EQ(frames[4], (std::array<int, 6>{-80, -88, -96, -104, -112, -120}));
    EXPECT_EQ(frames[5], (std::array<int, 6>{-72, -80, -88, -96, -104, -112}));
    EXPECT_EQ(frames[8], (std::array<int, 6>{-52, -56, -64, -72, -80, -88}));
    EXPECT_EQ(frames[9], (std::array<int, 6>{-52, -52, -52, -52, -52, -52}));
    EXPECT_TRUE(slide.Visible(0));
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(slide.Visible(i)) << i;
    EXPECT_FALSE(slide.Frame());

    // Leftwards from the leave entry of the first casino (60) to its game (-60).
    CursorSlide back(60, -60, -8);
    int count = 0;
    while (back.Frame())
        ++count;
    // 120 units in steps of 8 are 15 moving frames, and the sweep that brings the trail to the
    // target makes 16.
    EXPECT_EQ(count, 16);
    EXPECT_EQ(back.X(0), -60);
    EXPECT_EQ(back.X(5), -60);
}

// The pairs layout: cards 0-3 in the upper row, 4-7 in the lower.
std::array<CardInfo, kCardSlots> PairsGrid() {
    std::array<CardInfo, kCardSlots> cards{};
    for (int i = 0; i < kCardSlots; ++i) {
        // The columns come to -116, -54, 8 and 70 and the rows to -44 and 13. The cursor works
        // with these places, so the test needs real spacing and not just slot numbers.
        cards[std::size_t(i)].col = std::int16_t(62 * (i % 4) - 116);
        cards[std::size_t(i)].row = std::int16_t(57 * (i / 4) - 44);
    }
    return cards;
}

TEST(CasinoRules, CardCursorWalksTheGridAndWraps) {
    const std::array<CardInfo, kCardSlots> cards = PairsGrid();
    // A computer player on card 3 aiming at card 4: up (to 7), left three times, decide.
    int cursor = 3;
    int handX = cards[3].col;
    int handY = cards[3].row;
    std::vector<int> keys;
    // The computer settles the row before the column and presses one key a step, from wherever the
    // cursor stands. Ten steps are the limit, so a key that leads nowhere ends the loop with a
    // wrong list instead of running on.
    for (int step = 0; step < 10; ++step) {
        const int key = CardCursorCpuKey(cards[std::size_t(cursor)], cards[4]);
        keys.push_back(key);
        if (key == kKeyDecide) break;
        cursor = MoveCardCursor(cards, kCardSlots, cursor, key, handX, handY);
    }
    EXPECT_EQ(keys, (std::vector<int>{kKeyUp, kKeyLeft, kKeyLeft, kKeyLeft, kKeyDecide}));
    EXPECT_EQ(cursor, 4);

    // Right wraps along the row; down goes to the other row.
    cursor = MoveCardCursor(cards, kCardSlots, 7, kKeyRight, handX = cards[7].col, handY = cards[7].row);
    EXPECT_EQ(cursor, 4);
    // The hand's place is set to the starting card inside the call, and the move then writes the
    // new card's place into the same two variables.
    cursor = MoveCardCursor(cards, kCardSlots, 1, kKeyDown, handX = cards[1].col, handY = cards[1].row);
    EXPECT_EQ(cursor, 5);
    EXPECT_EQ(handY, cards[5].row);

    // The shuffle's single row: up and down stay.
    std::array<CardInfo, kCardSlots> row{};
    // The three slots after the fifth card stay at 0, 0, so the calls below pass kShuffleCards;
    // with the full count the cursor could land on a slot that holds no card.
    for (int i = 0; i < kShuffleCards; ++i) {
        row[std::size_t(i)].col = std::int16_t(64 * i - 132);
        row[std::size_t(i)].row = 30;
    }
    handX = row[2].col;
    handY = 30;
    EXPECT_EQ(MoveCardCursor(row, kShuffleCards, 2, kKeyUp, handX, handY), 2);
    EXPECT_EQ(MoveCardCursor(row, kShuffleCards, 2, kKeyDown, handX, handY), 2);
    EXPECT_EQ(MoveCardCursor(row, kShuffleCards, 0, kKeyLeft, handX, handY), 4);
    EXPECT_EQ(handX, row[4].col);
}

} // namespace CasinoRulesTestLocal

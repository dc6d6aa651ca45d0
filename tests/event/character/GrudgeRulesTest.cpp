// The Cowardly Grudge's rules worked out by hand: the targets' placing pass by pass, a computer
// player's presses, hits and misses with the buttons' priority, the level handed on, every curse
// level with its N (Next) and R (Rand) draws, the revenge's resets, the blame and the gift. The
// draws come from scripted lists so that each one is seen, and counted, in its place.
#include "event/character/TravellerFixture.h"

#include "event/character/GrudgeRules.h"
#include "foundation/records/PlayerParam.h"
#include "support/RandomDraws.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace GrudgeRulesTestLocal {

using Event::GrudgeChange;
using Event::GrudgePress;

class GrudgeEvent : public TravellerRules {};

// Draw lists for Rand and Next; a draw past the list's end fails the test.
struct Script {
    std::deque<std::uint32_t> rand, next;
    int randUsed = 0, nextUsed = 0;

    Event::GrudgeDraws Draws() {
        return {[this] { return Take(rand, randUsed, "Rand"); },
                [this] { return Take(next, nextUsed, "Next"); }};
    }

private:
    static std::uint32_t Take(std::deque<std::uint32_t>& list, int& used, const char* what) {
        if (list.empty()) {
            ADD_FAILURE() << "one " << what << " draw too many";
            return 0;
        }
        const std::uint32_t value = list.front();
        list.pop_front();
        ++used;
        return value;
    }
};

Event::GrudgeRow Row(std::initializer_list<std::int16_t> first) {
    Event::GrudgeRow row{};
    std::size_t i = 0;
    for (std::int16_t kind : first)
        row[i++] = kind;
    return row;
}

TEST_F(GrudgeEvent, GrudgeTargetsArePlacedPassByPassUntilTheWantedNumber) {
    struct Case {
        const char* name;
        int choice;
        std::vector<std::uint32_t> draws;
        Event::GrudgeRow row;
        int drawsUsed;
    };
    // Light ribbing tries a cell on a draw divisible by 3: the first pass places one target in cell
    // 5 only; the second pass skips it without a draw and stops at the fourth target, in cell 2.
    std::vector<std::uint32_t> twoPasses(5, 1);
    twoPasses.insert(twoPasses.end(), {3, 6}); // cell 5: tried, kind 6 % 5 = 1
    twoPasses.insert(twoPasses.end(), 10, 1);
    twoPasses.insert(twoPasses.end(), {0, 2, 3, 8, 6, 4}); // cells 0-2: kinds 2, 3, 4
    // Moderate teasing: divisible by 2; a kind of 0 leaves the cell empty and counts nothing.
    const std::vector<std::uint32_t> teasing{2,  7,  1,  4, 10, 6, 3, 3,  8, 9, 0,  6, 5,
                                             10, 12, 12, 5, 14, 8, 7, 16, 4, 9, 18, 1};
    // Serious torment tries every cell: the first is given kind 0 and filled on the next pass.
    std::vector<std::uint32_t> torment{7, 5};
    for (int cell = 1; cell < 16; ++cell)
        torment.insert(torment.end(), {9, std::uint32_t(cell % 4 + 1)});
    torment.insert(torment.end(), {11, 14});
    const std::vector<Case> cases{
        {"light ribbing over two passes", 0, twoPasses, Row({2, 3, 4, 0, 0, 1}), 23},
        {"moderate teasing", 1, teasing, Row({2, 0, 0, 3, 0, 4, 1, 0, 2, 0, 3, 0, 4, 0, 1, 0}), 25},
        {"serious torment fills the row", 2, torment, Row({4, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}),
         34},
    };
    for (const Case& c : cases) {
        Script script{{c.draws.begin(), c.draws.end()}, {}};
        Event::GrudgeRow row{};
        EXPECT_EQ(Event::PlaceGrudgeTargets(row, c.choice, script.Draws()), Event::GrudgeWanted(c.choice))
            << c.name;
        EXPECT_EQ(row, c.row) << c.name;
        EXPECT_EQ(script.randUsed, c.drawsUsed) << c.name;
        EXPECT_TRUE(script.rand.empty()) << c.name;
    }
    EXPECT_EQ(Event::GrudgeWanted(0), 4);
    EXPECT_EQ(Event::GrudgeWanted(1), 8);
    EXPECT_EQ(Event::GrudgeWanted(2), 16);
}

TEST_F(GrudgeEvent, GrudgeComputerPressesItsRightButtonOnADrawDivisibleByFiveLessCom) {
    struct Case {
        int com, kind;
        std::uint32_t previous;
        std::vector<std::uint32_t> draws;
        std::uint32_t buttons;
    };
    const std::vector<Case> cases{
        {1, 2, 0, {8}, 32},     // 8 % 4 = 0: the cell's own button
        {1, 2, 0, {9, 6}, 64},  // 9 % 4 ≠ 0: 1 << (4 + 6 % 4)
        {1, 1, 0, {5, 4}, 16},  // a random button may still be the right one
        {2, 4, 0, {6}, 128},    // 6 % 3 = 0
        {2, 3, 0, {7, 1}, 32},  // 7 % 3 ≠ 0
        {3, 1, 0, {4}, 16},     // 4 % 2 = 0
        {3, 1, 0, {3, 7}, 128}, // 3 % 2 ≠ 0: 1 << (4 + 3)
        {1, 0, 64, {12}, 64},   // an empty cell keeps the last word
        {1, 0, 0, {12}, 0},     // ...which may be nothing
        {1, 0, 16, {1, 1}, 32}, // a random button on an empty cell
    };
    for (const Case& c : cases) {
        Script script{{c.draws.begin(), c.draws.end()}, {}};
        EXPECT_EQ(Event::GrudgeCpuButtons(c.com, c.kind, c.previous, script.Draws()), c.buttons)
            << "com " << c.com << ", kind " << c.kind << ", first draw " << c.draws[0];
        EXPECT_EQ(script.randUsed, int(c.draws.size())) << "com " << c.com << ", first draw " << c.draws[0];
    }
}

TEST_F(GrudgeEvent, GrudgePressHitsOnlyItsTargetAndTheFirstButtonInOrder64_32_128_16Counts) {
    struct Case {
        std::uint32_t buttons;
        int kind;
        GrudgePress press;
    };
    const std::vector<Case> cases{
        {16, 1, GrudgePress::Hit},
        {32, 2, GrudgePress::Hit},
        {64, 3, GrudgePress::Hit},
        {128, 4, GrudgePress::Hit},
        {64, 1, GrudgePress::Miss},
        {16, 4, GrudgePress::Miss},
        {16, 0, GrudgePress::Miss},
        {64 | 16, 1, GrudgePress::Miss},
        {64 | 16, 3, GrudgePress::Hit},
        {32 | 128, 4, GrudgePress::Miss},
        {128 | 16, 4, GrudgePress::Hit},
        {128 | 16, 1, GrudgePress::Miss},
        {0, 2, GrudgePress::None},
        {0, 0, GrudgePress::None},
        {0x1 | 0x8 | 0x100, 1, GrudgePress::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::GrudgeTestPress(c.buttons, c.kind), c.press)
            << "buttons " << c.buttons << ", kind " << c.kind;
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(Event::GrudgeTestPress(Event::GrudgeButtonOf(kind), kind), GrudgePress::Hit) << kind;
    EXPECT_EQ(Event::GrudgeButtonOf(0), 0u);
    EXPECT_EQ(Event::GrudgeButtonOf(-1), 0u);
}

TEST_F(GrudgeEvent, GrudgeLevelGrowsWithTheChoiceAndTheHitsAndOnlyAHigherOneReplacesThePending) {
    struct Case {
        int hits, choice, level;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 1},
                                           {4, 0, 4},
                                           {1, 1, 5},
                                           {3, 1, 6},
                                           {8, 1, 9},
                                           {3, 2, 10},
                                           {4, 2, 11},
                                           {15, 2, 13},
                                           {16, 2, 14}})
        EXPECT_EQ(Event::GrudgeLevel(c.hits, c.choice), c.level) << c.hits << " hits, choice " << c.choice;

    GameWork::PlayerParam blamed;
    blamed.grudgeLv = 7;
    Event::RaiseGrudgeLevel(blamed, 5);
    EXPECT_EQ(blamed.grudgeLv, 7);
    Event::RaiseGrudgeLevel(blamed, 7);
    EXPECT_EQ(blamed.grudgeLv, 7);
    Event::RaiseGrudgeLevel(blamed, 12);
    EXPECT_EQ(blamed.grudgeLv, 12);
}

TEST_F(GrudgeEvent, GrudgeBlameListsEveryOtherPlayerAndEachTypeSaysItsOwnLine) {
    EXPECT_EQ(Event::GrudgeBlameList(1, 4), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Event::GrudgeBlameList(0, 2), (std::vector<int>{1}));
    EXPECT_TRUE(Event::GrudgeBlameList(0, 1).empty());
    for (int type = 0; type < 8; ++type)
        EXPECT_EQ(Event::GrudgeBlameLine(type), 1934 + type);
    EXPECT_EQ(Event::GrudgeBlameLine(8), 1934) << "the devil speaks the first line";

    // The computer's presets: one Rand each; with one row to choose from it still draws.
    Script script{{7, 5, 9}, {}};
    EXPECT_EQ(Event::GrudgeCpuBullying(script.Draws()), 3);
    EXPECT_EQ(Event::GrudgeCpuBlameRow(3, script.Draws()), 2);
    EXPECT_EQ(Event::GrudgeCpuBlameRow(1, script.Draws()), 0);
    EXPECT_EQ(script.randUsed, 3);
}

// The draws of the curse table: N values 10, 11, 13 (mod 3: 1, 2, 1), R values 22, 23 (mod 3: 1,
// 2; mod 4: 2, 3).
TEST_F(GrudgeEvent, GrudgeCurseOfEachLevelSetsItsSlotsInOrderWithItsOwnDraws) {
    struct Case {
        int level;
        std::vector<std::pair<int, int>> slots; // (slot, value); all others stay 0
        std::vector<TextID> lines;
        int nDraws, rDraws;
    };
    const std::vector<Case> cases{
        {1, {{2, 6}}, {1922}, 1, 0},
        {2, {{13, 5}}, {1928}, 1, 0},
        {3, {{13, 5}, {19, 6}}, {1928, 1927}, 2, 0},
        {4, {{24, 4}}, {1946}, 1, 0},
        {5, {{13, 5}, {19, 6}, {12, 5}}, {1928, 1927, 1926}, 3, 0},
        {6, {{6, 1}, {7, 5}}, {1953, 1949}, 0, 1},
        {7, {{22, 5}}, {1925}, 0, 1},
        {8, {{5, 1}, {6, 1}, {7, 5}}, {1924, 1953, 1949}, 0, 1},
        {9, {{5, 1}, {6, 1}, {7, 5}, {12, 6}}, {1924, 1953, 1949, 1926}, 0, 2},
        {10, {{3, 5}, {8, 1}}, {1954, 1947}, 0, 1},
        {11, {{7, 5}, {8, 1}}, {1949, 1947}, 0, 1},
        {12, {{1, 4}, {8, 1}}, {1950, 1947}, 0, 1},
        {13, {{22, 5}, {8, 1}}, {1925, 1947}, 0, 1},
        {14, {{5, 1}, {6, 1}, {7, 5}, {22, 6}, {8, 1}}, {1924, 1953, 1949, 1925, 1947}, 0, 2},
        {0, {}, {}, 0, 0},
        {15, {}, {}, 0, 0},
        {-1, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        Script script{{22, 23}, {10, 11, 13}};
        std::array<int, 32> status{};
        std::vector<TextID> lines;
        for (const GrudgeChange change : Event::GrudgeCurse(c.level))
            if (const TextID line = Event::ApplyGrudgeChange(change, status, script.Draws()))
                lines.push_back(line);
        std::array<int, 32> expected{};
        for (const auto& [slot, value] : c.slots)
            expected[std::size_t(slot)] = value;
        EXPECT_EQ(status, expected) << "level " << c.level;
        EXPECT_EQ(lines, c.lines) << "level " << c.level;
        EXPECT_EQ(script.nextUsed, c.nDraws) << "level " << c.level;
        EXPECT_EQ(script.randUsed, c.rDraws) << "level " << c.level;
    }
}

TEST_F(GrudgeEvent, GrudgeNeverWeakensAStrongerCurseOrPossessionAndSaysNothingOfThem) {
    struct Case {
        int level;
        int curse, possession; // slots 5 and 6 before
        std::vector<TextID> lines;
    };
    const std::vector<Case> cases{
        {8, 2, 0, {1953, 1949}},        {8, 0, 2, {1924, 1949}}, {9, 2, 2, {1949, 1926}},
        {14, 2, 2, {1949, 1925, 1947}}, {6, 1, 1, {1953, 1949}}, // the weaker kind is simply set again
    };
    for (const Case& c : cases) {
        Script script{{22, 23}, {}};
        std::array<int, 32> status{};
        status[5] = c.curse;
        status[6] = c.possession;
        std::vector<TextID> lines;
        for (const GrudgeChange change : Event::GrudgeCurse(c.level))
            if (const TextID line = Event::ApplyGrudgeChange(change, status, script.Draws()))
                lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << "level " << c.level;
        EXPECT_EQ(status[5], c.curse == 2 ? 2 : (c.level == 6 ? c.curse : 1)) << "level " << c.level;
        EXPECT_EQ(status[6], c.possession == 2 ? 2 : 1) << "level " << c.level;
        // The draws of the other changes are made all the same.
        EXPECT_EQ(script.randUsed, c.level == 9 || c.level == 14 ? 2 : 1) << "level " << c.level;
    }
}

TEST_F(GrudgeEvent, GrudgeRevengeClearsThePendingLevelAndRaisesTheGrudgeByTen) {
    GameWork::PlayerParam player;
    player.grudgeLv = 9;
    player.grudge = 5;
    player.max_grudge = 40;
    Event::SettleGrudgeRevenge(player);
    EXPECT_EQ(player.grudgeLv, 0);
    EXPECT_EQ(player.grudge, 15u);
    EXPECT_EQ(player.max_grudge, 40u);
}

TEST_F(GrudgeEvent, GrudgeGiftIsAnItemOnAnOddDrawAndAFieldMagicOnAnEvenOneFromItsColumn) {
    EXPECT_TRUE(Event::GrudgeGivesGift(4));
    EXPECT_FALSE(Event::GrudgeGivesGift(7));
    struct Case {
        std::uint32_t kindDraw, rowDraw;
        Event::GrudgeGift gift;
    };
    const std::vector<Case> cases{
        {1, 0, {false, 20}}, {3, 5, {false, 24}}, {5, 10, {false, 41}}, {7, 7, {false, 43}},
        {0, 4, {true, 14}},  {2, 1, {true, 24}},  {4, 6, {true, 26}},   {6, 3, {true, 41}},
    };
    for (const Case& c : cases) {
        Script script{{c.kindDraw, c.rowDraw}, {}};
        EXPECT_EQ(Event::DrawGrudgeGift(script.Draws()), c.gift) << c.kindDraw << ", " << c.rowDraw;
        EXPECT_EQ(script.randUsed, 2);
    }
}

// The game's draw source: Rand is CRandom::Rand and Next is CRandom::Next(0x7FFFFFFF), one
// generator call each.
TEST_F(GrudgeEvent, GrudgeGameDrawsAreOneGeneratorCallEach) {
    const CRandom::State start{4242, 8};
    CRandom::GetInstance()->SetState(start);
    const Event::GrudgeDraws draws = Event::GameGrudgeDraws();
    const std::uint32_t rand = draws.rand();
    const std::uint32_t next = draws.next();
    CRandom probe(0);
    probe.SetState(start);
    EXPECT_EQ(rand, TestSupport::DrawsFrom(start, 1)[0]);
    probe.Step();
    EXPECT_EQ(next, probe.Next(0x7FFFFFFFu));
    EXPECT_EQ(TestSupport::Random().counter, start.counter + 2);
}

} // namespace GrudgeRulesTestLocal

#include "game/rules/TurnMenuRules.h"

#include "RulesFixture.h"

namespace TurnMenuRulesTestLocal {

using Game::CommandMenu;
using Game::TurnCommand;
using Game::UsePoints;
using TurnMenuRules = RulesTest::GameFixture;

TEST_F(TurnMenuRules, UsePointsByCharacterType) {
    const UsePoints expected[] = {{2, 2}, {1, 1}, {1, 3}, {3, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
    for (int type = 0; type < 9; ++type)
        EXPECT_EQ(Game::StartUsePoints(type), expected[type]) << type;
}

// What each type can use in one turn, holding plenty of both: a sequence of uses (i item, m magic)
// and whether the Use row is still shown after it.
TEST_F(TurnMenuRules, UsesPerTurnAndTheUseRow) {
    struct Case {
        int type;
        const char* uses;
        UsePoints after;
        bool rowShown, itemOpens, magicOpens;
    };
    const Case cases[] = {
        {0, "i", {0, 1}, true, false, true}, // one item, then one magic still
        {0, "m", {1, 0}, true, true, false}, // one magic, then one item still
        {0, "im", {-1, -1}, false, false, false},
        {2, "i", {-1, 2}, false, false, true}, // one item ends the Use row
        {2, "m", {0, 1}, true, false, true},   // a second magic
        {2, "mm", {-1, -1}, false, false, false},
        {3, "i", {1, 0}, true, true, false}, // a second item
        {3, "ii", {-1, -1}, false, false, false},
        {3, "m", {2, -1}, false, true, false}, // one magic ends the Use row
        {1, "i", {-1, 0}, false, false, false},
        {5, "m", {0, -1}, false, false, false},
    };
    for (const Case& c : cases) {
        UsePoints points = Game::StartUsePoints(c.type);
        for (const char* u = c.uses; *u; ++u)
            Game::SpendUse(points, *u == 'm', 5, 5);
        EXPECT_EQ(points, c.after) << c.type << " " << c.uses;
        EXPECT_EQ(Game::UseRowShown(points, 5, 5), c.rowShown) << c.type << " " << c.uses;
        EXPECT_EQ(Game::ItemListOpens(points, 5), c.itemOpens) << c.type << " " << c.uses;
        EXPECT_EQ(Game::MagicListOpens(points, 5), c.magicOpens) << c.type << " " << c.uses;
    }
}

TEST_F(TurnMenuRules, AnEmptiedPocketTakesTwoMorePointsWhileAboveZero) {
    // Type 0 uses its last item: items 2 - 2 = 0 (not above 0, kept), magic 2 - 1 = 1.
    UsePoints points{2, 2};
    Game::SpendUse(points, false, 0, 3);
    EXPECT_EQ(points, (UsePoints{0, 1}));
    // Type 3 uses its last magic while holding no items: items 3 - 1 = 2, then - 2 = 0; magic -1.
    points = {3, 1};
    Game::SpendUse(points, true, 0, 0);
    EXPECT_EQ(points, (UsePoints{0, -1}));
    // Type 2 uses its only item: magic 3 - 1 = 2 stays, items drop to -1 by the use alone.
    points = {1, 3};
    Game::SpendUse(points, false, 0, 4);
    EXPECT_EQ(points, (UsePoints{-1, 2}));
    // Type 2 uses magic and no magic is left: magic 3 - 2 = 1, then - 2 = -1.
    points = {1, 3};
    Game::SpendUse(points, true, 2, 0);
    EXPECT_EQ(points, (UsePoints{0, -1}));
    EXPECT_FALSE(Game::UseRowShown(points, 2, 0));
}

TEST_F(TurnMenuRules, TheUseRowNeedsGoodsAndNoNegativePoints) {
    EXPECT_FALSE(Game::UseRowShown({2, 2}, 0, 0));
    EXPECT_TRUE(Game::UseRowShown({0, 0}, 1, 0));
    EXPECT_TRUE(Game::UseRowShown({0, 2}, 0, 1));
    EXPECT_FALSE(Game::UseRowShown({-1, 2}, 3, 3));
    EXPECT_FALSE(Game::UseRowShown({2, -1}, 3, 3));
    EXPECT_FALSE(Game::ItemListOpens({2, 2}, 0));
    EXPECT_FALSE(Game::MagicListOpens({2, 0}, 3));
}

TEST_F(TurnMenuRules, TheThreeCommandMenus) {
    struct Case {
        int type;
        UsePoints points;
        int items, magic;
        CommandMenu::Kind kind;
        TextID text, locked;
        int rows, help, height;
        TurnCommand commands[6];
    };
    using enum TurnCommand;
    const Case cases[] = {
        {0,
         {2, 2},
         1,
         0,
         CommandMenu::Kind::SixRows,
         2618,
         2619,
         6,
         12,
         336,
         {Move, Examine, Use, Data, Target, Settings}},
        {3,
         {3, 1},
         0,
         0,
         CommandMenu::Kind::FiveRows,
         2620,
         2621,
         5,
         13,
         288,
         {Move, Examine, Data, Target, Settings, Move}},
        {1,
         {-1, 0},
         4,
         4,
         CommandMenu::Kind::FiveRows,
         2620,
         2621,
         5,
         13,
         288,
         {Move, Examine, Data, Target, Settings, Move}},
        // The devil gets its menu whatever it holds.
        {8,
         {1, 1},
         0,
         0,
         CommandMenu::Kind::Devil,
         2622,
         2623,
         6,
         15,
         336,
         {Move, Examine, Events, Data, Target, Settings}},
        {8,
         {-1, -1},
         3,
         3,
         CommandMenu::Kind::Devil,
         2622,
         2623,
         6,
         15,
         336,
         {Move, Examine, Events, Data, Target, Settings}},
    };
    for (const Case& c : cases) {
        const CommandMenu menu = Game::ChooseCommandMenu(c.type, c.points, c.items, c.magic);
        EXPECT_EQ(menu.kind, c.kind) << c.type;
        EXPECT_EQ(menu.text, c.text) << c.type;
        EXPECT_EQ(menu.lockedText, c.locked) << c.type;
        EXPECT_EQ(menu.rows, c.rows) << c.type;
        EXPECT_EQ(menu.helpMode, c.help) << c.type;
        EXPECT_EQ(menu.height, c.height) << c.type;
        EXPECT_EQ(menu.SettingsRow(), c.rows - 1) << c.type;
        EXPECT_EQ(Game::CommandOfRow(menu, menu.DataRow()), Data) << c.type;
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(Game::CommandOfRow(menu, row), c.commands[row]) << c.type << " row " << row;
    }
    const TextID help[] = {2929, 2930, 2931, 2932, 2933, 2934, 2935};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Game::CommandHelpText(TurnCommand(i)), help[i]);
}

TEST_F(TurnMenuRules, WheelsFromStatusesTenAndTwentyFive) {
    struct Case {
        int status10, status25;
        std::uint32_t rand;
        int wheels;
        int draws;
    };
    // A draw of Rand r gives Next(0x7FFFFFFF) = r; 2 + r mod 4 wheels.
    const Case cases[] = {
        {0, 0, 0, 1, 0},
        {3, 0, 0, 2, 1},
        {3, 0, 1, 3, 1},
        {1, 0, 6, 4, 1},
        {2, 0, 7, 5, 1},
        {0, 1, 0, 5, 0},
        {0, 4, 0, 2, 0},
        // Both: the draw is made, status 25 decides.
        {3, 2, 3, 4, 1},
    };
    for (const Case& c : cases) {
        std::array<int, 32> status{};
        status[10] = c.status10;
        status[25] = c.status25;
        NextRandIs(c.rand);
        EXPECT_EQ(Game::WheelCount(1, status, *state->random), c.wheels) << c.status10 << "/" << c.status25;
        EXPECT_EQ(Draws(), c.draws) << c.status10 << "/" << c.status25;
    }
}

TEST_F(TurnMenuRules, MoveLimitParalysisWinsOverFootsore) {
    std::array<int, 32> status{};
    EXPECT_EQ(Game::MoveLimitOf(status), 0);
    status[3] = 2;
    EXPECT_EQ(Game::MoveLimitOf(status), 3);
    status[24] = 1;
    EXPECT_EQ(Game::MoveLimitOf(status), 24);
    status[3] = 0;
    EXPECT_EQ(Game::MoveLimitOf(status), 24);
}

TEST_F(TurnMenuRules, UsePagesByLanguageAndCount) {
    using P = Game::UsePage;
    EXPECT_EQ(Game::UsePageLayout(1, 5, 2), (std::array<P, 4>{{{1, 3}, {13, 2}, {1, 1}, {13, 1}}}));
    EXPECT_EQ(Game::UsePageLayout(0, 1, 0), (std::array<P, 4>{{{1, 1}, {13, 0}, {1, 0}, {13, 0}}}));
    EXPECT_EQ(Game::UsePageLayout(2, 4, 3)[1], (P{14, 2}));
    EXPECT_EQ(Game::UsePageLayout(3, 4, 3)[3], (P{15, 1}));
    EXPECT_EQ(Game::UsePageLayout(4, 16, 16)[1], (P{20, 8}));
    EXPECT_EQ(Game::UseListEntry(1, 2), 5);
}

} // namespace TurnMenuRulesTestLocal

#include "game/rules/HudLooks.h"

#include "foundation/records/PlayerParam.h"

#include <gtest/gtest.h>

namespace HudLooksTestLocal {

using namespace Game;

TEST(HudLooks, MoneyAndStatColoursWithTheirOutline) {
    struct Case {
        int value;
        int colour;
        bool outlined;
    };
    // Money: a debt is marked, nothing else.
    for (const Case& c : {Case{-1, 1, false}, Case{-999999999, 1, false}, Case{0, 16, true},
                          Case{1, 16, true}, Case{999999999, 16, true}}) {
        EXPECT_EQ(HudMoneyColour(c.value), c.colour) << c.value;
        EXPECT_EQ(HudOutlined(HudMoneyColour(c.value)), c.outlined) << c.value;
    }
    // A stat by its change: raised, lowered, unchanged.
    for (const Case& c :
         {Case{5, 2, false}, Case{1, 2, false}, Case{-1, 1, false}, Case{-40, 1, false}, Case{0, 16, true}}) {
        EXPECT_EQ(HudStatColour(c.value), c.colour) << c.value;
        EXPECT_EQ(HudOutlined(HudStatColour(c.value)), c.outlined) << c.value;
    }
}

TEST(HudLooks, PlayerIconByTypeWantedAndPalette) {
    struct Case {
        unsigned type;
        bool wanted;
        int palette;
        int glyph;
    };
    const Case cases[] = {
        {3, false, 0, 3},   {0, false, 0, 0},   {7, false, 0, 7},   {3, true, 0, 163},
        {0, true, 0, 160},  {3, true, 2, 163}, // wanted goes before the palette
        {3, false, 2, 187}, {0, false, 1, 176}, {7, false, 3, 199}, {3, false, -1, 3}, // no palette below 1
        {8, false, 0, 8},   {8, true, 2, 8},    {9, true, 1, 9}, // the devil and later types: own glyph
    };
    for (const Case& c : cases)
        EXPECT_EQ(HudPlayerIcon(c.type, c.wanted, c.palette), c.glyph)
            << "type " << c.type << " wanted " << c.wanted << " palette " << c.palette;

    // From the records: status word 14 and the palette index.
    GameWork::PlayerParam pp;
    pp.p.type = 3;
    pp.paletteIndex = 2;
    EXPECT_EQ(HudPlayerIcon(pp), 187);
    pp.p.status[14] = 3;
    EXPECT_EQ(HudPlayerIcon(pp), 163);
    pp.p.status[14] = 0;
    pp.p.status[13] = 1; // another status changes nothing
    EXPECT_EQ(HudPlayerIcon(pp), 187);
}

TEST(HudLooks, WeekdaysAndSeasons) {
    struct Day {
        int day;
        int text;
        int colour;
    };
    // Monday to Sunday with their short names; Sunday is marked. A day outside the week counts on.
    const Day days[] = {{0, 2654, 16}, {1, 2658, 16}, {2, 2659, 16}, {3, 2657, 16}, {4, 2653, 16},
                        {5, 2655, 16}, {6, 2656, 1},  {7, 2654, 16}, {13, 2656, 1}, {-1, 2656, 1}};
    for (const Day& d : days) {
        EXPECT_EQ(HudWeekdayText(d.day), d.text) << d.day;
        EXPECT_EQ(HudWeekdayColour(d.day), d.colour) << d.day;
        EXPECT_EQ(HudOutlined(HudWeekdayColour(d.day)), d.colour == 16) << d.day;
    }
    for (int season = 0; season < 4; ++season)
        EXPECT_EQ(HudSeasonIcon(season), 57 + season);
}

} // namespace HudLooksTestLocal

// The arithmetic of the drought, the tornado, the autumn festival and the sports day, worked out by
// hand: which villages are emptied, the festival's bonus, who may run, and the race's goods, count
// and the order of its rules text's arguments.
#include "event/world/WorldEventRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace StormFestivalRaceOutcomesTestLocal {

constexpr int kNoTreasure = -1;

struct Village {
    unsigned owner;
    unsigned continent;
    unsigned lv = 0;
};

std::vector<GameWork::VILLAGE> Villages(const std::vector<Village>& rows) {
    std::vector<GameWork::VILLAGE> out(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out[i].owner = rows[i].owner;
        out[i].continent = rows[i].continent;
        out[i].lv = rows[i].lv;
        out[i].total = 1000 + static_cast<int>(i);
        out[i].trs = static_cast<int>(i) + 3;
    }
    return out;
}

// Which villages lost their stored income and treasure (both or neither).
std::string Emptied(const std::vector<GameWork::VILLAGE>& villages) {
    std::string out;
    for (std::size_t i = 0; i < villages.size(); ++i) {
        const bool total = villages[i].total == 0, trs = villages[i].trs == kNoTreasure;
        out += total && trs ? 'x' : !total && !trs ? '.' : '?';
    }
    return out;
}

TEST(WorldEventOutcomes, TheDroughtEmptiesOnlyVillagesThatAPlayerOwns) {
    // Three players: owners 0-2 are players; 3 (no fourth player), 4 (nobody) and -1 are not.
    auto villages = Villages({{0, 0}, {2, 5}, {3, 0}, {4, 1}, {0xFFFFFFFFu, 2}, {1, 8}});
    EXPECT_EQ(Event::DroughtWipe(villages, 3), 3);
    EXPECT_EQ(Emptied(villages), "xx...x");
    EXPECT_EQ(villages[2].total, 1002) << "an owner 3 with three players is nobody";
    EXPECT_EQ(villages[3].trs, 6);
}

TEST(WorldEventOutcomes, TheTornadoEmptiesOneContinentWhoeverOwnsItsVillages) {
    struct Case {
        const char* name;
        int continentSel;
        const char* emptied;
    };
    const std::vector<Case> cases{
        {"continent 2, owned and unowned", 2, "..x.xx"},
        {"continent 0", 0, "x..x.."},
        // Before any area is open the chooser leaves every continent (-1): the first one is struck.
        {"every continent read as the first", -1, "x..x.."},
    };
    for (const Case& c : cases) {
        auto villages = Villages({{0, 0}, {1, 1}, {4, 2}, {4, 0}, {1, 2}, {0xFFFFFFFFu, 2}});
        Event::TornadoWipe(villages, c.continentSel);
        EXPECT_EQ(Emptied(villages), c.emptied) << c.name;
    }
}

TEST(WorldEventOutcomes, TheFestivalPaysByLevelAndWeekToEachOwner) {
    // Week 8: player 0 has two villages and a city: 2 x 8,000 + 24,000; player 2 a town: 12,000;
    // player 1 and player 3 (not playing) nothing; nobody's and -1's villages pay nobody.
    const auto villages =
        Villages({{0, 0, 0}, {0, 3, 0}, {0, 1, 2}, {2, 4, 1}, {4, 0, 2}, {0xFFFFFFFFu, 0, 1}, {3, 0, 2}});
    EXPECT_EQ(Event::FestivalBonus(villages, 3, 8), (std::array<std::int64_t, 4>{40000, 0, 12000, 0}));
    // Week 1 with four players: the fourth player's city counts.
    EXPECT_EQ(Event::FestivalBonus(villages, 4, 1), (std::array<std::int64_t, 4>{5000, 0, 1500, 3000}));
}

TEST(WorldEventOutcomes, ASportsDayRunnerIsAliveFreeUnwantedAndNotTheDevil) {
    struct Case {
        const char* name;
        int hp;
        int ufo;
        int wanted;
        unsigned flg;
        bool runs;
    };
    const std::vector<Case> cases{
        {"a player in shape", 30, 0, 0, 0, true},
        {"other flags do not matter", 1, 0, 0, 0x3 | 0x8, true},
        {"dead", 0, 0, 0, 0, false},
        {"carried off by the UFO", 30, 1, 0, 0, false},
        {"wanted", 30, 0, 1, 0, false},
        {"the devil", 30, 0, 0, 0x4, false},
    };
    for (const Case& c : cases) {
        GameWork::PlayerParam player;
        player.p.hp = c.hp;
        player.ufo = c.ufo;
        player.p.status[14] = c.wanted;
        player.flg = c.flg;
        EXPECT_EQ(Event::SportsDayEligible(player), c.runs) << c.name;
    }
}

TEST(WorldEventOutcomes, TheShoppingRaceTakesItsGoodsAndCountFromItsDraws) {
    // Draws: odd picks an item, even a field magic, each list by the next draw modulo 8.
    struct Case {
        std::uint32_t parity, row;
        int goods;
        TextID name;
    };
    const std::vector<Case> cases{
        {1, 0, 4, 3140},    {7, 9, 13, 3149},  {3, 2, 1, 3137},   {5, 11, 22, 3158},
        {1, 4, 29, 3165},   {1, 13, 30, 3166}, {9, 6, 32, 3168},  {1, 15, 27, 3163},
        {0, 0, 257, 3342},  {2, 1, 294, 3379}, {4, 2, 259, 3344}, {6, 3, 273, 3358},
        {0, 12, 274, 3359}, {8, 5, 272, 3357}, {0, 6, 276, 3361}, {0xFFFFFFFEu, 7, 268, 3353},
    };
    for (const Case& c : cases) {
        const int goods = Event::SportsGoods(c.parity, c.row);
        EXPECT_EQ(goods, c.goods) << c.parity << ", " << c.row;
        EXPECT_EQ(Event::SportsGoodsName(goods), c.name) << goods;
    }
    EXPECT_EQ(Event::SportsGoodsCount(0), 2);
    EXPECT_EQ(Event::SportsGoodsCount(4), 3);
    EXPECT_EQ(Event::SportsGoodsCount(5), 4);
    EXPECT_EQ(Event::SportsGoodsCount(0xFFFFFFFFu), 2);
    EXPECT_EQ(Event::SportsRaceKind(6), Event::kShoppingRace);
    EXPECT_EQ(Event::SportsRaceKind(0x80000001u), Event::kFootrace);
    EXPECT_EQ(Event::SportsRaceName(Event::kShoppingRace), 2255);
    EXPECT_EQ(Event::SportsRaceName(Event::kFootrace), 2256);
}

TEST(WorldEventOutcomes, TraditionalChineseNamesTheCountBeforeTheGoods) {
    for (const int language : {0, 1, 2, 4})
        EXPECT_EQ(Event::SportsRulesArgOrder(language), (std::array<int, 3>{0, 1, 2})) << language;
    EXPECT_EQ(Event::SportsRulesArgOrder(3), (std::array<int, 3>{0, 2, 1}));
}

} // namespace StormFestivalRaceOutcomesTestLocal

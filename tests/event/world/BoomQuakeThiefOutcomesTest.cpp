// What the weekly world events 34-41 do to the villages and the purses, worked out by hand: the
// U-turn boom's picks and moves, depopulation and the earthquake, the fire's and the epidemic's
// donations, the phantom thief's share, and the continent the first area's events strike.
#include "event/world/WorldEventRules.h"

#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "gamework/rules/VillageBaseTable.h"
#include "event/world/WorldVillages.h"
#include "support/BoardRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace BoomQuakeThiefOutcomesTestLocal {

using GameWork::VILLAGE;

constexpr unsigned kNobody = TestSupport::kNoOwner;

// A world of four players whose villages are cleared (TestSupport::ClearVillages).
class World {
public:
    World() : m_scope(TestSupport::BoardRecord().Computer().Computer().Computer().Computer()) {
        TestSupport::ClearVillages();
    }
    static VILLAGE& Set(int index, unsigned continent, unsigned lv, unsigned owner, int total = 0, int trs = -1) {
        return TestSupport::SetVillage(index, continent, lv, owner, total, trs);
    }
    static Event::VillageSpan Villages() { return GameWork::World().villages; }

private:
    TestSupport::BoardRecord::Scope m_scope;
};

// Draws handed out from a list; counts what was taken (past the list: 1, never a pick).
struct ListedDraws {
    std::vector<std::uint32_t> values;
    std::size_t taken = 0;
    Event::DrawFunction Function() {
        return [this] { return taken < values.size() ? values[taken++] : (++taken, 1u); };
    }
};

TEST(WorldEventOutcomes, TheUTurnDrawsForEachOwnedVillageOfTheContinentUntilItHasAPair) {
    // Continent 1: player 0's city 3, player 1's town 5, player 2's village 10, player 0's village
    // 50. Elsewhere player 3's village 12 (continent 2) and nobody's village 20 draw nothing.
    struct Case {
        const char* name;
        std::vector<std::uint32_t> draws;
        int city;
        int village;
        std::size_t taken;
    };
    const std::vector<Case> cases{
        {"first draws pick the city, pass the town, pick the village; the scan stops there", {0, 0, 0}, 3, 10, 3},
        {"a draw counts by its remainder of 8", {8, 3, 24}, 3, 10, 3},
        {"after village 53 the scan starts again at 0 and keeps its picks", {5, 5, 5, 0, 0}, 3, 50, 5},
        {"a second village drawing 0 is not taken; the city still is", {1, 1, 0, 0, 0}, 3, 10, 5},
    };
    for (const Case& c : cases) {
        World world;
        World::Set(3, 1, 2, 0);
        World::Set(5, 1, 1, 1);
        World::Set(10, 1, 0, 2);
        World::Set(12, 2, 0, 3);
        World::Set(20, 1, 0, kNobody);
        World::Set(50, 1, 0, 0);
        ListedDraws draws{c.draws};
        const Event::UTurnPair pair = Event::PickUTurnPair(World::Villages(), 1, 4, draws.Function());
        EXPECT_EQ(pair.city, c.city) << c.name;
        EXPECT_EQ(pair.village, c.village) << c.name;
        EXPECT_EQ(draws.taken, c.taken) << c.name;
    }
}

TEST(WorldEventOutcomes, TheUTurnScanEndsAfterAWholeRoundWithNothingToPick) {
    // The chooser counted a city that is not there (other players' records, or continent -1 read
    // as 0): the village is picked, then the town and the picked village draw once more each in a
    // round of 54 villages that holds no city, and the scan gives up.
    World world;
    World::Set(5, 0, 1, 1);
    World::Set(10, 0, 0, 2);
    ListedDraws draws{{1, 0}};
    const Event::UTurnPair pair = Event::PickUTurnPair(World::Villages(), 0, 4, draws.Function());
    EXPECT_EQ(pair.city, -1);
    EXPECT_EQ(pair.village, 10);
    EXPECT_EQ(draws.taken, 4u);
    // A player count of 2 makes players 2 and 3 nobody: no candidate at all, one round of draws.
    ListedDraws none{{}};
    const Event::UTurnPair nothing = Event::PickUTurnPair(World::Villages(), 0, 2, none.Function());
    EXPECT_EQ(nothing.city, -1);
    EXPECT_EQ(nothing.village, -1);
    EXPECT_EQ(none.taken, 1u) << "town 5 of player 1 drew once";
}

TEST(WorldEventOutcomes, AUTurnMoveHalvesTheCityAndResetsItsPriceAndTriplesTheVillagesPrice) {
    World world;
    VILLAGE& city = World::Set(7, 0, 2, 0);
    city.income = 301;
    city.next = 99999;
    VILLAGE& village = World::Set(9, 0, 0, 1);
    village.income = 120;
    village.next = 700;
    Event::MoveTownsfolk(city, 7, village);
    EXPECT_EQ(city.lv, 1u);
    EXPECT_EQ(city.income, 150);
    EXPECT_EQ(city.next, GameWork::VillageBaseTable[7].next * 3);
    EXPECT_EQ(village.lv, 1u);
    EXPECT_EQ(village.income, 240);
    EXPECT_EQ(village.next, 2100);
    // As many moves as owned villages or owned cities, the fewer.
    EXPECT_EQ(Event::UTurnMoves({3, 5, 1}), 1);
    EXPECT_EQ(Event::UTurnMoves({2, 0, 4}), 2);
    EXPECT_EQ(Event::UTurnMoves({0, 2, 4}), 0);
}

TEST(WorldEventOutcomes, DepopulationAndTheEarthquakeLowerOneContinentOnly) {
    // Continent 2: player 0's city 1, nobody's town 2, player 1's village 3 holding 500 and
    // treasure 7, nobody's village 4 holding 40; player 0's city 30 on continent 3.
    struct After {
        unsigned lv;
        unsigned owner;
        int total;
        int trs;
    };
    struct Case {
        const char* name;
        bool quake;
        std::vector<After> after; // villages 1, 2, 3, 4, 30
    };
    const std::vector<Case> cases{
        {"depopulation", false, {{1, 0, 0, -1}, {0, kNobody, 0, -1}, {0, 1, 500, 7}, {0, kNobody, 40, -1}, {2, 0, 0, -1}}},
        {"earthquake", true, {{1, 0, 0, -1}, {0, kNobody, 0, -1}, {0, kNobody, 500, 7}, {0, kNobody, 40, -1}, {2, 0, 0, -1}}},
    };
    const int indices[] = {1, 2, 3, 4, 30};
    for (const Case& c : cases) {
        World world;
        World::Set(1, 2, 2, 0);
        World::Set(2, 2, 1, kNobody);
        World::Set(3, 2, 0, 1, 500, 7).income = 33;
        World::Set(4, 2, 0, kNobody, 40);
        World::Set(30, 3, 2, 0);
        if (c.quake)
            Event::ShakeContinent(World::Villages(), 2, 4);
        else
            Event::DepopulateContinent(World::Villages(), 2);
        for (std::size_t k = 0; k < c.after.size(); ++k) {
            const VILLAGE& v = GameWork::World().villages[indices[k]];
            EXPECT_EQ(v.lv, c.after[k].lv) << c.name << " village " << indices[k];
            EXPECT_EQ(v.owner, c.after[k].owner) << c.name << " village " << indices[k];
            EXPECT_EQ(v.total, c.after[k].total) << c.name << " village " << indices[k];
            EXPECT_EQ(v.trs, c.after[k].trs) << c.name << " village " << indices[k];
        }
        // A city comes down to twice its base income and three times its base price, a town to the
        // base values; the abandoned village keeps its income; continent 3 keeps its own.
        EXPECT_EQ(GameWork::World().villages[1].income, GameWork::VillageBaseTable[1].income * 2) << c.name;
        EXPECT_EQ(GameWork::World().villages[1].next, GameWork::VillageBaseTable[1].next * 3) << c.name;
        EXPECT_EQ(GameWork::World().villages[2].income, GameWork::VillageBaseTable[2].income) << c.name;
        EXPECT_EQ(GameWork::World().villages[2].next, GameWork::VillageBaseTable[2].next) << c.name;
        EXPECT_EQ(GameWork::World().villages[3].income, 33) << c.name;
        EXPECT_EQ(GameWork::World().villages[30].income, 10) << c.name;
    }
}

TEST(WorldEventOutcomes, TheFireAndTheEpidemicStrikeTheirVillagesAndSumWhatEachPlayerPays) {
    World world;
    // Continent 1: player 0's village, town and city; nobody's village with 900 and treasure 4;
    // player 2's city. Continent 5: player 1's village and player 0's town.
    World::Set(0, 1, 0, 0, 100, 3);
    World::Set(1, 1, 1, 0, 200);
    World::Set(2, 1, 2, 0, 300);
    World::Set(3, 1, 0, kNobody, 900, 4);
    World::Set(4, 1, 2, 2);
    World::Set(40, 5, 0, 1, 50, 9);
    World::Set(41, 5, 1, 0, 60);

    // Week 3: 1500 + 3000 + 6000 for player 0, one city for player 2.
    const Event::PlayerAmounts fire = Event::BurnContinent(World::Villages(), 1, 4, 3);
    EXPECT_EQ(fire, (Event::PlayerAmounts{10500, 0, 6000, 0}));
    for (int v : {0, 1, 2, 3, 4}) {
        EXPECT_EQ(GameWork::World().villages[v].total, 0) << v;
        EXPECT_EQ(GameWork::World().villages[v].trs, -1) << v;
    }
    EXPECT_EQ(GameWork::World().villages[40].total, 50);
    EXPECT_EQ(GameWork::World().villages[40].trs, 9);
    EXPECT_EQ(GameWork::World().villages[3].owner, kNobody) << "struck villages keep their owners";
    EXPECT_EQ(GameWork::World().villages[2].lv, 2u) << "and their levels";

    // Week 5 worldwide: 5000 a village whatever its level; nobody's villages make nobody pay.
    const Event::PlayerAmounts plague = Event::SpreadEpidemic(World::Villages(), 4, 5);
    EXPECT_EQ(plague, (Event::PlayerAmounts{20000, 5000, 5000, 0}));
    EXPECT_EQ(GameWork::World().villages[40].total, 0);
    EXPECT_EQ(GameWork::World().villages[41].trs, -1);
}

TEST(WorldEventOutcomes, TheEpidemicOfOneVillageChargesItsOwnerOnlyWhenThatIsAPlayer) {
    struct Case {
        unsigned owner;
        int players;
        Event::PlayerAmounts amounts;
    };
    // Week 2; owners 4 (nobody), 3 with three players, and a damaged 77 pay nothing.
    const std::vector<Case> cases{
        {1, 4, {0, 2000, 0, 0}},
        {3, 4, {0, 0, 0, 2000}},
        {kNobody, 4, {}},
        {3, 3, {}},
        {77, 4, {}},
    };
    for (const Case& c : cases) {
        World world;
        VILLAGE& v = World::Set(6, 0, 1, c.owner, 750, 12);
        EXPECT_EQ(Event::StrikeOneVillage(v, c.players, 2), c.amounts) << c.owner;
        EXPECT_EQ(v.total, 0) << c.owner;
        EXPECT_EQ(v.trs, -1) << c.owner;
        EXPECT_EQ(v.owner, c.owner) << c.owner;
    }
    // The village of a square kind: village squares are 120-173.
    EXPECT_EQ(Event::VillageOfSquare(120), 0);
    EXPECT_EQ(Event::VillageOfSquare(173), 53);
    EXPECT_FALSE(Event::VillageOfSquare(119));
    EXPECT_FALSE(Event::VillageOfSquare(174));
    EXPECT_FALSE(Event::VillageOfSquare(52));
}

TEST(WorldEventOutcomes, TheThiefTakesAHalfAThirdOrAQuarterByRankAndDraw) {
    struct Case {
        std::int64_t savings;
        int rank;
        std::uint32_t d;
        std::int64_t share;
    };
    const std::vector<Case> cases{
        {100000, 1, 4, 50000}, {100000, 1, 5, 33333}, {100000, 1, 7, 33333}, {100000, 1, 8, 25000},
        {100000, 1, 9, 25000}, {100000, 2, 3, 50000}, {100000, 2, 4, 33333}, {100000, 2, 7, 25000},
        {100000, 4, 1, 50000}, {100000, 4, 2, 33333}, {100000, 4, 4, 33333}, {100000, 4, 5, 25000},
        // Small savings: a half or a third of 3 is 1, a quarter nothing; debts and nothing give
        // nothing.
        {3, 1, 0, 1}, {3, 1, 7, 1}, {3, 1, 9, 0}, {0, 1, 0, 0}, {-50, 1, 0, -25},
        // The richest may hold the most: nine digits.
        {999999999, 1, 0, 499999999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::ThiefShare(c.savings, c.rank, c.d), c.share)
            << c.savings << " at rank " << c.rank << ", draw " << c.d;
}

TEST(WorldEventOutcomes, TheFirstAreasEventsStrikeContinentZero) {
    // The chooser leaves -1 (every continent) while story is 0: the events read it as continent 0.
    EXPECT_EQ(Event::StruckContinent(-1), 0);
    EXPECT_EQ(Event::StruckContinent(0), 0);
    EXPECT_EQ(Event::StruckContinent(8), 8);
    World world;
    World::Set(0, 0, 2, 0);
    World::Set(1, 0, 0, 1);
    World::Set(2, 3, 2, 0);
    Event::DepopulateContinent(World::Villages(), Event::StruckContinent(-1));
    EXPECT_EQ(GameWork::World().villages[0].lv, 1u);
    EXPECT_EQ(GameWork::World().villages[2].lv, 2u);
    ListedDraws draws{{0, 0}};
    World::Set(0, 0, 2, 0);
    const Event::UTurnPair pair = Event::PickUTurnPair(World::Villages(), Event::StruckContinent(-1), 4, draws.Function());
    EXPECT_EQ(pair.city, 0);
    EXPECT_EQ(pair.village, 1);
}

} // namespace BoomQuakeThiefOutcomesTestLocal

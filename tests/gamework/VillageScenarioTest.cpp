// Computer players in the real game on the generated main board: with the villages of the first
// continent shared out between them, each turn's command step puts the acting computer on one of
// its own villages (0 and 2 are player 0's, 1 and 3 player 1's) or one of the other's, so that both
// visit their own and each other's villages through the real square dispatch; every visit ends and
// the turn cycle goes on.
#include "game/TurnCycleFixture.h"
#include "support/GameLanguage.h"
#include "support/InEachLanguage.h"
#include "support/ScopedValue.h"
#include "support/TextLayoutWatch.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/BoardAreas.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/VillageMakers.h"
#include "gamework/village/Village.h"

#include <string>
#include <vector>

namespace VillageScenarioTestLocal {

using TurnTest::CoPtr;

// Played in English, Japanese and Traditional Chinese, where texts the data holds in English only
// stand in for the others.
class VillageScenario : public TestSupport::CleanTextOnTheRenderer<BoardModeTest, GameWork::Village>,
                        public ::testing::WithParamInterface<int> {
protected:
    // The turn cycle opens the story's areas; the next tests of the process see them as they were.
    TestSupport::ScopedValue<std::int32_t> areas{Game::AreaIndex, Game::AreaIndex};
    TestSupport::ScopedValue<std::int32_t> villages{Game::AreaFirstVillage, Game::AreaFirstVillage};
    TestSupport::GameLanguage language{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Languages, VillageScenario,
                         ::testing::Values(TestSupport::kEnglishGame, TestSupport::kJapaneseGame,
                                           TestSupport::kTraditionalChineseGame),
                         TestSupport::LanguageName);

TEST_P(VillageScenario, ComputersVisitTheirOwnAndEachOthersVillages) {
    TurnTest::AutoSlotScope autoSlot;
    TestSupport::BoardRecord board;
    board.Computer(1).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    board.Player(0).money = board.Player(1).money = 3000;
    UseRecord(board);
    for (int v = 0; v < Game::kAreaVillageCounts[0]; ++v) {
        GameWork::VILLAGE& village = GameWork::World().villages[v];
        village.owner = unsigned(v % 2);
        village.total = 2000 * (v + 1);
    }
    // Per visit: who, whose village, and whether the visit ended.
    struct Visit {
        int visitor;
        unsigned owner;
    };
    std::vector<Visit> visits;
    int ended = 0;
    Game::Maker<CoPtr(int)>::Scope visit(
        GameWork::Makers::villageVisit, [&visits, &ended, f = GameWork::Makers::villageVisit.Get()](int v) {
            visits.push_back({GameWork::World().currentPlayer, GameWork::World().villages[v].owner});
            return CoPtr(Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(v), [&ended] { ++ended; }));
        });
    int placed = 0;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope menu(
        Game::Makers::plPlay, [&placed](GameWork::Param* p, GameWork::PlayerParam*) {
            // Villages 0, 1, 3, 2 turn by turn: whoever starts, every acting computer lands on a square
            // the other does not stand on, and each gets an own and another's village.
            static constexpr int kOrder[] = {0, 1, 3, 2};
            const int v = kOrder[placed++ % 4];
            p->cx = unsigned(Game::VillageDefaults[v].column);
            p->cy = unsigned(Game::VillageDefaults[v].row);
            Game::TurnOutcome = 0;
            return TurnTest::Ends();
        });
    const auto seen = [&visits](bool own) {
        for (const Visit& v : visits)
            if ((int(v.owner) == v.visitor) == own) return true;
        return false;
    };
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return visits.size() >= 4 && ended == int(visits.size()); }, 40000,
                               "four visits of the two computers"));
    std::string log;
    for (const Visit& v : visits)
        log += std::to_string(v.visitor) + "->" + std::to_string(v.owner) + " ";
    EXPECT_TRUE(seen(true)) << log;
    EXPECT_TRUE(seen(false)) << log;
    // Turns alternate between the two players, so each has visited.
    EXPECT_NE(visits[0].visitor, visits[1].visitor) << log;
}

} // namespace VillageScenarioTestLocal

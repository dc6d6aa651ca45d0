// A computer devil on the generated main board: a landing event that ends with the follow-up that
// makes its player the devil turns computer player 0 into the devil through the square dispatch;
// in the real game a computer devil gathers Dark Aura, uses its event menu, and at the start of the
// turn on which its time runs out it is itself again.
#include "game/TurnCycleFixture.h"
#include "support/GameLanguage.h"
#include "support/InEachLanguage.h"
#include "support/MessageRecorder.h"
#include "support/TextLayoutWatch.h"

#include "event/EventWords.h"
#include "event/base/EventWork.h"
#include "foundation/records/WorldRecord.h"
#include "game/checks/StatusCheckSteps.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameMain.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/DestinationSearch.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoMakers.h"
#include "game/standins/CoMenuStep.h"
#include "game/turn/TurnSteps.h"
#include "gamework/VillageMakers.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/rules/DevilRules.h"

#include <string>
#include <vector>

namespace DevilScenarioTestLocal {

using TestSupport::BoardRecord;
using TurnTest::CoPtr;

// The game's open areas are program-wide words; the turn cycle's set-up leaves those of its story.
class AreaRangeKept {
public:
    ~AreaRangeKept() {
        Game::AreaIndex = m_index;
        Game::AreaFirstVillage = m_first;
    }

private:
    std::int32_t m_index = Game::AreaIndex, m_first = Game::AreaFirstVillage;
};

// Each scenario plays in English, Japanese and Traditional Chinese, where texts the data holds in
// English only stand in for the others.
class DevilScenario : public TestSupport::CleanTextOnTheRenderer<BoardModeTest>,
                      public ::testing::WithParamInterface<int> {
    AreaRangeKept m_areas;
    TestSupport::GameLanguage m_language{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Languages, DevilScenario,
                         ::testing::Values(TestSupport::kEnglishGame, TestSupport::kJapaneseGame,
                                           TestSupport::kTraditionalChineseGame),
                         TestSupport::LanguageName);

// Computer player 0 stands alone on a plain square and the landing event there ends with the
// devil's follow-up: the real square dispatch makes it the devil from the square (its savings
// kept, eleven turns).
TEST_P(DevilScenario, ALandingEventEndingWithTheDevilsFollowUpMakesTheComputerTheDevil) {
    UseRecord(BoardRecord().Computer(1).Computer(1).Story(2));
    GameWork::World().currentPlayer = 0;
    GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
    devil.savings = 900;
    devil.p.map = 0;
    devil.p.cx = 30;
    devil.p.cy = 63;
    GameWork::GetPlayerParam(1).p.cx = 40;
    int events = 0;
    Game::Maker<CoPtr(int)>::Scope landing(Game::Makers::boardEvent,
                                           [&events, f = Game::Makers::boardEvent.Get()](int n) {
                                               if (n != 12) return f(n);
                                               ++events;
                                               return CoPtr(Game::GameBehaviour::MakeCo<Game::CoMenuStep>([] {
                                                   Event::Work.lastFollowUp = Event::kEventBecomeDevil;
                                               }));
                                           });
    TestSupport::MessageRecorder messages;
    auto scene = TestSupport::BoardScene::Steps({[&](TestSupport::BoardScene& s) {
        s.ReadMap(0);
        Game::LoadedBoardCells(s.GetMain()).Set(30, 63, 174);
        s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
        Game::UpdateCpuInputFlag(0);
        s.StartCo(Game::Makers::disMasu(&devil.p, &devil));
    }});
    ASSERT_NE(Enter(scene), nullptr);
    TestSupport::FrameWatchdog(&messages).RunUntil([&] { return scene->Finished(); }, 6000, "the dispatch");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(devil.p.type, GameWork::DevilRules::kDevilType);
    EXPECT_NE(devil.flg & GameWork::DevilRules::kDevilFlag, 0u);
    EXPECT_EQ(devil.devil_cnt, 11);
    EXPECT_EQ(devil.savings, 900);
}

// Computer player 0 is the devil with 30 points and eight turns left: over its turns in the real
// game it gathers Dark Aura, uses its event menu and pays for an event, and at the start of the
// turn on which its time runs out the full return makes it itself again.
TEST_P(DevilScenario, AComputerDevilUsesItsMenuAndReturnsWhenItsTimeRunsOut) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer(1).Computer(1).Story(2).Calendar(1, 2).VillainWaits();
    UseRecord(board);
    GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
    const unsigned ownWeapon = devil.weapon;
    const unsigned ownType = devil.p.type;
    GameWork::World().currentPlayer = 0;
    GameWork::DevilRules::EnterDevilForm(0, 1);
    devil.p.type = GameWork::DevilRules::kDevilType;
    devil.devil_cnt = 8;
    devil.biri_cnt = 30;

    int menus = 0, fullReturns = 0;
    Game::Maker<bool(Game::GameBehaviour&, int, int)>::Scope back(
        Game::StatusSteps::devilReturn,
        [&fullReturns, f = Game::StatusSteps::devilReturn.Get()](Game::GameBehaviour& b, int p, int quiet) {
            fullReturns += quiet == 0;
            return f(b, p, quiet);
        });
    Game::Maker<CoPtr()>::Scope menu(Game::MenuSteps::devilEvent,
                                     [&menus, f = Game::MenuSteps::devilEvent.Get()] {
                                         ++menus;
                                         return f();
                                     });
    bool returned = false;
    int spent = 0, mostPoints = 0;
    GameHarness::beforeFrame = [&, lastPoints = devil.biri_cnt]() mutable {
        const bool isDevil = (devil.flg & GameWork::DevilRules::kDevilFlag) != 0;
        if (isDevil) {
            if (devil.biri_cnt < lastPoints) spent += lastPoints - devil.biri_cnt;
            mostPoints = std::max(mostPoints, devil.biri_cnt);
            lastPoints = devil.biri_cnt;
        } else {
            returned = true;
        }
    };
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    const bool done =
        TurnTest::Play([&] { return returned; }, 30000, "the devil's reign and its end", &messages);
    GameHarness::beforeFrame = nullptr;
    EXPECT_TRUE(done);
    EXPECT_GT(mostPoints, 30) << "the devil gathers Dark Aura at its turns";
    EXPECT_GE(menus, 1) << "the devil uses its menu";
    EXPECT_GT(spent, 0) << "and pays for an event";
    EXPECT_EQ(devil.p.type, ownType);
    EXPECT_EQ(devil.weapon, ownWeapon);
    EXPECT_EQ(fullReturns, 1) << "the status check's return, with its presentation";
    EXPECT_EQ(devil.devil_cnt, 0);
}

// Computer player 0 is the devil on the first continent with too few points for any event or
// warp, every village there free: its goals steer it to the villages, and the monsters take the
// first one it stops on, through the real square dispatch. Each turn's stop is noted.
TEST_P(DevilScenario, AComputerDevilWalksToAVillageAndItsMonstersTakeIt) {
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board;
    board.Computer(1).Computer(1).Story(1).Calendar(1, 2).VillainWaits();
    // Two road squares of the main board, apart.
    board.Player(0).x = 57;
    board.Player(0).y = 63;
    board.Player(1).x = 70;
    board.Player(1).y = 60;
    UseRecord(board);
    // The village records of a new game: every village free, on its square of the board (the
    // devil's stop-square choice finds a village by its record's square).
    ASSERT_TRUE(TestSupport::WaitForLoader());
    Game::InitVillageTable();
    GameWork::World().currentPlayer = 0;
    GameWork::DevilRules::EnterDevilForm(0, 1);
    GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
    devil.p.type = GameWork::DevilRules::kDevilType;
    devil.devil_cnt = 30;
    devil.biri_cnt = 0;

    std::vector<int> taken;
    Game::Maker<CoPtr(int)>::Scope get(GameWork::Makers::devilGetVillage,
                                       [&taken, f = GameWork::Makers::devilGetVillage.Get()](int v) {
                                           taken.push_back(v);
                                           return f(v);
                                       });
    std::string stops;
    Game::BoardSquare chosen{-1, -1};
    int devilTurns = 0;
    Game::Maker<CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope square(
        Game::Makers::disMasu,
        [&, f = Game::Makers::disMasu.Get()](GameWork::Param* p, GameWork::PlayerParam* pp) {
            if (p == &devil.p) {
                ++devilTurns;
                stops += "(" + std::to_string(p->cx) + "," + std::to_string(p->cy) + ") ";
            }
            return f(p, pp);
        });
    // Per roll of the devil: the number, its goals and the villages it had marked in reach.
    Game::Maker<CoPtr(int)>::Scope thinking(
        Game::MenuSteps::cpuThinking2, [&, f = Game::MenuSteps::cpuThinking2.Get()](int roll) {
            if (GameWork::World().currentPlayer != 0) return f(roll);
            stops += "roll " + std::to_string(roll) + " goals";
            for (const GameWork::CpuGoal& g : GameWork::Cpu::Work().goals)
                stops += " " + std::to_string(g.kind);
            stops += " marks";
            for (int v = 0; v < GameWork::WorldRecord::kVillageCount; ++v)
                if (GameWork::Cpu::Work().villageMarks[std::size_t(v)] != 0) stops += " " + std::to_string(v);
            stops += "; ";
            return CoPtr(Game::GameBehaviour::MakeCo<TurnTest::ThenRun>(f(roll), [&stops, &chosen] {
                chosen = Game::BoardCursor;
                const Game::BoardCells cells = Game::LoadedBoardCells(&Game::GameMain::Current()->GetMain());
                stops += "list " + std::to_string(Game::DestCount) + " villages";
                for (int i = 0; i < Game::DestCount; ++i) {
                    const int kind = cells.cells[std::size_t(Game::DestList[std::size_t(i)])];
                    if (kind >= 120 && kind < 174) stops += " " + std::to_string(kind - 120);
                }
                stops += " to (" + std::to_string(Game::BoardCursor.column) + "," +
                         std::to_string(Game::BoardCursor.row) + ") ";
            }));
        });
    TestSupport::MessageRecorder messages;
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    const bool done = TurnTest::Play([&] { return !taken.empty() || devilTurns >= 12; }, 60000,
                                     "the devil's turns", &messages);
    EXPECT_TRUE(done);
    ASSERT_FALSE(taken.empty()) << "the devil stopped on " << stops;
    // Its own stop-square choice, after the roll, picked the village's square.
    const GameWork::VILLAGE& village = GameWork::World().villages[taken[0]];
    EXPECT_EQ(chosen.column, std::int32_t(village.cx)) << stops;
    EXPECT_EQ(chosen.row, std::int32_t(village.cy)) << stops;
    TurnTest::Play([&] { return GameWork::World().villages[taken[0]].owner == 5; }, 3000, "the take-over");
    EXPECT_EQ(GameWork::World().villages[taken[0]].owner, 5u) << "the monsters hold the village";
    EXPECT_NE(devil.flg & GameWork::DevilRules::kDevilFlag, 0u);
}

} // namespace DevilScenarioTestLocal

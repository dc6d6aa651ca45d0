// A computer devil on the generated main board: a landing event that ends with the follow-up that
// makes its player the devil turns computer player 0 into the devil through the square dispatch;
// in the real game a computer devil gathers Dark Aura, uses its event menu, and at the start of the
// turn on which its time runs out it is itself again.
#include "game/TurnCycleFixture.h"
#include "support/MessageRecorder.h"

#include "event/EventWords.h"
#include "event/base/EventWork.h"
#include "foundation/records/WorldRecord.h"
#include "game/menu/MenuSteps.h"
#include "game/checks/StatusCheckSteps.h"
#include "game/map/BoardMap.h"
#include "game/rules/BoardAreas.h"
#include "game/mode/CpuKeys.h"
#include "game/script/CoMakers.h"
#include "game/turn/TurnSteps.h"
#include "game/standins/CoMenuStep.h"
#include "gamework/VillageMakers.h"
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

class DevilScenario : public BoardModeTest {
    AreaRangeKept m_areas;
};

// Computer player 0 stands alone on a plain square and the landing event there ends with the
// devil's follow-up: the real square dispatch makes it the devil from the square (its savings
// kept, eleven turns).
TEST_F(DevilScenario, ALandingEventEndingWithTheDevilsFollowUpMakesTheComputerTheDevil) {
    UseRecord(BoardRecord().Computer(1).Computer(1).Story(2));
    GameWork::World().currentPlayer = 0;
    GameWork::PlayerParam& devil = GameWork::GetPlayerParam(0);
    devil.savings = 900;
    devil.p.map = 0;
    devil.p.cx = 30;
    devil.p.cy = 63;
    GameWork::GetPlayerParam(1).p.cx = 40;
    int events = 0;
    Game::Maker<CoPtr(int)>::Scope landing(Game::Makers::boardEvent, [&events, f = Game::Makers::boardEvent.Get()](int n) {
        if (n != 12) return f(n);
        ++events;
        return CoPtr(Game::GameBehaviour::MakeCo<Game::CoMenuStep>(
            [] { Event::Work.lastFollowUp = Event::kEventBecomeDevil; }));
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
TEST_F(DevilScenario, AComputerDevilUsesItsMenuAndReturnsWhenItsTimeRunsOut) {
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
        Game::StatusSteps::devilReturn, [&fullReturns, f = Game::StatusSteps::devilReturn.Get()](Game::GameBehaviour& b, int p, int quiet) {
            fullReturns += quiet == 0;
            return f(b, p, quiet);
        });
    Game::Maker<CoPtr()>::Scope menu(Game::MenuSteps::devilEvent, [&menus, f = Game::MenuSteps::devilEvent.Get()] {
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
    const bool done = TurnTest::Play([&] { return returned; }, 30000, "the devil's reign and its end", &messages);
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

} // namespace DevilScenarioTestLocal

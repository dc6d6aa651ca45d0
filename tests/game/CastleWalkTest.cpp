// A person at the keyboard in the castle of a new game: one human and three computer players set up
// from the title, the human playing every turn at the keyboard. The opening puts all four pieces on
// the castle's start square; nobody may fight there, and a human who walks towards the lair (the
// king's square, where the villain waits) brings the first area to its end with the others, so that
// the pieces come to the main board and the calendar starts.
#include "game/Milestone3Setup.h"
#include "game/MilestoneFixture.h"
#include "game/RouteWalker.h"

#include "battle/aftermath/CoSelectDeadTake.h"
#include "battle/aftermath/CoSelectSrrndrTake.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/Player.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "random/CRandom.h"
#include "game/fight/CoBattleIn.h"
#include "game/turn/MainLoop.h"
#include "game/walk/CoPlMove.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace CastleWalkTestLocal {

using namespace Milestone3;

constexpr std::int32_t kSeed = 20261216;
constexpr int kCastleMap = 6;
// Where the opening puts every piece, and the lair whose villain ends the first area.
constexpr int kStartX = 13, kStartY = 32, kLairX = 13, kLairY = 9;
// Turns the castle may take, eight rounds of four players (the battles on the way and the checks at
// a turn's start cost the human rounds; this seed's human needs seven); frames the setup, the
// opening and one turn may take.
constexpr int kCastleTurns = 32;
constexpr int kSetupBudget = 6000, kOpeningBudget = 20000, kTurnBudget = 12000;

using Square = RouteWalker::Square;

template <class T> bool OnStack(const QXFramework::Behaviour& behaviour) {
    const auto& stack = behaviour.GetCoroutines();
    for (std::size_t i = 0; i < stack.Size(); ++i)
        if (std::dynamic_pointer_cast<T>(stack.At(i))) return true;
    return false;
}

// Whether any behaviour of the board runs a T.
template <class T> bool Running(Game::MainLoop& loop) {
    for (const auto& behaviour : loop.GetMain()->GetBehaviours())
        if (OnStack<T>(*behaviour)) return true;
    return false;
}

class CastleWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void TearDown() override { GameHarness::beforeFrame = nullptr; }
};

// The human's turns, played at the keyboard one press every other frame: in the walk, the
// direction towards the lair; a question is answered yes (the stop, the battles), a message is
// passed with decide, the menu of what to take from a beaten player is left without taking, and
// everything else (the turn menu's Move, the roulette) takes decide every eighth frame.
TEST_F(CastleWalk, AHumanWalkingToTheLairLeavesTheCastleWithTheOthersAndNobodyFightsOnTheStartSquare) {
    // An empty save folder of the walk's own: the saved players of games run earlier in the process
    // would take the name entry away from the setup.
    const std::string folder = SaveData::Service::FullPath("") + "castle-walk/";
    std::filesystem::remove_all(folder);
    SaveData::Service::RootScope saves(folder);
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_TRUE(TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; }));
    CRandom::GetInstance()->SetState({1, kSeed});
    GameWork::Est& options = GameWork::EstInstance();
    TestSupport::ScopedValue<GameWork::Est::Speed> msgSpeed(options.m_msgSpeed, GameWork::Est::SpeedFast);
    TestSupport::ScopedValue<GameWork::Est::Speed> moveSpeed(options.m_moveSpeed, GameWork::Est::SpeedFast);

    Milestone::MapFile castle(kCastleMap);
    const Game::BoardCells& cells = castle.Cells();
    ASSERT_TRUE(cells.Valid());
    RouteWalker walker(cells, {kLairX, kLairY});
    ASSERT_GE(walker.StepsFrom({kStartX, kStartY}), 0) << "the lair cannot be walked to from the start square";

    SetupScript setup(Plan{"ALEX", 1, 0, 3});
    int human = -1, frame = 0, turns = 0, lastPlayer = -1;
    bool humanWalked = false, humanOnLair = false;
    std::shared_ptr<Game::CoPlMove> walk;
    // The turns in which a battle started with the acting piece on the start square.
    std::vector<int> startSquareBattles;
    GameHarness::beforeFrame = [&] {
        ++frame;
        std::uint32_t buttons = 0;
        Game::MainLoop* loop = Game::MainLoop::Current();
        if (!setup.Done()) {
            buttons = setup.Buttons();
        } else if (loop) {
            if (human < 0)
                for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                    if (GameWork::GetPlayerParam(i).com == 0) human = i;
            const GameWork::WorldRecord& world = GameWork::World();
            if (world.currentPlayer != lastPlayer) lastPlayer = world.currentPlayer, ++turns;
            const GameWork::Param& acting = GameWork::GetPlayerParam(world.currentPlayer).p;
            if (acting.map == kCastleMap && acting.cx == kStartX && acting.cy == kStartY &&
                OnStack<Game::CoBattleIn>(*loop))
                if (startSquareBattles.empty() || startSquareBattles.back() != turns)
                    startSquareBattles.push_back(turns);

            const auto& stack = loop->GetCoroutines();
            // The computer players' walks start on the same stack; only the human's is steered.
            const auto top = stack.Empty() || world.currentPlayer != human
                                 ? nullptr
                                 : std::dynamic_pointer_cast<Game::CoPlMove>(stack.Top());
            const GameWork::Param& me = GameWork::GetPlayerParam(std::max(human, 0)).p;
            const Square here{int(me.cx), int(me.cy)};
            humanOnLair = humanOnLair || (me.map == kCastleMap && here == Square{kLairX, kLairY});
            if (top && top != walk) humanWalked = humanWalked || me.map == kCastleMap, walk = top;
            walker.Follow(top, here);
            if (frame % 2)
                buttons = 0;
            else if (OpenQuestion() >= 0)
                buttons = Answer(0);
            else if (AtKeyWait())
                buttons = kDecide;
            else if (Running<Battle::CoSelectDeadTake>(*loop) || Running<Battle::CoSelectSrrndrTake>(*loop))
                buttons = frame % 8 == 0 ? kCancel : 0;
            else if (top && top->Remaining() > 0 && me.map == kCastleMap)
                buttons = walker.Next(here, top->Remaining());
            else if (frame % 8 == 0) {
                buttons = kDecide;
            }
        }
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = words.repeat = buttons;
    };
    const auto run = [](const std::function<bool()>& done, int budget, const std::string& what) {
        return TestSupport::FrameWatchdog().RunUntil(done, budget, what);
    };
    ASSERT_TRUE(run([&setup] { return setup.Done(); }, kSetupBudget, "the setup")) << setup.Waiting();
    SetPadWatch(false);
    ClearPadLostFlags();
    ASSERT_TRUE(run([] { return Game::MainLoop::Current() != nullptr; }, 400, "the turn loop"));
    // The first turn starts with the opening, which brings everyone into the castle; the calendar
    // starts when the first area is over.
    const auto weeksBegun = [] { return GameWork::World().turn.week >= 1; };
    while (!weeksBegun()) {
        const int k = turns;
        ASSERT_LE(k, kCastleTurns) << "the castle has not been left";
        ASSERT_TRUE(run([&] { return turns > k || weeksBegun(); }, k <= 1 ? kOpeningBudget : kTurnBudget,
                        "turn " + std::to_string(k) + " in the castle"));
    }
    EXPECT_GE(human, 0);
    EXPECT_TRUE(humanWalked) << "the human never walked in the castle";
    EXPECT_TRUE(humanOnLair) << "the human never reached the lair";
    std::ostringstream battles;
    for (const int t : startSquareBattles)
        battles << " " << t;
    EXPECT_TRUE(startSquareBattles.empty()) << "battles on the start square in turns" << battles.str();
    // The first area is over: everyone stands on the main board's castle and the weeks begin.
    EXPECT_EQ(GameWork::World().turn.week, 1);
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        EXPECT_EQ(GameWork::GetPlayerParam(i).p.map, 0) << "player " << i;
}

} // namespace CastleWalkTestLocal

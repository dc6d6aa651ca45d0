// A person at the keyboard in the castle of a new game: one human and three computer players set up
// from the title, the human playing every turn at the keyboard. The opening puts all four pieces on
// the castle's start square; nobody may fight there, and a human who walks towards the lair (the
// king's square, where the villain waits) brings the first area to its end with the others, so that
// the pieces come to the main board and the calendar starts.
#include "game/Milestone3Setup.h"
#include "game/MilestoneFixture.h"

#include "battle/aftermath/CoSelectDeadTake.h"
#include "battle/aftermath/CoSelectSrrndrTake.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/Player.h"
#include "foundation/records/WorldRecord.h"
#include "framework/random/CRandom.h"
#include "game/fight/CoBattleIn.h"
#include "game/turn/MainLoop.h"
#include "game/walk/CoPlMove.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Milestone3;

constexpr std::int32_t kSeed = 20261216;
constexpr int kCastleMap = 6;
// Where the opening puts every piece, and the lair whose villain ends the first area.
constexpr int kStartX = 13, kStartY = 32, kLairX = 13, kLairY = 9;
// Turns the castle may take, four rounds of four players; frames the setup, the opening and one
// turn may take.
constexpr int kCastleTurns = 16;
constexpr int kSetupBudget = 6000, kOpeningBudget = 20000, kTurnBudget = 12000;

// Up, down, left, right: the steps, the buttons, and the one-way road cell that lets a piece go that way.
constexpr std::array<int, 4> kDx{0, 0, -1, 1}, kDy{-1, 1, 0, 0}, kOneWay{2, 3, 4, 5};
constexpr std::array<std::uint32_t, 4> kDirection{kUp, kDown, kLeft, kRight};

struct Square {
    int x = -1, y = -1;
    auto operator<=>(const Square&) const = default;
};

// The square a step from s in direction d leads to along the road, or none ({-1, -1}).
Square Step(const Game::BoardCells& cells, Square s, int d) {
    int x = s.x + kDx[std::size_t(d)], y = s.y + kDy[std::size_t(d)];
    const int first = cells.At(x, y);
    if (first != 1 && first != kOneWay[std::size_t(d)] && first < 10) return {};
    while (cells.At(x, y) != 0 && cells.At(x, y) < 10)
        x += kDx[std::size_t(d)], y += kDy[std::size_t(d)];
    return cells.At(x, y) >= 10 ? Square{x, y} : Square{};
}

// The steps each square of the map needs to reach the goal.
std::map<Square, int> StepsTo(const Game::BoardCells& cells, Square goal) {
    std::map<Square, int> steps{{goal, 0}};
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < cells.rows; ++y)
            for (int x = 0; x < cells.columns; ++x)
                for (int d = 0; d < 4 && cells.At(x, y) >= 10; ++d) {
                    const auto to = steps.find(Step(cells, {x, y}, d));
                    if (to == steps.end()) continue;
                    const auto here = steps.find({x, y});
                    if (here == steps.end() || here->second > to->second + 1)
                        steps[{x, y}] = to->second + 1, changed = true;
                }
    }
    return steps;
}

// The way of playing: the walk's first direction among those whose walk of `left` steps (never
// turning straight back, which would take a step back) ends nearest the lair; -1 when none leads on.
int Towards(const Game::BoardCells& cells, const std::map<Square, int>& steps, Square from, int back,
            int left, int& nearest) {
    if (left == 0) {
        const auto it = steps.find(from);
        nearest = it == steps.end() ? 1000 : it->second;
        return -1;
    }
    int best = -1;
    nearest = 100000;
    for (int d = 0; d < 4; ++d) {
        const Square to = Step(cells, from, d);
        if (d == back || to.x < 0) continue;
        int reached = 0;
        Towards(cells, steps, to, d ^ 1, left - 1, reached);
        if (reached < nearest) nearest = reached, best = d;
    }
    return best;
}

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
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_TRUE(TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; }));
    CRandom::GetInstance()->SetState({1, kSeed});
    GameWork::Est& options = GameWork::EstInstance();
    options.m_msgSpeed = GameWork::Est::SpeedFast;
    options.m_moveSpeed = GameWork::Est::SpeedFast;

    Milestone::MapFile castle(kCastleMap);
    const Game::BoardCells& cells = castle.Cells();
    ASSERT_TRUE(cells.Valid());
    const std::map<Square, int> steps = StepsTo(cells, {kLairX, kLairY});
    ASSERT_TRUE(steps.count({kStartX, kStartY})) << "the lair cannot be walked to from the start square";

    SetupScript setup(Plan{"ALEX", 1, 0, 3});
    int human = -1, frame = 0, turns = 0, lastPlayer = -1;
    bool humanWalked = false, humanOnLair = false;
    // The walk the human is in, the square it last stood on and the directions of its steps (a step
    // straight back takes the last one back).
    std::shared_ptr<Game::CoPlMove> walk;
    Square last;
    std::vector<int> path;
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
            if (top && top != walk)
                walk = top, last = here, path.clear(), humanWalked = humanWalked || me.map == kCastleMap;
            if (walk && here != last) {
                for (int d = 0; d < 4; ++d)
                    if (Step(cells, last, d) == here) {
                        if (!path.empty() && path.back() == (d ^ 1))
                            path.pop_back();
                        else
                            path.push_back(d);
                        break;
                    }
                last = here;
            }
            const int back = path.empty() ? -1 : path.back() ^ 1;
            if (frame % 2)
                buttons = 0;
            else if (OpenQuestion() >= 0)
                buttons = Answer(0);
            else if (AtKeyWait())
                buttons = kDecide;
            else if (Running<Battle::CoSelectDeadTake>(*loop) || Running<Battle::CoSelectSrrndrTake>(*loop))
                buttons = frame % 8 == 0 ? kCancel : 0;
            else if (top && top->Remaining() > 0 && me.map == kCastleMap) {
                int nearest = 0;
                const int d = Towards(cells, steps, here, back, top->Remaining(), nearest);
                buttons = d >= 0 ? kDirection[std::size_t(d)] : kCancel;
            } else if (frame % 8 == 0) {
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

} // namespace

// The pudding president reached the way a game reaches him: a computer player stops on an ordinary
// square of the main board, the real square dispatch asks for the landing event, the real manager's
// chooser picks event 30 from a generator state found first on a copy of the game state, and factory
// entry 30 makes the president, who fills the pocket and hands back no follow-up.
#include "event/character/TravellerFixture.h"

#include "event/EventWords.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_38.h"
#include "event/manager/EventManager.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "random/CRandom.h"
#include "support/FrameWatchdog.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PuddingReachTestLocal {

using TestSupport::BoardScene;
using EntryScope = Game::Maker<Event::EventCreator>::Scope;

constexpr int kMainBoard = 0;
constexpr int kPuddingEvent = 30;
constexpr int kDamageSquares[2] = {20, 34};

// The first encounter square (10-39, not a damage square) of the loaded board, row by row, on which
// no other player stands.
std::optional<std::pair<int, int>> FreeOrdinarySquare(const Game::BoardCells& cells, int acting) {
    for (int row = 0; row < cells.rows; ++row)
        for (int column = 0; column < cells.columns; ++column) {
            const int kind = cells.At(column, row);
            if (kind < 10 || kind > 39 || kind == kDamageSquares[0] || kind == kDamageSquares[1]) continue;
            bool taken = false;
            for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
                const GameWork::Param& other = GameWork::GetPlayerParam(p).p;
                taken = taken || (p != acting && int(other.cx) == column && int(other.cy) == row);
            }
            if (!taken) return std::make_pair(column, row);
        }
    return std::nullopt;
}

// Runs the landing chooser on a copy of the game state from successive generator states until it
// picks eventNo; returns that state and the one the chooser left. The live state is untouched.
std::optional<std::pair<CRandom::State, CRandom::State>> FindChoosingState(int eventNo) {
    auto copy = std::make_unique<GameWork::GameState>();
    std::string problem;
    if (!GameWork::LoadState(*copy, GameWork::SaveState(GameWork::CurrentState()), &problem)) {
        ADD_FAILURE() << "the game state could not be copied: " << problem;
        return std::nullopt;
    }
    const Event::EventWork savedWork = Event::Work;
    CRandom::State probe{};
    CRandom::GetInstance()->GetState(probe);
    std::optional<std::pair<CRandom::State, CRandom::State>> found;
    {
        GameWork::GameStateScope scope(*copy);
        const int acting = copy->world.currentPlayer;
        const GameWork::PlayerParam original = GameWork::GetPlayerParam(acting);
        const std::shared_ptr<Event::EventManager> manager = Event::EventManager::Create(12);
        CRandom walker(0);
        for (int tries = 0; tries < 200000 && !found; ++tries) {
            GameWork::GetPlayerParam(acting) = original;
            Event::Work = savedWork;
            CRandom::GetInstance()->SetState(probe);
            if (Event::EventManager::ChooseLandingEvent(*manager) == eventNo) {
                CRandom::State after{};
                CRandom::GetInstance()->GetState(after);
                found.emplace(probe, after);
            }
            walker.SetState(probe);
            walker.Step();
            walker.GetState(probe);
        }
    }
    Event::Work = savedWork;
    if (!found) ADD_FAILURE() << "no generator state makes the chooser pick event " << eventNo;
    return found;
}


class PuddingEventReach : public TravellerEvents {};

TEST_F(PuddingEventReach, TheChooserPicksThePresidentThroughTheSquareDispatch) {
    std::mutex mutex;
    std::vector<std::pair<int, CRandom::State>> made;
    // Entry 30 notes each request (on the "Read Event" thread), then makes what it makes.
    EntryScope entry(Event::EventFactoryTable[kPuddingEvent],
                     [&, real = Event::EventFactoryTable[kPuddingEvent].Get()](int eventNo, int bgNo, int extra) {
                         {
                             std::lock_guard<std::mutex> lock(mutex);
                             CRandom::State state{};
                             CRandom::GetInstance()->GetState(state);
                             made.emplace_back(eventNo, state);
                         }
                         std::shared_ptr<Event::EventBehaviour> event = real(eventNo, bgNo, extra);
                         EXPECT_NE(dynamic_cast<Event::Event_38*>(event.get()), nullptr);
                         return event;
                     });
    UseRecord(TestSupport::BoardRecord().Computer().Computer().Calendar(8, 2).Story(3));
    std::optional<std::pair<CRandom::State, CRandom::State>> found;
    std::int32_t masuResult = -7, followUp = 0;
    auto scene = BoardScene::Steps({
        [](BoardScene& s) { s.ReadMap(kMainBoard); },
        [&](BoardScene& s) {
            GameWork::World().currentPlayer = 0;
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            const auto square = FreeOrdinarySquare(Game::LoadedBoardCells(s.GetMain()), 0);
            if (!square) {
                ADD_FAILURE() << "the main board has no free ordinary square";
                return;
            }
            player.p.map = static_cast<decltype(player.p.map)>(kMainBoard);
            player.p.cx = static_cast<decltype(player.p.cx)>(square->first);
            player.p.cy = static_cast<decltype(player.p.cy)>(square->second);
            player.item.fill(0);
            player.n_item = 13;
            player.m_item = 16;
            for (int i = 0; i < 13; ++i)
                player.item[std::size_t(i)] = 1;
            s.SetMapPosition(square->first, square->second);
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            found = FindChoosingState(kPuddingEvent);
            if (!found) return;
            CRandom::GetInstance()->SetState(found->first);
            Event::Work.lastFollowUp = 0;
            Game::MasuResult = -7;
            s.StartCo(Game::Makers::disMasu(&player.p, &player));
        },
        [&](BoardScene&) {
            masuResult = Game::MasuResult;
            followUp = Event::Work.lastFollowUp;
        },
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000,
                                                      "the landing of the pudding president"));
    ASSERT_TRUE(found);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].first, kPuddingEvent);
    EXPECT_EQ(std::make_pair(made[0].second.state, made[0].second.counter),
              std::make_pair(found->second.state, found->second.counter));
    EXPECT_EQ(followUp, Event::kEventDone);
    EXPECT_EQ(masuResult, 1);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.n_item, 16u);
    EXPECT_EQ(std::count(player.item.begin(), player.item.end(), unsigned(Event::Event_38::kPuddingItem)), 3);
    LeaveBoard();
}

} // namespace PuddingReachTestLocal

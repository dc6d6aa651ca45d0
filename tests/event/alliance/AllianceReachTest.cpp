// The alliance event reached the way a game reaches it: a computer player stops on an ordinary
// square of the main board, the real square dispatch asks for a landing event, the real manager's
// chooser picks event 32 from a generator state found first on a copy of the game state, the
// manager's music roll (the next draw) chooses the version, and factory entry 32 makes the event,
// which runs to its end and hands back no follow-up.
#include "event/alliance/AllianceFixture.h"

#include "event/EventWords.h"
#include "event/manager/EventManager.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "support/FrameWatchdog.h"

#include <mutex>
#include <optional>
#include <string>

namespace AllianceReachTestLocal {

using namespace AllianceTest;
using TestSupport::BoardScene;
using EntryScope = Game::Maker<Event::EventCreator>::Scope;

constexpr int kMainBoard = 0;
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
// picks event 32 and the draw after it brings the wanted version; returns that state. The live
// state is untouched.
std::optional<CRandom::State> FindChoosingState(bool goddess) {
    auto copy = std::make_unique<GameWork::GameState>();
    std::string problem;
    if (!GameWork::LoadState(*copy, GameWork::SaveState(GameWork::CurrentState()), &problem)) {
        ADD_FAILURE() << "the game state could not be copied: " << problem;
        return std::nullopt;
    }
    const Event::EventWork savedWork = Event::Work;
    CRandom::State probe{};
    CRandom::GetInstance()->GetState(probe);
    std::optional<CRandom::State> found;
    {
        GameWork::GameStateScope scope(*copy);
        const int acting = copy->world.currentPlayer;
        const GameWork::PlayerParam original = GameWork::GetPlayerParam(acting);
        const std::shared_ptr<Event::EventManager> manager = Event::EventManager::Create(12);
        CRandom walker(0);
        for (int tries = 0; tries < 400000 && !found; ++tries) {
            GameWork::GetPlayerParam(acting) = original;
            Event::Work = savedWork;
            CRandom::GetInstance()->SetState(probe);
            if (Event::EventManager::ChooseLandingEvent(*manager) == kEvent) {
                CRandom::State after{};
                CRandom::GetInstance()->GetState(after);
                if ((TestSupport::DrawsFrom(after, 1)[0] % 4 == 0) == goddess) found = probe;
            }
            walker.SetState(probe);
            walker.Step();
            walker.GetState(probe);
        }
    }
    Event::Work = savedWork;
    if (!found) ADD_FAILURE() << "no generator state makes the chooser pick event 32 in the wanted version";
    return found;
}

class AllianceEventReach : public AllianceEventTest {};

TEST_F(AllianceEventReach, TheChooserPicksTheAllianceAndTheMusicRollItsVersion) {
    for (const bool goddess : {true, false}) {
        SCOPED_TRACE(goddess ? "goddess" : "god");
        lines.Clear();
        std::mutex mutex;
        std::vector<std::shared_ptr<Event::Event_40>> made;
        EntryScope entry(Event::EventFactoryTable[kEvent],
                         [&, real = Event::EventFactoryTable[kEvent].Get()](int eventNo, int bgNo, int extra) {
                             std::shared_ptr<Event::EventBehaviour> event = real(eventNo, bgNo, extra);
                             std::lock_guard<std::mutex> lock(mutex);
                             made.push_back(std::dynamic_pointer_cast<Event::Event_40>(event));
                             return event;
                         });
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Calendar(8, 2).Story(3));
        std::optional<CRandom::State> found;
        std::int32_t masuResult = -7, followUp = 0, roll = -1;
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
                s.SetMapPosition(square->first, square->second);
                GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();
                found = FindChoosingState(goddess);
                if (!found) return;
                CRandom::GetInstance()->SetState(*found);
                Event::Work.bgmRoll = goddess ? 0 : 1;
                Event::Work.lastFollowUp = 0;
                Game::MasuResult = -7;
                s.StartCo(Game::Makers::disMasu(&player.p, &player));
            },
            [&](BoardScene&) {
                masuResult = Game::MasuResult;
                followUp = Event::Work.lastFollowUp;
                roll = Event::Work.bgmRoll;
            },
        });
        ASSERT_NE(Enter(scene), nullptr);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 40000,
                                                          "the landing of the alliance event"));
        ASSERT_TRUE(found);
        {
            std::lock_guard<std::mutex> lock(mutex);
            ASSERT_EQ(made.size(), 1u);
            ASSERT_NE(made[0], nullptr);
            EXPECT_EQ(made[0]->participantCount, 3);
        }
        EXPECT_EQ(roll, goddess ? 1 : 0);
        EXPECT_EQ(lines.Showed(kLonely), goddess);
        if (goddess) {
            EXPECT_TRUE(lines.Showed(kOffended) || lines.Showed(kBecomeFriend));
        }
        EXPECT_EQ(followUp, Event::kEventDone);
        EXPECT_EQ(masuResult, 1);
        LeaveBoard();
    }
}

} // namespace AllianceReachTestLocal

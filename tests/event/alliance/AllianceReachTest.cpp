// The alliance event reached the way a game reaches it: a computer player stops on an ordinary
// square of the main board, the real square dispatch asks for a landing event, the real manager's
// chooser picks event 32 from a generator state found first on a copy of the game state, the
// manager's music roll (the next draw) chooses the version, and factory entry 32 makes the event,
// which runs to its end and hands back no follow-up.
#include "event/alliance/AllianceFixture.h"

#include "event/EventWords.h"
#include "event/LandingReach.h"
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
                if (!LandingReach::StandOnFreeSquare(s, 0, kMainBoard)) {
                    ADD_FAILURE() << "the main board has no free ordinary square";
                    return;
                }
                GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();
                // The manager's music roll, the draw after the choice, picks the version.
                const auto reach = LandingReach::FindChoosingState(
                    {.eventNo = kEvent,
                     .wanted =
                         [goddess](const CRandom::State& after) {
                             return (TestSupport::DrawsFrom(after, 1)[0] % 4 == 0) == goddess;
                         },
                     .tries = 400000});
                if (!reach) return;
                found = reach->before;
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

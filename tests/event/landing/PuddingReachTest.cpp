// The pudding president reached the way a game reaches him: a computer player stops on an ordinary
// square of the main board, the real square dispatch asks for the landing event, the real manager's
// chooser picks event 30 from a generator state found first on a copy of the game state, and factory
// entry 30 makes the president, who fills the pocket and hands back no follow-up.
#include "event/character/TravellerFixture.h"

#include "event/EventWords.h"
#include "event/LandingReach.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_38.h"
#include "event/manager/EventManager.h"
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
    std::optional<LandingReach::Found> found;
    std::int32_t masuResult = -7, followUp = 0;
    auto scene = BoardScene::Steps({
        [](BoardScene& s) { s.ReadMap(kMainBoard); },
        [&](BoardScene& s) {
            GameWork::World().currentPlayer = 0;
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            if (!LandingReach::StandOnFreeSquare(s, 0, kMainBoard)) {
                ADD_FAILURE() << "the main board has no free ordinary square";
                return;
            }
            player.item.fill(0);
            player.n_item = 13;
            player.m_item = 16;
            for (int i = 0; i < 13; ++i)
                player.item[std::size_t(i)] = 1;
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            found = LandingReach::FindChoosingState({.eventNo = kPuddingEvent});
            if (!found) return;
            CRandom::GetInstance()->SetState(found->before);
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
              std::make_pair(found->after.state, found->after.counter));
    EXPECT_EQ(followUp, Event::kEventDone);
    EXPECT_EQ(masuResult, 1);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.n_item, 16u);
    EXPECT_EQ(std::count(player.item.begin(), player.item.end(), unsigned(Event::Event_38::kPuddingItem)), 3);
    LeaveBoard();
}

} // namespace PuddingReachTestLocal

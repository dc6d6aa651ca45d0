// The dark merchant reached the way a game reaches him: a computer player without a partner stops on
// an ordinary square of the main board, the real square dispatch asks for the landing event, the
// real chooser picks event 29 at a generator state found on a copy of the game (one at which the
// merchant's deal then goes through), and factory entry 29 makes the merchant. The signed contract
// (-4) makes the dispatch call the devil's set-up for the landing (argument 1): the player is the
// devil.
#include "event/character/TravellerFixture.h"

#include "event/EventWords.h"
#include "event/LandingReach.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_37.h"
#include "event/manager/EventManager.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/VillageMakers.h"
#include "random/CRandom.h"
#include "support/FrameWatchdog.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DarkMerchantReachTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kMainBoard = 0;
constexpr int kMerchant = 29;
TEST_F(TravellerEvents, DarkMerchantIsChosenOnAnEventSquareAndItsContractReachesTheDevil) {
    UseRecord(BoardRecord().Computer().Computer().Calendar(8, 2).Story(3));
    std::mutex mutex;
    std::vector<std::shared_ptr<Event::EventBehaviour>> made;
    Game::Maker<Event::EventCreator>::Scope entry(
        Event::EventFactoryTable[kMerchant],
        [&, real = Event::EventFactoryTable[kMerchant].Get()](int eventNo, int bgNo, int extra) {
            auto event = real(eventNo, bgNo, extra);
            std::lock_guard<std::mutex> lock(mutex);
            made.push_back(event);
            return event;
        });
    std::vector<std::pair<int, int>> devil;
    Game::Maker<GameWork::Makers::CoPtr(int, int)>::Scope devilSet(
        GameWork::Makers::devilSetParameter,
        [&devil, real = GameWork::Makers::devilSetParameter.Get()](int player, int flag) {
            devil.emplace_back(player, flag);
            return real(player, flag);
        });
    std::optional<CRandom::State> found;
    std::int32_t masuResult = -7;
    auto scene = BoardScene::Steps({
        [](BoardScene& s) { s.ReadMap(kMainBoard); },
        [&](BoardScene& s) {
            GameWork::World().currentPlayer = 0;
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                GameWork::GetPlayerParam(i).union_p = -1;
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            if (!LandingReach::StandOnFreeSquare(s, 0, kMainBoard)) {
                ADD_FAILURE() << "the main board has no free ordinary square";
                return;
            }
            player.p.money = 30000;
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            // The merchant's deal draw that follows the choice is even: the contract is signed.
            const auto reach = LandingReach::FindChoosingState(
                {.eventNo = kMerchant, .wanted = [](const CRandom::State&) { return CRandom::Rand() % 2 == 0; }});
            if (!reach) return;
            found = reach->before;
            CRandom::GetInstance()->SetState(*found);
            Event::Work.lastFollowUp = 0;
            Game::MasuResult = -7;
            s.StartCo(Game::Makers::disMasu(&player.p, &player));
        },
        [&](BoardScene&) { masuResult = Game::MasuResult; },
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000,
                                                      "the dark merchant's landing"));
    ASSERT_TRUE(found);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(made.size(), 1u) << "the chooser picked event 29 and its entry made it";
    ASSERT_NE(std::dynamic_pointer_cast<Event::Event_37>(made[0]), nullptr);
    EXPECT_EQ(made[0]->FollowUp(), Event::kBecomeDevilEnd) << "the contract is signed";
    EXPECT_EQ(std::dynamic_pointer_cast<Event::Event_37>(made[0])->GetDays(), 10);
    EXPECT_EQ(devil, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_NE(GameWork::GetPlayerParam(0).flg & 4u, 0u) << "the player is the devil";
    EXPECT_EQ(masuResult, 0);
}

} // namespace DarkMerchantReachTestLocal

// The dark merchant reached the way a game reaches him: a computer player without a partner stops on
// an ordinary square of the main board, the real square dispatch asks for the landing event, the
// real chooser picks event 29 at a generator state found on a copy of the game (one at which the
// merchant's deal then goes through), and factory entry 29 makes the merchant. The signed contract
// (-4) makes the dispatch call the devil's set-up for the landing (argument 1): the player is the
// devil.
#include "event/character/TravellerFixture.h"

#include "event/EventWords.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_37.h"
#include "event/manager/EventManager.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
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
constexpr int kDamageSquares[2] = {20, 34};

bool Ordinary(int kind) {
    return kind >= 10 && kind <= 39 && kind != kDamageSquares[0] && kind != kDamageSquares[1];
}

std::optional<std::pair<int, int>> FreeOrdinarySquare(const Game::BoardCells& cells, int acting) {
    for (int row = 0; row < cells.rows; ++row)
        for (int column = 0; column < cells.columns; ++column) {
            if (!Ordinary(cells.At(column, row))) continue;
            bool taken = false;
            for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
                const GameWork::Param& other = GameWork::GetPlayerParam(p).p;
                taken = taken || (p != acting && int(other.cx) == column && int(other.cy) == row);
            }
            if (!taken) return std::make_pair(column, row);
        }
    return std::nullopt;
}

// The first generator state from the current one at which the chooser, run on a copy of the game
// state, picks event 29 and the merchant's deal draw that follows is even (the contract is signed).
// The live state and Event::Work are left untouched.
std::optional<CRandom::State> FindChoosingState() {
    auto copy = std::make_unique<GameWork::GameState>();
    std::string problem;
    if (!GameWork::LoadState(*copy, GameWork::SaveState(GameWork::CurrentState()), &problem)) {
        ADD_FAILURE() << "the game state could not be copied: " << problem;
        return std::nullopt;
    }
    const Event::EventWork savedWork = Event::Work;
    CRandom::State saved{};
    CRandom::GetInstance()->GetState(saved);
    CRandom::State probe = saved;
    std::optional<CRandom::State> found;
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
            if (Event::EventManager::ChooseLandingEvent(*manager) == kMerchant && CRandom::Rand() % 2 == 0)
                found = probe;
            walker.SetState(probe);
            walker.Step();
            walker.GetState(probe);
        }
    }
    Event::Work = savedWork;
    CRandom::GetInstance()->SetState(saved);
    if (!found) ADD_FAILURE() << "no generator state makes the chooser pick event 29 and the deal go through";
    return found;
}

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
            const auto square = FreeOrdinarySquare(Game::LoadedBoardCells(s.GetMain()), 0);
            if (!square) {
                ADD_FAILURE() << "the main board has no free ordinary square";
                return;
            }
            player.p.map = static_cast<decltype(player.p.map)>(kMainBoard);
            player.p.cx = static_cast<decltype(player.p.cx)>(square->first);
            player.p.cy = static_cast<decltype(player.p.cy)>(square->second);
            player.p.money = 30000;
            s.SetMapPosition(square->first, square->second);
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            found = FindChoosingState();
            if (!found) return;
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

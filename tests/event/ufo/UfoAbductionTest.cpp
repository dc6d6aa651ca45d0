// The UFO scene in a game: a computer player stops on an ordinary square, the real square dispatch
// asks for a landing event, the real chooser picks the sighting (event 31), and its follow-up makes
// the manager play the abduction; at a later turn start the status check brings the player back with
// its gain. The generator state at which the chooser picks event 31 is searched on a copy of the game
// state first.
#include "event/character/EventFrameFixture.h"

#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "event/ufo/CoUfo.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/Main.h"
#include "game/checks/StatusCheckSteps.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "random/CRandom.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace UfoAbductionTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kSighting = 31;
constexpr int kSeasonBoard = 0;
constexpr int kRunBudget = 20000;

bool Ordinary(int kind) {
    return kind >= 10 && kind <= 39 && kind != 20 && kind != 34;
}

std::optional<std::pair<int, int>> FreeOrdinarySquare(const Game::BoardCells& cells) {
    for (int row = 0; row < cells.rows; ++row)
        for (int column = 0; column < cells.columns; ++column) {
            if (!Ordinary(cells.At(column, row))) continue;
            bool taken = false;
            for (int p = 1; p < GameWork::GetPlayerCount(); ++p) {
                const GameWork::Param& other = GameWork::GetPlayerParam(p).p;
                taken = taken || (int(other.cx) == column && int(other.cy) == row);
            }
            if (!taken) return std::make_pair(column, row);
        }
    return std::nullopt;
}

// The first state of the game's generator, from the current one on, at which the landing chooser
// picks eventNo; tried on a copy of the game state, leaving the live state and Event::Work alone.
std::optional<CRandom::State> FindChoosingState(int eventNo) {
    auto copy = std::make_unique<GameWork::GameState>();
    std::string problem;
    if (!GameWork::LoadState(*copy, GameWork::SaveState(GameWork::CurrentState()), &problem)) {
        ADD_FAILURE() << problem;
        return std::nullopt;
    }
    const Event::EventWork savedWork = Event::Work;
    CRandom::State probe{};
    CRandom::GetInstance()->GetState(probe);
    std::optional<CRandom::State> found;
    {
        GameWork::GameStateScope scope(*copy);
        const GameWork::PlayerParam original = GameWork::GetPlayerParam(0);
        const auto manager = Event::EventManager::Create(12);
        CRandom walker(0);
        for (int tries = 0; tries < 200000 && !found; ++tries) {
            GameWork::GetPlayerParam(0) = original;
            Event::Work = savedWork;
            CRandom::GetInstance()->SetState(probe);
            if (Event::EventManager::ChooseLandingEvent(*manager) == eventNo) found = probe;
            walker.SetState(probe);
            walker.Step();
            walker.GetState(probe);
        }
    }
    Event::Work = savedWork;
    if (!found) ADD_FAILURE() << "no generator state makes the chooser pick event " << eventNo;
    return found;
}

class UfoEventsAbduction : public EventFrameTest {};

// The sighting chosen on a season board hands over to the abduction: the piece is carried off
// (hidden, no width left), `ufo` is 4, the line names the player, and bit 0x20 of the game flags is
// clear while the beam shines and back as it was afterwards.
TEST_F(UfoEventsAbduction, TheChooserPicksTheSightingAndTheUfoCarriesThePlayerOff) {
    UseRecord(BoardRecord().Computer().Computer().Calendar(8, 2).Story(3));
    TestSupport::MessageRecorder messages;
    std::optional<CRandom::State> found;
    bool flagClearInScene = true;
    bool sceneSeen = false;
    std::uint32_t flagBefore = 0;
    float pieceScale = -1.0f;
    int pieceVisible = -1;
    std::shared_ptr<BoardScene> scene = BoardScene::Steps({
        [](BoardScene& s) { s.ReadMap(kSeasonBoard); },
        [&](BoardScene& s) {
            GameWork::World().currentPlayer = 0;
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            player.p.name = "Ann";
            const auto square = FreeOrdinarySquare(Game::LoadedBoardCells(s.GetMain()));
            ASSERT_TRUE(square);
            player.p.map = kSeasonBoard;
            player.p.cx = unsigned(square->first);
            player.p.cy = unsigned(square->second);
            s.SetMapPosition(square->first, square->second);
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            found = FindChoosingState(kSighting);
            if (!found) return;
            CRandom::GetInstance()->SetState(*found);
            flagBefore = Game::GameFlags & 0x20u;
            s.StartCo(Game::Makers::disMasu(&player.p, &player));
        },
        [&](BoardScene& s) {
            if (auto piece = s.GetMain()->GetObject(0)) {
                pieceVisible = piece->GetVisible();
                if (auto* look = dynamic_cast<QXFramework::Object2DBase*>(piece.get())) pieceScale = look->GetScaleX();
            }
        },
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] {
            // The closing line's key wait sets the bit for itself; the flight and the beam run
            // without it.
            if (Event::CoUfo::Current && Event::CoUfo::Current->GetBeam() != 0) {
                sceneSeen = true;
                flagClearInScene = flagClearInScene && (Game::GameFlags & 0x20u) == 0;
            }
            return scene->Finished();
        },
        kRunBudget, "the sighting and the abduction"));
    ASSERT_TRUE(found);
    EXPECT_TRUE(sceneSeen);
    EXPECT_TRUE(flagClearInScene);
    EXPECT_EQ(Game::GameFlags & 0x20u, flagBefore);
    EXPECT_EQ(GameWork::GetPlayerParam(0).ufo, 4);
    EXPECT_EQ(pieceVisible, 0);
    EXPECT_FLOAT_EQ(pieceScale, 0.0f) << "the piece vanishes with no width left";
    std::vector<int> ids;
    for (const auto& m : messages.messages) ids.push_back(m.textId);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 2166), ids.end());
    ASSERT_NE(std::find(ids.begin(), ids.end(), 4542), ids.end());
    EXPECT_EQ(messages.messages.back().textId, 4542);
    ASSERT_FALSE(messages.messages.back().args.empty());
    EXPECT_EQ(messages.messages.back().args[0].value, "Ann");
}

} // namespace UfoAbductionTestLocal

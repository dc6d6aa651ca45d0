// The UFO scene in a game: a computer player stops on an ordinary square, the real square dispatch
// asks for a landing event, the real chooser picks the sighting (event 31), and its follow-up makes
// the manager play the abduction; at a later turn start the status check brings the player back with
// its gain. The generator state at which the chooser picks event 31 is searched on a copy of the game
// state first.
#include "event/character/EventFrameFixture.h"

#include "event/LandingReach.h"
#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "event/ufo/CoUfo.h"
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
            ASSERT_TRUE(LandingReach::StandOnFreeSquare(s, 0, kSeasonBoard));
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            const auto reach = LandingReach::FindChoosingState({.eventNo = kSighting});
            if (!reach) return;
            found = reach->before;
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

// The archaeologist reached the way a game reaches him: a computer player stops on an ordinary
// square of the main board, the real square dispatch runs the landing chooser, and the event the
// chooser picks from the player's record runs to its end. A dig is agreed on one landing and the
// find is sold on the return visit that kiton forces; an allied player is appraised. The generator
// state for each landing is searched on a copy of the game state, so that the chooser's own draws,
// and the scene's after them, come out as the landing needs.
#include "event/character/TravellerFixture.h"

#include "event/EventWords.h"
#include "event/LandingReach.h"
#include "event/base/EventWork.h"
#include "event/manager/EventManager.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "random/CRandom.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ArchaeologistLandingTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kMainBoard = 0;
constexpr int kArchaeologist = 24;
constexpr int kRunBudget = 20000;
constexpr int kOwnVillage = 2;
constexpr int kNobody = 4;

class ArchaeologistLanding : public TravellerEvents {
protected:
    // Player 0 (a computer player, the leader, 400000 G) stops on a free ordinary square of the main
    // board with the generator at the state found for the landing; setUp changes the record first.
    // Returns the follow-up the manager was left with.
    int Land(const std::function<void()>& setUp, int afterDraws,
             const std::function<bool(const std::vector<std::uint32_t>&)>& after) {
        std::optional<CRandom::State> found;
        int followUp = 0;
        auto scene = BoardScene::Steps({
            [](BoardScene& s) { s.ReadMap(kMainBoard); },
            [&](BoardScene& s) {
                GameWork::World().currentPlayer = 0;
                GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
                if (!LandingReach::StandOnFreeSquare(s, 0, kMainBoard)) {
                    ADD_FAILURE() << "the main board has no free ordinary square";
                    return;
                }
                player.p.money = 400000;
                player.rank = 1;
                for (GameWork::VILLAGE& village : GameWork::World().villages)
                    village.owner = kNobody;
                GameWork::World().villages[kOwnVillage].owner = 0;
                GameWork::World().villages[kOwnVillage].lv = 1;
                setUp();
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();
                const auto reach = LandingReach::FindChoosingState(
                    {.eventNo = kArchaeologist,
                     .wanted = [&](const CRandom::State& state) {
                         return after(TestSupport::DrawsFrom(state, afterDraws));
                     },
                     .tries = 400000});
                if (!reach) return;
                found = reach->before;
                CRandom::GetInstance()->SetState(*found);
                Event::Work.lastFollowUp = 0;
                s.StartCo(Game::Makers::disMasu(&player.p, &player));
            },
            [&](BoardScene&) { followUp = Event::Work.lastFollowUp; },
        });
        EXPECT_NE(Enter(scene), nullptr);
        EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, kRunBudget,
                                                          "the archaeologist's landing"));
        EXPECT_TRUE(found);
        LeaveBoard();
        return followUp;
    }

    static std::vector<int> Texts(const TestSupport::MessageRecorder& messages) {
        std::vector<int> ids;
        for (const Game::ShownMessage& m : messages.messages)
            ids.push_back(m.textId);
        return ids;
    }
};

// A village owner agrees to the dig (the chooser's random pick, the scan's draw at his only village,
// then the computer's odd answer), and on a later landing kiton forces the return visit: the
// chooser's second draw decides the find, the find draw gives the last entry, and the computer buys
// it, appraised, for half its price.
TEST_F(ArchaeologistLanding, ArchaeologistDigIsAgreedAndTheFindSoldOnTheReturnVisit) {
    UseRecord(BoardRecord().Computer().Computer().Calendar(8, 2).Story(3));
    GameWork::PlayerParam saved;
    {
        TestSupport::MessageRecorder messages;
        const int followUp = Land([] { GameWork::GetPlayerParam(0).kiton = 0; }, 2,
                                  [](const auto& d) { return d[0] % 10 == 0 && d[1] % 2 == 1; });
        EXPECT_EQ(followUp, Event::kEventDone);
        EXPECT_EQ(Texts(messages), (std::vector<int>{2037, 2018, 2034, 2039}));
        EXPECT_EQ(GameWork::GetPlayerParam(0).kiton, 1);
        saved = GameWork::GetPlayerParam(0);
    }
    {
        TestSupport::MessageRecorder messages;
        const int followUp = Land([&saved] { GameWork::GetPlayerParam(0).kiton = saved.kiton; }, 1,
                                  [](const auto& d) { return d[0] % 256 == 255; });
        EXPECT_EQ(followUp, Event::kEventDone);
        EXPECT_EQ(Texts(messages), (std::vector<int>{2038, 2022, 2035, 2040, 2033, 2019}));
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        EXPECT_EQ(player.kiton, 0);
        EXPECT_EQ(player.trs[90], 0x81u);
        EXPECT_EQ(player.p.money, 400000 - 320000);
    }
}

// The chooser's second draw of a return visit can also say the dig found nothing.
TEST_F(ArchaeologistLanding, ArchaeologistReturnVisitCanFindNothing) {
    UseRecord(BoardRecord().Computer().Computer().Calendar(8, 2).Story(3));
    TestSupport::MessageRecorder messages;
    // The chooser's record is read on the copy: kiton 2 shows that its second draw chose the empty
    // dig (the leader of two players finds with 50 in 100).
    const int followUp = Land([] { GameWork::GetPlayerParam(0).kiton = 1; }, 0,
                              [](const auto&) { return GameWork::GetPlayerParam(0).kiton == 2; });
    EXPECT_EQ(followUp, Event::kEventDone);
    EXPECT_EQ(Texts(messages), (std::vector<int>{2029, 2030}));
    EXPECT_EQ(GameWork::GetPlayerParam(0).kiton, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 400000);
}

// An allied player holding two kinds of treasure is marked for the appraisal by the chooser, which
// the scene then makes in the alliance's array.
TEST_F(ArchaeologistLanding, ArchaeologistAlliedPlayerIsAppraisedByTheChoosersMark) {
    UseRecord(BoardRecord().Computer().Computer().Calendar(8, 2).Story(3));
    TestSupport::MessageRecorder messages;
    const int followUp = Land(
        [] {
            GameWork::PlayerParam& p0 = GameWork::GetPlayerParam(0);
            GameWork::PlayerParam& p1 = GameWork::GetPlayerParam(1);
            p0.kiton = 0;
            p0.union_p = 1, p1.union_p = 0;
            p0.union_t = p1.union_t = 0;
            GameWork::World().unionTreasures[0][3] = 1;
            GameWork::World().unionTreasures[0][12] = 2;
        },
        0, [](const auto&) { return GameWork::GetPlayerParam(0).kiton == 3; });
    EXPECT_EQ(followUp, Event::kEventDone);
    EXPECT_EQ(Texts(messages), (std::vector<int>{2024, 2023, 2020}));
    EXPECT_EQ(GameWork::World().unionTreasures[0][3], 0x81u);
    EXPECT_EQ(GameWork::World().unionTreasures[0][12], 0x82u);
    EXPECT_EQ(GameWork::GetPlayerParam(0).kiton, 0);
}

} // namespace ArchaeologistLandingTestLocal

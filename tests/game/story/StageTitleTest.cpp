// The stage title card on the turn cycle's behaviour (started in place of the first boss check):
// a computer closes it through its queued decide, a human's card waits for the button, and a
// missing picture is reported while the card still ends. The BG list keeps its length.
#include "game/story/BossCheckFixture.h"

#include "framework/object/Object2DBase.h"
#include "game/story/CoDispSTitle.h"

#include <gtest/gtest.h>

namespace StageTitleTestLocal {

using TurnTest::ThenRun;
using TurnTest::CoPtr;

class StageTitle : public BoardModeTest {
protected:
    struct CardRun {
        bool started = false, ended = false;
        std::size_t bgsBefore = 0, bgsAfter = 0;
        std::uint32_t shownColour = 0;
    };

    // The card in place of the first boss check, for the current record.
    static Game::Maker<CoPtr()>::Scope CardInsteadOfCheck(CardRun& run) {
        return Game::Maker<CoPtr()>::Scope(Game::Makers::checkBoss, [&run, f = Game::Makers::checkBoss.Get()]() -> CoPtr {
            if (run.started) return f();
            run.started = true;
            run.bgsBefore = Game::MainLoop::Current()->GetBGs().size();
            return Game::GameBehaviour::MakeCo<ThenRun>(Game::GameBehaviour::MakeCo<Game::CoDispSTitle>(), [&run] {
                run.bgsAfter = Game::MainLoop::Current()->GetBGs().size();
                run.ended = true;
            });
        });
    }

    static std::uint32_t CardColour() {
        auto* card = dynamic_cast<QXFramework::Object2DBase*>(
            Game::MainLoop::Current()->GetBGObject(Game::CoDispSTitle::kCardId).get());
        return card ? card->GetColor() : 0;
    }
};

TEST_F(StageTitle, AComputerClosesTheCardByItsQueuedDecideAHumansCardWaitsForTheButton) {
    TurnTest::AutoSlotScope autoSlot;
    for (bool computer : {true, false}) {
        SCOPED_TRACE(computer ? "computer" : "human");
        TestSupport::BoardRecord board;
        if (computer)
            board.Computer().Computer();
        else
            board.Human(4).Computer();
        board.Calendar(1, 2).CurrentPlayer(0);
        UseRecord(board);
        GameWork::World().turn.story = 3;
        TurnTest::StepLog log;
        CardRun run;
        auto card = CardInsteadOfCheck(run);
        GameHarness::beforeFrame = nullptr;
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        // Faded in: the card stands fully opaque and waits.
        ASSERT_TRUE(TurnTest::Play([] { return CardColour() == 0xFFFFFFFFu; }, 600, "the card shown"));
        if (computer) {
            ASSERT_TRUE(TurnTest::Play([&] { return run.ended; }, 400, "the computer closing the card"));
        } else {
            for (int frame = 0; frame < 400 && !run.ended; ++frame)
                GameHarness::Frame();
            EXPECT_FALSE(run.ended) << "nothing closes a human's card";
            Hold({{0, 0x10}, {1, 0x10}, {2, 0x10}, {3, 0x10}, {4, 0x10}, {5, 0x10}});
            ASSERT_TRUE(TurnTest::Play([&] { return run.ended; }, 200, "the human's decide"));
        }
        EXPECT_EQ(run.bgsAfter, run.bgsBefore);
        EXPECT_EQ(Game::MainLoop::Current()->GetBGObject(Game::CoDispSTitle::kCardId), nullptr);
        LeaveBoard();
    }
}

TEST_F(StageTitle, AMissingPictureIsReportedWithItsPathAndTheCardStillEnds) {
    TurnTest::AutoSlotScope autoSlot;
    TestSupport::BoardRecord board;
    board.Computer().Computer().Calendar(1, 2).CurrentPlayer(0);
    UseRecord(board);
    GameWork::World().turn.story = 12; // no picture numbered 11
    const std::string path = Game::CoDispSTitle::TitlePath();
    TurnTest::StepLog log;
    CardRun run;
    auto card = CardInsteadOfCheck(run);
    Hold({{5, 0x10}});
    testing::internal::CaptureStderr();
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    const bool ended = TurnTest::Play([&] { return run.ended; }, 800, "the card without its picture");
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    EXPECT_NE(path.find("S_TIT11_00.mpd"), std::string::npos);
    EXPECT_NE(errors.find(path), std::string::npos) << errors;
    EXPECT_EQ(run.bgsAfter, run.bgsBefore);
    LeaveBoard();
}

} // namespace StageTitleTestLocal

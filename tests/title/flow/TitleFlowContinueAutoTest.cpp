// Continuing the "Auto" save on this machine: the load screen loads it, the setup ends with a game
// to start, and the board comes up in its continued-game mode without a fade-in, at the saved turn.
#include "game/TurnCycleFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/screen/Fade.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoMakers.h"
#include "game/fileio/CoFileIO.h"
#include "title/flow/ContinueStand.h"
#include "title/flow/TitleFlowHost.h"

namespace {

using TestSupport::BoardRecord;
using Title::TitleGo;

// The load screen as it ends after the player picked a slot: the slot's game is loaded.
class LoadsSlot : public Game::CoFileIO {
public:
    LoadsSlot(int mode, SaveData::Slot slot) : CoFileIO(mode), m_slot(slot) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume == kStart) {
            SaveData::LoadGame(m_slot);
            m_resume = 1;
        }
        if (SaveData::GetStatus() == SaveData::StatusPending) return true;
        Game::FileIOResult = SaveData::GetStatus() == SaveData::StatusOk ? 1 : 0;
        Game::FileIOSlot = m_slot;
        m_resume = kFinished;
        return false;
    }

private:
    SaveData::Slot m_slot;
};

class TitleFlowContinueAuto : public TurnCycleTest {};

TEST_F(TitleFlowContinueAuto, LoadingAutoStartsModeOneWithoutAFadeInAndResumesAtTheSavedTurn) {
    TurnTest::AutoSlotScope autoSlot;
    // The saved game: the second player's turn on day 3 of week 2.
    BoardRecord saved;
    saved.Computer().Computer().Computer().Calendar(2, 3).CurrentPlayer(1).VillainWaits();
    UseRecord(saved);
    SaveData::SaveGame(SaveData::kSlotAuto);
    SaveData::Service::Instance().Finish();
    ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    UseRecord(BoardRecord());
    ASSERT_NE(GameWork::World().turn.day, 3);

    TitleFlowTest::HostMode* host = TitleFlowTest::EnterHost();
    ASSERT_NE(host, nullptr);
    TitleGo::s_playMode = 0;
    Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope screen(
        Game::Makers::fileIO, [](int mode) { return std::make_shared<LoadsSlot>(mode, SaveData::kSlotAuto); });
    auto flow = TitleGo::ContinueStand::Create();
    {
        TitleFlowTest::Pads pads([frame = 0]() mutable { return (frame++ % 2) ? 0x10u : 0u; });
        GamepadInstance().SetInputMode(2);
        host->Go().GetCoroutines().Start(flow);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
            [&] { return flow->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; }, 3000,
            "the continue flow to end"));
    }
    SetPadWatch(false);
    ClearPadLostFlags();
    ASSERT_EQ(TitleGo::ContinueStand::s_result, TitleGo::ContinueStand::kStart);
    EXPECT_EQ(GameWork::World().turn.day, 3);
    EXPECT_EQ(GameWork::World().currentPlayer, 1);

    // As the title loop does with a continued game: the board in mode 1, 16 frames out, none in.
    TurnTest::AutoSlotScope::Remove();
    TurnTest::StepLog log;
    ChangeModeToGameMain(1);
    ModeManager::GetInstance().m_fadeInFrames = 0;
    int frames = 0;
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] {
            ++frames;
            return Game::GameMain::Current() != nullptr;
        },
        200, "the board mode"));
    EXPECT_EQ(Game::CurrentGameMode, 1);
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 18);
    EXPECT_TRUE(Fade::GetInstance().IsFinished()) << "no fade-in after the switch";
    ASSERT_TRUE(TurnTest::Play([&] { return log.Has("menu 1"); }, 400, "the resumed turn"));
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(std::find(log.entries.begin(), log.entries.end(), "init 1 3") != log.entries.end(), true)
        << "the resumed turn is the saved player's on the saved day";
    EXPECT_FALSE(log.Has("init 0 3"));
}

} // namespace

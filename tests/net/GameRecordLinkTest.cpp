#include "net/GameRecordLink.h"
#include "foundation/input/Gamepad.h"
#include "foundation/screen/ModeManager.h"
#include "foundation/records/WorldRecord.h"
#include "net/SyncGamepad.h"

#include <gtest/gtest.h>

namespace {

TEST(GameRecordLinkTest, PlayersComeFromTheGameRecord) {
    auto& players = GameWork::PlayerVector();
    auto saved = players;
    players.assign(2, GameWork::Player());
    players[0].m_param.netPlayerId = 0x110000100000001ull;
    players[0].m_param.pad_slot = 4;
    players[1].m_param.com = 1;
    players[1].m_param.p.status[28] = 1;
    net::GameRecordLink link;
    EXPECT_EQ(link.PlayerCount(), 2);
    EXPECT_EQ(link.NetPlayerId(0), 0x110000100000001ull);
    EXPECT_EQ(link.PadSlot(0), 4);
    EXPECT_EQ(link.Com(1), 1);
    EXPECT_EQ(link.AutoControlled(1), 1);
    link.SetCom(1, 0);
    EXPECT_EQ(players[1].m_param.com, 0u);
    // Players beyond the record answer as nobody.
    EXPECT_EQ(link.NetPlayerId(2), 0u);
    EXPECT_EQ(link.PadSlot(-1), -1);
    players = saved;
}

TEST(GameRecordLinkTest, PadWordsAndReplayedKindsGoThroughThePadLayer) {
    net::GameRecordLink link;
    link.SetButtons(6, {0x10, 0x10, 0, 0x10});
    EXPECT_EQ(GamepadInstance().Slot(6).trigger, 0x10u);
    EXPECT_EQ(link.GetButtons(6), (net::PadButtons{0x10, 0x10, 0, 0x10}));
    link.ResetPadRecord(6, 2);
    EXPECT_EQ(GamepadInstance().Slot(6).trigger, 0u);
    EXPECT_EQ(link.GetControllerType(6), 2);
    EXPECT_EQ(link.GetButtons(42), net::PadButtons{});
}

TEST(GameRecordLinkTest, LeavingTheGameFallsBackToTheFirstInstalledMode) {
    auto savedReset = ModeFactories::reset, savedTitle = ModeFactories::title,
         savedLogo = ModeFactories::logo;
    int made = 0;
    ModeFactories::reset = nullptr;
    ModeFactories::title = nullptr;
    ModeFactories::logo = [&made]() -> std::unique_ptr<Utility::Task<>> {
        ++made;
        return nullptr;
    };
    net::GameRecordLink link;
    link.LeaveGame(net::NextMode::Reset);
    EXPECT_TRUE(ModeManager::GetInstance().IsSwitchPending());
    ModeFactories::reset = savedReset;
    ModeFactories::title = savedTitle;
    ModeFactories::logo = savedLogo;
    ModeManager::GetInstance().Request(nullptr);
}

} // namespace

#include "net/GameRecordLink.h"
#include "foundation/input/Gamepad.h"
#include "screen/ModeManager.h"
#include "foundation/records/WorldRecord.h"
#include "net/SyncGamepad.h"

#include <gtest/gtest.h>

#include <string>

namespace GameRecordLinkTestLocal {

TEST(GameRecordLinkTest, PlayersComeFromTheGameRecord) {
    auto& players = GameWork::PlayerVector();
    // players refers to the global vector itself, while saved is a copy. The checks are EXPECTs,
    // so a failed one still reaches the restore at the end.
    auto saved = players;
    players.assign(2, GameWork::Player());
    // The id needs more than 32 bits, so a narrowed copy would not compare equal.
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
    // Index 2 is one past the two players and -1 lies before the first; the id falls back to 0,
    // the slot to -1.
    EXPECT_EQ(link.PadSlot(-1), -1);
    players = saved;
}

TEST(GameRecordLinkTest, PadWordsAndReplayedKindsGoThroughThePadLayer) {
    net::GameRecordLink link;
    link.SetButtons(6, {0x10, 0x10, 0, 0x10});
    EXPECT_EQ(GamepadInstance().Slot(6).trigger, 0x10u);
    EXPECT_EQ(link.GetButtons(6), (net::PadButtons{0x10, 0x10, 0, 0x10}));
    // One call does both: it clears the words set above and makes 2 the slot's controller type.
    link.ResetPadRecord(6, 2);
    EXPECT_EQ(GamepadInstance().Slot(6).trigger, 0u);
    EXPECT_EQ(link.GetControllerType(6), 2);
    EXPECT_EQ(link.GetButtons(42), net::PadButtons{});
}

// Leaving makes the mode asked for, or the first installed one after it: reset, title, logo.
TEST(GameRecordLinkTest, LeavingTheGameFallsBackToTheFirstInstalledMode) {
    auto savedReset = ModeFactories::reset, savedTitle = ModeFactories::title,
         savedLogo = ModeFactories::logo;
    std::string made;
    // The inner lambda copies name, which ends with this call, but refers to made. It returns
    // null, so no real mode is built.
    const auto factory = [&made](char name) -> ModeManager::Factory {
        return [&made, name]() -> std::unique_ptr<Utility::Task<>> {
            made += name;
            return nullptr;
        };
    };
    struct Case {
        bool reset, title, logo;
        net::NextMode next;
        const char* made;
    };
    // The search only goes forward: in the fifth case reset is installed, but Title was asked for
    // and is absent, so logo is made. With nothing installed, no switch is requested.
    const Case cases[] = {
        {true, true, true, net::NextMode::Reset, "r"},   {false, true, true, net::NextMode::Reset, "t"},
        {false, false, true, net::NextMode::Reset, "l"}, {true, true, true, net::NextMode::Title, "t"},
        {true, false, true, net::NextMode::Title, "l"},  {false, false, false, net::NextMode::Reset, ""},
    };
    ModeManager& modes = ModeManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.reset << c.title << c.logo << " next " << static_cast<int>(c.next));
        ModeFactories::reset = c.reset ? factory('r') : nullptr;
        ModeFactories::title = c.title ? factory('t') : nullptr;
        ModeFactories::logo = c.logo ? factory('l') : nullptr;
        made.clear();
        net::GameRecordLink link;
        link.LeaveGame(c.next);
        EXPECT_EQ(modes.IsSwitchPending(), *c.made != '\0');
        // Without fades the switch can finish within the few updates below; the limit of 4 keeps a
        // stuck switch from hanging the test.
        modes.m_fadeOutFrames = modes.m_fadeInFrames = 0;
        for (int i = 0; i < 4 && modes.IsSwitchPending(); ++i)
            modes.Update();
        EXPECT_FALSE(modes.IsSwitchPending());
        // Comparing the whole string also shows that the factory ran exactly once.
        EXPECT_EQ(made, c.made);
    }
    // The test's factories refer to the local made, so they must not stay installed after it is
    // gone.
    ModeFactories::reset = savedReset;
    ModeFactories::title = savedTitle;
    ModeFactories::logo = savedLogo;
}

} // namespace GameRecordLinkTestLocal

/*
 * Checks how a Gamepad folds stick bits into d-pad bits, picks the slots a query reads, logs
 * sounds and reports controller kinds. The fixture empties the shared sound log and resets the
 * button setting, then registers a recorder as the sound service around the pad under test. Tests
 * write trigger, repeat or hold words straight into slots and read them back through the pad's
 * queries, so no device input is needed.
 */
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/input/IBoardInput.h"
#include "foundation/sound/ISoundEffects.h"
#include "kernel/file/Settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace GamepadTestLocal {

std::vector<std::uint32_t> g_sounds;

struct RecordedSounds : ISoundEffects {
    void PlaySE(std::uint32_t effect) override { g_sounds.push_back(effect); }
};

struct AutoInput : GameWork::IBoardInput {
    bool IsAutoInput() override { return true; }
};

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_sounds.clear();
        // The setting and the sound log are global, so values from an earlier test would otherwise
        // carry over.
        Kernel::Settings::ButtonType = 0;
    }
    RecordedSounds m_sounds;
    // Declared after m_sounds: members are destroyed in reverse order, so the registration ends
    // before the recorder does.
    Utility::Service<ISoundEffects>::Scope m_soundScope{m_sounds};
    Gamepad pad;
};

TEST(GamepadMerge, StickDirectionsFoldIntoTheDpad) {
    struct Case {
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {0x10000, 0x1},          // left stick up
        {0x10000 | 0x2, 0x0},    // stick up and d-pad down cancel
        {0x40004 | 0x8, 0x0},    // left twice and right cancel; no stick bits remain
        {0x10 | 0x800000, 0x18}, // right stick right keeps the decide bit
        {0xFF000000, 0xFF000000},
    };
    for (const Case& c : cases) EXPECT_EQ(Gamepad::MergeStickIntoDpad(c.in), c.out) << std::hex << c.in;
}

TEST_F(GamepadTest, InputModeZeroFollowsAutomaticInput) {
    // Different bits in the two slots let the returned value show which slot was read.
    pad.Slot(4).trigger = 0x10;
    pad.Slot(5).trigger = 0x20;
    pad.SetTarget(4, false);
    EXPECT_EQ(pad.GetTrigger(), 0x10u);
    {
        AutoInput automatic;
        Utility::Service<GameWork::IBoardInput>::Scope board(automatic);
        EXPECT_EQ(pad.GetTrigger(), 0x20u);
    }
    pad.SetTarget(4, true);
    EXPECT_EQ(pad.GetTrigger(), 0x20u);
    // Mode 1 with target 5 reads the first connected pad: the keyboard when no controller.
    pad.SetInputMode(1);
    pad.SetTarget(5, false);
    EXPECT_EQ(pad.GetActivePad(), 4);
    EXPECT_EQ(pad.GetTrigger(), 0x10u);
}

TEST_F(GamepadTest, AllPadsAndListenedSlotsCombine) {
    pad.Slot(0).hold = 0x1;
    pad.Slot(4).hold = 0x2;
    pad.Slot(7).hold = 0x4;
    // Mode 2 joins the slots: 0x1 | 0x2 | 0x4 = 0x7. Mode 4 takes just the listened slot 4, hence
    // 0x2.
    pad.SetInputMode(2);
    EXPECT_EQ(pad.GetHold(), 0x7u);
    pad.SetInputMode(4);
    pad.SetListen(4, true);
    EXPECT_EQ(pad.GetHold(), 0x2u);
}

TEST_F(GamepadTest, TargetStackRestoresPadAndFlag) {
    pad.SetTarget(1, false);
    pad.PushTarget();
    pad.SetTarget(2, true);
    EXPECT_EQ(pad.PopTarget(), 1);
    EXPECT_EQ(pad.GetTargetPad(), 1);
    pad.Slot(5).trigger = 0x10;
    pad.SetInputMode(1);
    EXPECT_EQ(pad.GetTrigger(), 0u) << "the flag came back clear, so slot 5 is not read";
}

TEST_F(GamepadTest, SoundsPlayOnlyForWhatIsAsked) {
    pad.SetTarget(4, false);
    pad.Slot(4).trigger = 0x10;
    pad.Slot(4).repeat = 0x10000;
    EXPECT_TRUE(pad.IsDecide());
    EXPECT_FALSE(pad.IsCancel());
    EXPECT_TRUE(pad.CursorUp());
    EXPECT_TRUE(pad.RepeatUp());
    EXPECT_TRUE(pad.IsTrigger(0x10));
    // Four queries answer true but two effects are logged; comparing the whole vector fixes their
    // number and order.
    EXPECT_EQ(g_sounds, (std::vector<std::uint32_t>{57, 56}));
}

TEST_F(GamepadTest, ControllerKindsAndForcedGlyphStyles) {
    EXPECT_EQ(pad.GetControllerType(4), 7);
    EXPECT_EQ(pad.GetControllerType(6), -1);
    EXPECT_EQ(pad.GetControllerType(0), -1) << "nothing connected";
    EXPECT_EQ(pad.CountConnectedPads(), 1);
    Kernel::Settings::ButtonType = 5;
    // Setting 5 gives empty slot 0 the keyboard's 7, yet slot 6 stays -1; setting 3 turns slot 4's
    // own 7 into 2.
    EXPECT_EQ(pad.GetButtonLayoutType(0), 7);
    EXPECT_EQ(pad.GetButtonLayoutType(6), -1);
    Kernel::Settings::ButtonType = 3;
    EXPECT_EQ(pad.GetButtonLayoutType(4), 2);
    Kernel::Settings::ButtonType = 0;
    EXPECT_EQ(pad.GetButtonLayoutType(4), 7);
}

TEST_F(GamepadTest, SavedWordsComeBackAfterTheFrame) {
    pad.Slot(2).hold = 0x8;
    pad.SaveWords();
    pad.Slot(2).hold = 0x1; // replaced by online synchronisation for this frame
    pad.RestoreWords();
    EXPECT_EQ(pad.Slot(2).hold, 0x8u);
}

} // namespace GamepadTestLocal

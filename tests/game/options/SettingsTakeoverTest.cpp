// A person hands their seat to the computer from the turn menu's Settings as a player does (Switch,
// CPU Type A, decide): the queued cancel closes the options screen, the computer plays the rest of
// that turn, and the hint under the next command menu offers the seat back.
#include "game/TurnCycleFixture.h"
#include "game/options/HandOver.h"

#include "foundation/records/WorldRecord.h"
#include "game/menu/MenuWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"

namespace SettingsTakeoverTestLocal {

using OptionsTest::HandOver;
using TestSupport::BoardRecord;

class SettingsTakeover : public BoardModeTest {};

TEST_F(SettingsTakeover, TheComputerPlaysTheTurnOfAPersonWhoSwitchedToCpuTypeA) {
    BoardRecord board;
    board.Human(4).Computer().Calendar(1, 1).VillainWaits();
    // Apart, so that neither turn starts in a battle.
    board.Player(1).x = 20;
    UseRecord(board);
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    TurnTest::StepLog log;
    HandOver hand;
    // After the hand-over, the person waits for the hint and asks for the seat back once.
    bool askBack = false;
    std::vector<int> hints;
    GameHarness::beforeFrame = [&] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words = Gamepad::Words{};
        const std::uint32_t buttons = hand.Done() ? (askBack ? 0x8000u : 0u) : hand.Buttons();
        words.hold = words.trigger = words.repeat = buttons;
    };
    Game::MainLoop* loop = TurnTest::EnterTurnCycle(1);
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return hand.Done(); }, 3000, "the hand-over in the settings"))
        << ::testing::PrintToString(log.entries);
    EXPECT_EQ(hand.seat, 0);
    const GameWork::PlayerParam& person = GameWork::GetPlayerParam(0);
    ASSERT_TRUE(
        TurnTest::Play([] { return Game::SettingInstance == nullptr; }, 300, "the options screen to end"));
    EXPECT_EQ(person.com, 2u);
    EXPECT_EQ(person.comType, GameWork::PlayerParam::ComType::Cautious);
    EXPECT_TRUE(person.becameCom);

    // The options screen ends by the computer's queued cancel, and the computer plays the turn to
    // its end (the next player's turn starts) within a bound.
    ASSERT_TRUE(TurnTest::Play(
        [&] {
            if (loop->HintPlayer() == 0 && (hints.empty() || hints.back() != loop->ShownHint()))
                hints.push_back(loop->ShownHint());
            if (!hints.empty() && hints.back() == 0) askBack = true;
            return log.Has("init 1 1");
        },
        1500, "the computer to play the person's turn"));
    EXPECT_EQ(Game::SettingInstance, nullptr);
    EXPECT_EQ(Game::CpuTakeover, 0);
    EXPECT_EQ(log.Count("menu 0"), 1) << "one command menu served the whole turn";
    askBack = false;
    ASSERT_FALSE(hints.empty()) << "the hint under the computer's command menu";
    EXPECT_EQ(hints.front(), 0);
    EXPECT_EQ(hints.back(), 1) << "the seat comes back next turn";
    ASSERT_TRUE(TurnTest::Play([&] { return log.Has("init 0 2"); }, 1500, "the person's next turn"));
    EXPECT_EQ(person.com, 0u) << "human again";
}

} // namespace SettingsTakeoverTestLocal

// Online battles between two machines: masu-lobby and two masu-battlepeer programs, each the whole
// game headless, fight one battle between the humans of the two machines (each machine presses its
// own human's buttons from a seeded script) and must end with the same records, actions and
// CRandom state; a machine that loses its link during a choice sends both back to the title. In the
// test process: the one-shot values of a choice count only for a player of the machine that sent
// them.
#include "game/BoardModeFixture.h"
#include "game/BoardOnlineFixture.h"

#include "battle/OnlineMachines.h"

#include "battle/choice/command/CoBcmdSelCommand.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/input/Gamepad.h"
#include "game/script/CoMakers.h"
#include "title/shell/CReset.h"
#include "game/standins/EndsAtFirstStep.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace BattleOnlineTestLocal {

using TestSupport::BoardScene;

using OnlineMachines::Child;
using OnlineMachines::LineStarting;
using OnlineMachines::TwoMachines;

class BattleOnline : public BoardModeTest {};

TEST_F(BattleOnline, TheHumansOfTwoMachinesFightTheSameBattle) {
    for (const char* seed : {"7", "20261215"}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        TwoMachines machines;
        ASSERT_FALSE(machines.address.empty()) << "the lobby did not start";
        machines.Run({"--seed", seed, "--presses", "patient"}, {"--seed", seed, "--presses", "patient"});
        EXPECT_EQ(machines.owner.status, 0) << machines.owner.text;
        EXPECT_EQ(machines.member.status, 0) << machines.member.text;
        const std::string digest = LineStarting(machines.owner.text, "digest ");
        ASSERT_FALSE(digest.empty()) << machines.owner.text;
        EXPECT_EQ(digest, LineStarting(machines.member.text, "digest ")) << machines.member.text;
        // The battle ran to an end code and drew from the generator.
        EXPECT_EQ(digest.rfind("digest end ", 0), 0u) << digest;
        EXPECT_EQ(digest.find("random 1 0"), std::string::npos) << digest;
    }
}

// With one hit point each the first blow that lands decides the battle: the aftermath of the defeat
// runs on both machines (the barrier, the acting player, the winner's choices driven by its own
// machine's pad) and both end with the same records and generator state. Both hands are patient
// (each press made once the game stands still), so that the outcome does not hang on timing.
TEST_F(BattleOnline, ADefeatBetweenTheTwoMachinesPlayersEndsTheSameOnBoth) {
    // With seed 2 the owner's player wins, with seed 1 the member's: each machine once drives the
    // winner's choices.
    const struct {
        const char* seed;
        const char* loser;
    } cases[] = {{"2", "| p1 hp 0/"}, {"1", "| p0 hp 0/"}};
    for (const auto& [seed, loser] : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        TwoMachines machines;
        ASSERT_FALSE(machines.address.empty()) << "the lobby did not start";
        machines.Run({"--seed", seed, "--hp", "1", "--presses", "patient"},
                     {"--seed", seed, "--hp", "1", "--presses", "patient"});
        EXPECT_EQ(machines.owner.status, 0) << machines.owner.text;
        EXPECT_EQ(machines.member.status, 0) << machines.member.text;
        const std::string digest = LineStarting(machines.owner.text, "digest ");
        ASSERT_FALSE(digest.empty()) << machines.owner.text;
        EXPECT_EQ(digest, LineStarting(machines.member.text, "digest ")) << machines.member.text;
        EXPECT_EQ(digest.rfind("digest end 1 ", 0), 0u) << digest;
        EXPECT_NE(digest.find(loser), std::string::npos) << digest;
    }
}

TEST_F(BattleOnline, ALinkLostDuringAChoiceSendsBothMachinesBackToTheTitle) {
    for (const bool ownerLeaves : {false, true}) {
        SCOPED_TRACE(ownerLeaves ? "the owner leaves" : "the member leaves");
        TwoMachines machines;
        ASSERT_FALSE(machines.address.empty()) << "the lobby did not start";
        const std::vector<std::string> leave{"--seed", "11", "--mode", "leave"}, stay{"--seed", "11", "--mode", "stay"};
        machines.Run(ownerLeaves ? leave : stay, ownerLeaves ? stay : leave);
        Child& leaver = ownerLeaves ? machines.owner : machines.member;
        Child& stayer = ownerLeaves ? machines.member : machines.owner;
        EXPECT_EQ(leaver.status, 0) << leaver.text;
        EXPECT_EQ(stayer.status, 0) << stayer.text;
        EXPECT_NE(LineStarting(leaver.text, "left during Battle::CoBcmdSelCommand"), "") << leaver.text;
        EXPECT_NE(LineStarting(leaver.text, "ended in title mode"), "") << leaver.text;
        EXPECT_NE(LineStarting(stayer.text, "ended in title mode"), "") << stayer.text;
    }
}

// ---- One-shot values in the running game ----

// A choice's one-shot exchange on the board of the running game: it starts the exchange, then in
// every pass takes what arrived and notes what reached the pad slots of both players (4 this
// machine's player 0, 6 the peer's player 1); `send` runs once a pass and may send a value.
struct OneshotChoice {
    std::vector<std::uint32_t> slot4, slot6;
    std::function<void()> send;
    bool started = false;
    int passes = 0; // passes in the exchange, once both machines are in it

    std::shared_ptr<BoardScene> Scene() {
        return BoardScene::Make([this](BoardScene&, const QXFramework::Behaviour::Ptr& self) {
            net::SyncGamepad& pad = net::SyncGamepadInstance();
            if (!started) {
                started = true;
                if (pad.OneshotStart(net::AsOnline(self))) return true;
            }
            ++passes;
            pad.OneshotReceive();
            if (const std::uint32_t b = GamepadInstance().Slot(4).trigger) slot4.push_back(b);
            if (const std::uint32_t b = GamepadInstance().Slot(6).trigger) slot6.push_back(b);
            if (send) std::exchange(send, nullptr)();
            return true;
        });
    }
};

TEST_F(BattleOnline, AOneshotPickCountsOnlyForAPlayerOfTheMachineThatSentIt) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    UseRecord(online.Record());
    BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::int32_t, int)>::Scope abandon(
        Game::Makers::messageWaitById,
        [](std::int32_t, int) { return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>(); });
    // The peer's own view: player 0 is the game's machine's (its slot 6), player 1 its own (slot 4).
    NetTest::OnlinePeer& peer = online.peer;
    peer.game.players = {{online.SelfId(), 6}, {peer.Id(), 4}};
    std::vector<std::uint32_t> atPeer6, atPeer4;
    bool peerStarted = false;
    online.Pump([&] {
        if (!peerStarted) {
            peerStarted = true;
            peer.Run([&peer, line = 0]() mutable {
                if (line == 0) {
                    line = 1;
                    if (peer.pad->OneshotStart(peer.script)) return true;
                }
                return false;
            });
        }
    });
    OneshotChoice choice;
    ASSERT_NE(Enter(choice.Scene()), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return choice.passes > 0 && peer.script->Empty(); }, 100,
        "both machines in the exchange"));
    const auto peerTakes = [&] {
        peer.pad->OneshotReceive();
        if (peer.game.pads[6].trigger) atPeer6.push_back(peer.game.pads[6].trigger);
        if (peer.game.pads[4].trigger) atPeer4.push_back(peer.game.pads[4].trigger);
        peer.game.pads[6] = peer.game.pads[4] = {};
    };
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            GameHarness::Frame();
            peerTakes();
        }
    };

    // Each machine sends for its own player: the value reaches the other machine's slot of it.
    choice.send = [] { net::SyncGamepadInstance().OneshotSend(0, 0x10); };
    peer.pad->OneshotSend(1, 0x20);
    frames(10);
    EXPECT_EQ(atPeer6, std::vector<std::uint32_t>{0x10});
    EXPECT_EQ(choice.slot6, std::vector<std::uint32_t>{0x20});

    // A machine does not send for a player of another machine.
    choice.send = [] { net::SyncGamepadInstance().OneshotSend(1, 0x10); };
    frames(10);
    EXPECT_TRUE(atPeer4.empty());
    EXPECT_EQ(atPeer6, std::vector<std::uint32_t>{0x10});

    // A value that comes anyway, in the name of this machine's player, is refused: nothing reaches
    // the player's slot, and the game, whose peers broke the exchange, goes back to the title.
    const net::OneshotSendData forged{0, 7, 0x10};
    std::vector<std::uint8_t> bytes(8 + sizeof forged, 0);
    const std::int32_t kind = net::QXMatching::MakeKind(peer.qx->GetSequences().oneshot, net::QXMatching::TagOneshot);
    std::memcpy(bytes.data(), &kind, 4);
    std::memcpy(bytes.data() + 8, &forged, sizeof forged);
    peer.matching->Othercast(bytes.data(), static_cast<std::uint32_t>(bytes.size()), true);
    bool resetSeen = false;
    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] {
            resetSeen = resetSeen || BoardTest::InMode(typeid(Reset::CReset));
            return BoardTest::InMode(typeid(BoardTest::ProbeMode));
        },
        300, "the title after the refused value"));
    EXPECT_TRUE(resetSeen);
    EXPECT_TRUE(choice.slot4.empty());
    EXPECT_EQ(choice.slot6, std::vector<std::uint32_t>{0x20});
}


// The detail panel of a side whose player the other machine operates does not open on this
// machine, whatever arrives on that player's pad; this machine's side opens its panel.
TEST_F(BattleOnline, APanelOfASidePlayedOnTheOtherMachineDoesNotOpenHere) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    UseRecord(online.Record());
    Battle::ResetBattleState();
    for (int side = 0; side < 2; ++side) {
        Battle::SetSlotControl(side, side);
        Battle::FillBattleSlot(side, side);
    }
    Battle::CoBcmdSelCommand selection;
    EXPECT_TRUE(selection.IsSideLocal(0));
    EXPECT_FALSE(selection.IsSideLocal(1));
    // Both panel buttons held on every pad, so each side's pad reads them.
    const auto pressBoth = [] {
        for (int slot = 0; slot < Gamepad::kSlots; ++slot) {
            Gamepad::Words& words = GamepadInstance().Slot(slot);
            words.hold = words.trigger = Battle::CoBcmdSelCommand::kPanelButtons[0] |
                                         Battle::CoBcmdSelCommand::kPanelButtons[1];
        }
    };
    selection.mode = Battle::CoBcmdSelCommand::kSide1;
    for (int frame = 0; frame < 8; ++frame) {
        pressBoth();
        selection.DrawCommandPlates();
    }
    EXPECT_EQ(selection.panelAlpha[1], 0.0f) << "the other machine's side";
    EXPECT_EQ(selection.panelAlpha[0], 0.0f);
    selection.mode = Battle::CoBcmdSelCommand::kSide0;
    pressBoth();
    selection.DrawCommandPlates();
    EXPECT_GT(selection.panelAlpha[0], 0.0f) << "this machine's side";
    for (int slot = 0; slot < Gamepad::kSlots; ++slot)
        GamepadInstance().Slot(slot) = Gamepad::Words{};
    Battle::ResetBattleState();
}

} // namespace BattleOnlineTestLocal

// The two new-game screens that decide an outcome for a whole group, between the running game and
// an in-process peer in one room: the play order (the room owner's order is the order on both
// machines, whichever machine stopped the roulette) and the final check (one decide, on either
// machine, ends the screen on both). The peer speaks the screens' side of the exchange: the one-shot
// presses, the barriers and the owner's player table.
#include "title/screens/ComSel.h"
#include "title/screens/SplTrn.h"
#include "title/screens/SttChk.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/BoardOnlineFixture.h"
#include "support/BoardRecord.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"
#include "support/ScopedValue.h"
#include "title/SetupRecords.h"
#include "title/flow/SetupScreens.h"
#include "title/flow/StartStand.h"
#include "title/flow/TitleFlowHost.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace SetupTwoPeersTestLocal {

using BoardTest::OnlineBoard;
using Title::PlayerPlate;
using Title::TitleGo;

constexpr std::uint32_t kDecide = 0x10;
constexpr int kKeyboard = 4;
// The players as both machines number them: the game's on its keyboard, the peer's on slot 6 of the
// game (slot 4 of the peer's own).
constexpr int kGamePlayer = 0, kPeerPlayer = 1;

using TitleFlowTest::HostMode;

class NewGameScreensTwoPeers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() {
        QXFramework::Main::ClearWindows();
        TestSupport::StopGame();
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        GamepadInstance().SetInputMode(0);
    }

    // Enters the setup behaviour's host, then the room (the game's or the peer's), with one human
    // player on each machine and a computer player, seated in the flow as the saved-player screen
    // leaves them.
    void Join(bool gameOwnsRoom) {
        host = TitleFlowTest::EnterHost();
        ASSERT_NE(host, nullptr);
        // The setup behaviour's start clears the play mode; these are group screens.
        TitleGo::s_playMode = 1;
        online.emplace(gameOwnsRoom);
        ASSERT_TRUE(online->Grouped());
        record.emplace(online->Record());
        auto& peerPlayers = online->peer.game.players;
        peerPlayers.assign(2, NetTest::FakePlayer{});
        peerPlayers[kGamePlayer] = {online->SelfId(), 6};
        peerPlayers[kPeerPlayer] = {online->peer.Id(), kKeyboard};

        flow = TitleGo::StartStand::Create();
        flow->players = 3;
        flow->humans = 2;
        flow->localHumans = 1;
        flow->filledCount = 2;
        flow->compositionIndex = 0;
        const std::uint64_t owner = gameOwnsRoom ? online->SelfId() : online->peer.Id();
        const std::uint64_t member = gameOwnsRoom ? online->peer.Id() : online->SelfId();
        Seat(0, "Owner", 0, owner);
        Seat(1, "Member", 1, member);
        Seat(2, "", PlayerPlate::kFirstComputer, 0);
        flow->UpdateMembers();
    }
    void Seat(int i, const char* name, int number, std::uint64_t memberId) {
        PlayerPlate& plate = flow->entries[std::size_t(i)];
        plate = PlayerPlate{};
        plate.SetName(name);
        plate.number = number;
        plate.memberId = memberId;
        plate.padSlot = number < PlayerPlate::kFirstComputer ? kKeyboard : -1;
        flow->seatRecords[std::size_t(i)] = SaveData::PSN{};
        flow->seatRecords[std::size_t(i)].nCrime = 100 + i;
    }

    // Every frame runs the peer; the game's keyboard presses decide on every other frame while
    // pressing() holds.
    void Pump(std::function<bool()> pressing) {
        online->Pump([pressing = std::move(pressing), frame = 0]() mutable {
            Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
            const std::uint32_t buttons = pressing() && frame++ % 2 == 0 ? kDecide : 0u;
            words.hold = words.trigger = words.repeat = buttons;
        });
    }
    // Runs until the screen and the peer's side have both ended.
    bool RunUntilBothEnded(const std::shared_ptr<QXFramework::Behaviour::Co>& screen, int budget = 3000) {
        return TestSupport::FrameWatchdog().RunUntil(
            [&] {
                return screen->GetResumePoint() == QXFramework::Behaviour::Co::kFinished &&
                       online->peer.script->Empty();
            },
            budget, "both machines' screens to end") ||
               (ADD_FAILURE() << Report(screen), false);
    }
    std::string Report(const std::shared_ptr<QXFramework::Behaviour::Co>& screen) const {
        std::string text = "the screen at step " + std::to_string(screen->GetResumePoint()) + "; setup stack:";
        auto& stack = host->Go().GetCoroutines();
        for (std::size_t i = 0; i < stack.Size(); ++i) {
            const auto& co = *stack.At(i);
            text += std::string(" ") + typeid(co).name() + "@" + std::to_string(co.GetResumePoint());
        }
        text += "; peer stack " + std::to_string(online->peer.script->Depth());
        return text;
    }

    HostMode* host = nullptr;
    std::optional<OnlineBoard> online;
    std::optional<TestSupport::BoardRecord::Scope> record;
    std::shared_ptr<TitleGo::StartStand> flow;
    TestSupport::ScopedValue<int> m_playMode{TitleGo::s_playMode, TitleGo::s_playMode};
};

// The peer's side of the screens, one step a frame. A one-shot wait: the peer's player presses
// decide after a few frames when the peer decides; otherwise the peer waits for the game's decide.
class PeerSide {
public:
    PeerSide(NetTest::OnlinePeer& peer, bool peerDecides) : m_peer(peer), m_peerDecides(peerDecides) {}

    // The final check: one one-shot wait.
    void FinalCheck() {
        m_lines = {Line::Start, Line::Decide, Line::Stop};
        Begin();
    }
    // The play order: the roulette's one-shot wait, the barrier, the owner's table (posted by the
    // peer when it owns the room, taken otherwise), the barrier, the roulette's end, and the closing
    // message's one-shot wait.
    void PlayOrder(std::optional<Title::ParentMember> ownersTable) {
        m_table = std::move(ownersTable);
        m_lines = {Line::Start, Line::Decide, Line::Barrier, Line::Table, Line::Barrier, Line::Stop,
                   Line::Start, Line::Decide, Line::Stop};
        Begin();
    }

    std::size_t At() const { return m_next; }
    // The game's decides that reached the peer, and the owner's table the peer took.
    int gameDecides = 0;
    std::optional<Title::ParentMember> taken;

private:
    enum class Line { Start, Decide, Barrier, Table, Stop };

    void Begin() {
        m_peer.Run([this] { return Step(); });
    }
    bool Step() {
        while (m_next < m_lines.size()) {
            const Line line = m_lines[m_next];
            if (line == Line::Decide) {
                m_peer.pad->OneshotReceive();
                if (m_peerDecides) {
                    if (++m_waited < 20) return true;
                    m_waited = 0;
                    m_peer.pad->OneshotSend(kPeerPlayer, std::int32_t(kDecide));
                } else {
                    net::PadButtons& fromGame = m_peer.game.pads[6];
                    const bool decided = (fromGame.trigger & kDecide) != 0;
                    fromGame = {};
                    if (!decided) return true;
                    ++gameDecides;
                }
                ++m_next;
                continue;
            }
            if (line == Line::Table) {
                if (m_table) {
                    std::array<std::uint8_t, Title::ParentMember::kSize> bytes{};
                    Title::Encode(*m_table, bytes);
                    m_peer.qx->PostData(Title::ParentMember::kKind, bytes.data(), std::uint32_t(bytes.size()),
                                        [](net::RoomResult) {});
                } else {
                    const auto data = m_peer.qx->TakeReceivedData(Title::ParentMember::kKind);
                    if (!data) return true;
                    Title::ParentMember table;
                    const std::span<const std::uint8_t> payload(data->bytes.data() + net::QXMatching::kHeaderSize,
                                                                data->bytes.size() - net::QXMatching::kHeaderSize);
                    if (Title::Decode(payload, table)) taken = table;
                }
                ++m_next;
                continue;
            }
            ++m_next;
            const bool waits = line == Line::Start     ? m_peer.pad->OneshotStart(m_peer.script)
                               : line == Line::Barrier ? net::SyncWait(m_peer.script, *m_peer.qx)
                                                       : m_peer.pad->OneshotStop(m_peer.script);
            if (waits) return true;
        }
        return false;
    }

    NetTest::OnlinePeer& m_peer;
    bool m_peerDecides;
    std::optional<Title::ParentMember> m_table;
    std::vector<Line> m_lines;
    std::size_t m_next = 0;
    int m_waited = 0;
};

// The game owns the room and stops the roulette: its order, sent after the first barrier, is the
// order the peer takes; the closing message ends with the game's second decide.
TEST_F(NewGameScreensTwoPeers, TheOwnersOrderIsSentToTheMember) {
    Join(true);
    PeerSide peer(online->peer, false);
    peer.PlayOrder(std::nullopt);
    Pump([] { return true; });
    const auto screen = Title::SetupScreens::makeSplTrn(*flow);
    host->Go().GetCoroutines().Start(screen);
    ASSERT_TRUE(RunUntilBothEnded(screen));
    EXPECT_EQ(TitleGo::SplTrn::s_result, 0);
    EXPECT_EQ(peer.gameDecides, 2) << "the roulette and the closing message";
    ASSERT_TRUE(peer.taken) << "the owner's table reached the member";
    EXPECT_EQ(peer.taken->plates, flow->entries);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(peer.taken->seatRecords[std::size_t(i)].nCrime, flow->seatRecords[std::size_t(i)].nCrime) << i;
    EXPECT_EQ(peer.taken->players, 3);
}

// The peer owns the room and stops the roulette: whatever this machine's own roulette showed, the
// owner's order (with its saved-player records) is the flow's order here; no key of this machine
// was needed.
TEST_F(NewGameScreensTwoPeers, TheMemberTakesTheOwnersOrder) {
    Join(false);
    Title::ParentMember table;
    table.compositionIndex = 0;
    table.humans = 2;
    table.players = 3;
    table.localHumans = 1;
    table.filledCount = 2;
    table.plates = flow->entries;
    table.seatRecords = flow->seatRecords;
    std::swap(table.plates[0], table.plates[2]);
    // What only the owner's table holds: its plates carry the machines' terminal ids.
    for (int i = 0; i < 3; ++i) {
        table.plates[std::size_t(i)].terminalId[0] = std::uint8_t(0xA0 + i);
        table.seatRecords[std::size_t(i)].nCrime = 900 + i;
    }
    PeerSide peer(online->peer, true);
    peer.PlayOrder(table);
    Pump([] { return false; });
    const auto screen = Title::SetupScreens::makeSplTrn(*flow);
    host->Go().GetCoroutines().Start(screen);
    ASSERT_TRUE(RunUntilBothEnded(screen));
    EXPECT_EQ(TitleGo::SplTrn::s_result, 0);
    EXPECT_EQ(flow->entries, table.plates);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(flow->seatRecords[std::size_t(i)].nCrime, 900 + i) << "seat " << i;
}

// The final check waits for one decide of any player: pressed on either machine, it ends the screen
// on both, and the totals are handed over.
TEST_F(NewGameScreensTwoPeers, OneDecideOnEitherMachineEndsTheFinalCheckOnBoth) {
    for (const bool peerDecides : {false, true}) {
        SCOPED_TRACE(peerDecides ? "the peer decides" : "the game decides");
        Join(true);
        flow->total.ntid = 0x77;
        PeerSide peer(online->peer, peerDecides);
        peer.FinalCheck();
        Pump([peerDecides] { return !peerDecides; });
        const auto screen = Title::SetupScreens::makeSttChk(*flow);
        host->Go().GetCoroutines().Start(screen);
        ASSERT_TRUE(RunUntilBothEnded(screen)) << "peer line " << peer.At();
        EXPECT_EQ(peer.gameDecides, peerDecides ? 0 : 1);
        EXPECT_EQ(GameWork::Ttl::GetInstance().Total().ntid, 0x77u);
        GameHarness::beforeFrame = nullptr;
        flow.reset();
        record.reset();
        online.reset();
    }
}

// The computer-type screen routes the input to this machine's player, found by the group member's
// id whatever the rules' online flag says: here the peer's player comes first.
TEST_F(NewGameScreensTwoPeers, TheComputerTypesAreChosenByThisMachinesPlayer) {
    Join(true);
    TestSupport::BoardRecord board;
    board.Human(6).Human(kKeyboard).Computer().Online(0);
    board.Player(0).netPlayerId = online->peer.Id();
    board.Player(1).netPlayerId = online->SelfId();
    record.reset();
    record.emplace(board);
    GameWork::PevInstance().m_online = GameWork::Pev::Off;
    const auto screen = std::dynamic_pointer_cast<TitleGo::ComSel>(Title::SetupScreens::makeComSel(*flow));
    ASSERT_NE(screen, nullptr);
    Pump([] { return false; });
    host->Go().GetCoroutines().Start(screen);
    // The screen routes the input as it begins, before its opening message.
    const bool choosing = TestSupport::FrameWatchdog().RunUntil([&] { return screen->GetResumePoint() != 0; },
                                                                60, "the screen to begin");
    const int current = GameWork::World().currentPlayer;
    const int target = GamepadInstance().GetTargetPad();
    host->Go().GetCoroutines().Clear();
    GameHarness::beforeFrame = nullptr;
    flow.reset();
    record.reset();
    online.reset();
    ASSERT_TRUE(choosing);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(target, kKeyboard);
}

} // namespace SetupTwoPeersTestLocal

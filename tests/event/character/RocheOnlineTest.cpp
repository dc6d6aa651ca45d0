// The rock-paper-scissors kid online, beside a loopback peer. With a human acting player the
// machine that drives him sends one kind-16 message per round, ties included; the other machine
// decides only from those messages, whatever its own pad says, and both end with the same records
// and the same generator state. With a computer acting player nobody sends anything and both
// machines still agree.
#include "event/character/TravellerFixture.h"

#include "event/character/CoJankenRound.h"
#include "event/character/Event_24.h"
#include "event/character/ShopJankenSendData.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/BoardOnlineFixture.h"
#include "game/rules/Treasures.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace RocheOnlineTestLocal {

using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;
using TestSupport::Random;

constexpr std::uint32_t kConfirm = 0x20;

// What both machines must agree on after the event.
struct Outcome {
    CRandom::State random{};
    std::vector<int> money;
    std::vector<unsigned> items;
    std::vector<int> treasures;

    static Outcome Now() {
        Outcome o;
        o.random = Random();
        for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            o.money.push_back(player.p.money);
            o.items.push_back(player.n_item);
            for (int t : {3, 4, 12, 97})
                o.treasures.push_back(Game::GetTreasureCount(p, t));
        }
        return o;
    }
};

void ExpectSame(const Outcome& a, const Outcome& b) {
    EXPECT_EQ(a.random.state, b.random.state);
    EXPECT_EQ(a.random.counter, b.random.counter);
    EXPECT_EQ(a.money, b.money);
    EXPECT_EQ(a.items, b.items);
    EXPECT_EQ(a.treasures, b.treasures);
}

std::shared_ptr<Event::Event_24> MakeRoche() {
    return std::dynamic_pointer_cast<Event::Event_24>(Event::Event_24::Create(16, 1, 0));
}

// Player 0 acts; peerDrives: the peer's machine drives him (the game drives player 1).
BoardRecord Board(const BoardTest::OnlineBoard& online, bool peerDrives, unsigned com) {
    BoardRecord record = online.Record().CurrentPlayer(0).Seed(11);
    if (peerDrives) {
        record.Player(0).netPlayerId = online.peer.Id();
        record.Player(1).netPlayerId = online.SelfId();
    }
    record.Player(0).com = com;
    record.Player(0).money = 900;
    return record;
}

void Unallied() {
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
        GameWork::GetPlayerParam(p).union_p = -1;
}

std::vector<Event::ShopJankenSendData> Collect(BoardTest::OnlineBoard& online) {
    std::vector<Event::ShopJankenSendData> sent;
    while (auto data = online.peer.qx->TakeReceivedData(Event::ShopJankenSendData::kMessageKind)) {
        const std::size_t header = net::QXMatching::kHeaderSize;
        sent.push_back(
            Event::ShopJankenSendData::Decode(data->bytes.data() + header, data->bytes.size() - header));
    }
    return sent;
}

// The lines typed at the fastest message speed for the test's length (a computer waits through
// every line), put back afterwards.
class FastLines {
public:
    FastLines() { GameWork::EstInstance().SetMsgSpeed(2); }
    ~FastLines() { GameWork::EstInstance().SetMsgSpeed(m_saved); }

private:
    int m_saved = int(GameWork::EstInstance().GetMsgSpeed());
};

constexpr int kBudget = 8000;

const CRandom::State kStart{4242, 8};

TEST_F(TravellerEventsOnline, RocheHumanMachineSendsOneMessagePerRoundAndTheOtherFollows) {
    FastLines fast;
    std::vector<Event::ShopJankenSendData> sent;
    Outcome driving;
    int rounds = 0;
    {
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        auto event = MakeRoche();
        RunEvent(
            Board(online, false, 0), event,
            [&] {
                Unallied();
                CRandom::GetInstance()->SetState(kStart);
                online.Pump([&] {
                    Gamepad::Words& words = GamepadInstance().Slot(4);
                    words.hold = words.trigger = words.repeat = kConfirm;
                    const Event::CoJankenRound* round = event->Round();
                    if (event->GetWaitMode() == 4 && round) {
                        // Roche's hand of this frame is drawn; the next draw after the decision is
                        // the tie's coin. Round 1: tie when the coin keeps it. Then: win.
                        const int roche = round->OpponentHand();
                        int hand = -1;
                        if (event->Rounds() == 1) {
                            if (DrawsFrom(Random(), 1)[0] % 2 == 0) hand = roche;
                        } else {
                            hand = (roche + 2) % 3;
                        }
                        words.hold = words.trigger = words.repeat =
                            hand < 0 ? 0 : Event::CoJankenRound::kHandButtons[std::size_t(hand)];
                    }
                    for (const auto& data : Collect(online))
                        sent.push_back(data);
                });
            },
            {}, kBudget);
        for (int i = 0; i < 5; ++i)
            GameHarness::Frame();
        for (const auto& data : Collect(online))
            sent.push_back(data);
        driving = Outcome::Now();
        rounds = event->Rounds();
        EXPECT_TRUE(event->PlayerWon());
        GameHarness::beforeFrame = nullptr;
        LeaveBoard();
    }
    ASSERT_EQ(rounds, 2);
    ASSERT_EQ(sent.size(), 2u) << "one message per round, the tie's included";
    EXPECT_EQ(sent[0].opponentHand, sent[0].playerHand);
    EXPECT_EQ(sent[1].playerHand, (sent[1].opponentHand + 2) % 3);

    // The other machine: the peer drives player 0 and sends the same messages; this machine's own
    // presses (every hand, all the time) decide nothing and it sends nothing.
    {
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        auto event = MakeRoche();
        int frame = 0;
        std::vector<Event::ShopJankenSendData> echoed;
        RunEvent(
            Board(online, true, 0), event,
            [&] {
                Unallied();
                CRandom::GetInstance()->SetState(kStart);
                online.Pump([&] {
                    for (int slot = 0; slot < Gamepad::kSlots; ++slot) {
                        Gamepad::Words& words = GamepadInstance().Slot(slot);
                        words.hold = words.trigger = words.repeat =
                            event->GetWaitMode() == 4 ? 0xD0u : kConfirm;
                    }
                    if (++frame == 1)
                        for (const auto& data : sent) {
                            const auto payload = data.Encode();
                            online.peer.qx->PostData(Event::ShopJankenSendData::kMessageKind, payload.data(),
                                                     std::uint32_t(payload.size()), [](net::RoomResult) {});
                        }
                    for (const auto& data : Collect(online))
                        echoed.push_back(data);
                });
            },
            {}, kBudget);
        for (int i = 0; i < 5; ++i)
            GameHarness::Frame();
        EXPECT_TRUE(echoed.empty());
        EXPECT_EQ(event->Rounds(), 2);
        ASSERT_NE(event->Round(), nullptr);
        EXPECT_TRUE(event->Round()->Received());
        ExpectSame(Outcome::Now(), driving);
        GameHarness::beforeFrame = nullptr;
    }
}

TEST_F(TravellerEventsOnline, RocheComputerActingPlayerSendsNothingAndBothMachinesAgree) {
    FastLines fast;
    std::optional<Outcome> first;
    for (bool peerDrives : {false, true}) {
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        auto event = MakeRoche();
        int messages = 0;
        RunEvent(
            Board(online, peerDrives, 2), event,
            [&] {
                Unallied();
                CRandom::GetInstance()->SetState(kStart);
                online.Pump([&] {
                    // The lines are confirmed on this machine's pads (the peer runs no game to confirm
                    // them); the confirm button plays no hand.
                    for (int slot = 0; slot < 5; ++slot) {
                        Gamepad::Words& words = GamepadInstance().Slot(slot);
                        words.hold = words.trigger = words.repeat = kConfirm;
                    }
                    messages += int(Collect(online).size());
                });
            },
            {}, kBudget);
        for (int i = 0; i < 5; ++i)
            GameHarness::Frame();
        messages += int(Collect(online).size());
        EXPECT_EQ(messages, 0) << peerDrives;
        ASSERT_NE(event->Round(), nullptr);
        EXPECT_FALSE(event->Round()->Received()) << peerDrives;
        // The planned hand is the first draw of the last round on both machines.
        EXPECT_GE(event->Round()->PlannedHand(), 0) << peerDrives;
        const Outcome now = Outcome::Now();
        if (first) ExpectSame(now, *first);
        first = now;
        GameHarness::beforeFrame = nullptr;
        LeaveBoard();
    }
}

} // namespace RocheOnlineTestLocal

namespace RocheOnlineTestLocal {

// The connection is lost while the human's hand is sent: the script ends in the next frame with no
// outcome, no line after the round, and the records as they were; the return to the title is under
// way.
TEST_F(TravellerEventsOnline, RocheLostConnectionAfterTheThrowEndsWithNoOutcome) {
    FastLines fast;
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    auto event = MakeRoche();
    TestSupport::MessageRecorder messages;
    bool lost = false;
    int lostFrame = -1, frames = 0;
    std::vector<int> moneyBefore;
    RunEvent(
        Board(online, false, 0), event,
        [&] {
            Unallied();
            for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
                moneyBefore.push_back(GameWork::GetPlayerParam(p).p.money);
            online.Pump([&] {
                ++frames;
                Gamepad::Words& words = GamepadInstance().Slot(4);
                words.hold = words.trigger = words.repeat = kConfirm;
                if (!lost && event->GetWaitMode() == 4 && event->Round()) {
                    net::QXMatchingInstance().MarkConnectionLost();
                    lost = true;
                    lostFrame = frames;
                    words.hold = words.trigger = words.repeat = Event::CoJankenRound::kHandButtons[2];
                }
            });
        },
        {}, kBudget);
    GameHarness::beforeFrame = nullptr;
    ASSERT_TRUE(lost);
    // The send settles over the loopback first; no line follows the round.
    EXPECT_LE(frames - lostFrame, 60);
    std::vector<std::int32_t> lines;
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId >= 1878 && m.textId <= 1898) lines.push_back(m.textId);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), 1894) << "Roche's last line is the call before the round";
    ASSERT_NE(event->Round(), nullptr);
    EXPECT_TRUE(event->Round()->ConnectionLost());
    // The round decided hand 2, but the event never took the throw up.
    EXPECT_EQ(event->Round()->PlayerHand(), 2);
    EXPECT_NE(event->PlayerHand(), 2);
    EXPECT_FALSE(event->PlayerWon());
    EXPECT_EQ(event->Prize(), -1);
    EXPECT_FALSE(event->GaveLoveLetter());
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
        EXPECT_EQ(GameWork::GetPlayerParam(p).p.money, moneyBefore[std::size_t(p)]) << p;
}

} // namespace RocheOnlineTestLocal

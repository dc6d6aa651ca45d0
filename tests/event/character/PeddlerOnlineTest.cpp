// The peddler's robbery online, beside a loopback peer. A person robs him on his own machine: the
// menu, the challenge and the lines go out as his pad and decision syncs, each round as one kind-16
// message. The same robbery played on the other machine, where the peer sends those syncs and
// messages, takes the rounds from the messages only (whatever its own pads press) and sends nothing;
// both machines end with the same records and the same generator state.
#include "event/character/PeddlerFixture.h"
#include "event/character/PeddlerRobberyPerson.h"
#include "gamework/magic/FieldMagicOnline.h"

#include "event/character/CoJankenRound.h"
#include "event/character/Event_33.h"
#include "event/character/Event_33CoRobbery.h"
#include "event/character/ShopJankenSendData.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/BoardOnlineFixture.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "shop/ShopMakers.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace PeddlerOnlineTestLocal {

using FieldMagicOnlineSupport::Batch;
using FieldMagicOnlineSupport::FirstSequence;
using FieldMagicOnlineSupport::kSyncTags;
using FieldMagicOnlineSupport::Tag;
using TestSupport::DrawsFrom;
using TestSupport::Random;

constexpr int kBudget = 12000;
// The syncs of a robbery count further than a spell's.
constexpr std::int32_t kSequences = 96;
const CRandom::State kStart{5151, 8};

// What one machine's play ends with.
struct RobberyPlay {
    std::vector<Batch> batches;
    std::vector<Event::ShopJankenSendData> rounds;
    int roundsPlayed = 0;
    bool received = false;
    int playerHand = -1, peddlerHand = -1;
    std::vector<long long> records;
    std::array<std::uint8_t, 16> state{};
    CRandom::State random{};
    std::vector<TextID> lines;
};

std::vector<Event::ShopJankenSendData> TakeRounds(NetTest::OnlinePeer& peer) {
    std::vector<Event::ShopJankenSendData> taken;
    while (auto data = peer.qx->TakeReceivedData(Event::ShopJankenSendData::kMessageKind)) {
        const std::size_t header = net::QXMatching::kHeaderSize;
        taken.push_back(
            Event::ShopJankenSendData::Decode(data->bytes.data() + header, data->bytes.size() - header));
    }
    return taken;
}

// One machine of the plays: the travelling characters' online fixture driven from a plain test of the
// TravellersOnline suite.
class RobberyMachine : public TravellerEventsOnline {
public:
    void TestBody() override {}
    using BoardModeTest::LeaveBoard;
    using EventFrameTest::RunEvent;
    // Its tear-down runs on every way out of the test, before the game stops.
    ~RobberyMachine() override { TearDown(); }
};

// The machine's event run (RunEvent) and its way off the board, for the plays below.
using RunFn =
    std::function<void(const TestSupport::BoardRecord&, const std::shared_ptr<Event::EventBehaviour>&,
                       const std::function<void()>&)>;

// Player 0, a person, robs the peddler on an ordinary visit: round 1 a tie that the coin keeps,
// round 2 lost. decidingHere: player 0 is this machine's (keyboard 4); else the peer's, which
// sends `send` and `sendRounds` once the event has begun.
RobberyPlay Play(const RunFn& run, const std::function<void()>& leave, bool decidingHere,
                 const std::vector<Batch>& send, const std::vector<Event::ShopJankenSendData>& sendRounds) {
    RobberyPlay play;
    const int speed = int(GameWork::EstInstance().GetMsgSpeed());
    GameWork::EstInstance().SetMsgSpeed(2);
    BoardTest::OnlineBoard online;
    EXPECT_TRUE(online.Grouped());
    const std::uint64_t self = online.SelfId(), peerId = online.peer.Id();
    TestSupport::BoardRecord record;
    record.Human(decidingHere ? 4 : 6).Human(decidingHere ? 6 : 4).Online(1).CurrentPlayer(0).Seed(3);
    record.Calendar(2, 3);
    record.Player(0).netPlayerId = decidingHere ? self : peerId;
    record.Player(1).netPlayerId = decidingHere ? peerId : self;
    online.peer.game.players = {{decidingHere ? self : peerId, decidingHere ? 6 : 4},
                                {decidingHere ? peerId : self, decidingHere ? 4 : 6}};
    online.peer.game.target = decidingHere ? 6 : 4;

    auto event = std::dynamic_pointer_cast<Event::Event_33>(Event::Event_33::Create(25, 1, 0));
    EXPECT_NE(event, nullptr);
    if (!event) return play;
    TestSupport::MessageRecorder messages;
    Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement, [](int) {});
    std::map<Tag, std::int32_t> first;
    NetTest::OnlinePeer& peer = online.peer;
    bool started = false, posted = false;
    PeddlerRobberySupport::Person person;
    person.event = event;
    person.hand = [&event](int peddler) {
        if (event->RobberyRounds() == 1) return DrawsFrom(Random(), 1)[0] % 2 == 0 ? peddler : -1;
        return (peddler + 1) % 3;
    };
    FieldItemSupport::Keyboard keys;

    run(record, event, [&] {
        for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
            player.union_p = -1;
            player.cheatTo = -1;
            player.cheatG = 0;
            player.item = {};
            player.n_item = 0;
            player.magic = {};
            player.n_magic = 0;
        }
        for (const Tag tag : kSyncTags)
            first[tag] = FirstSequence(tag);
        // The first draw gives the ordinary visit.
        CRandom::State start = kStart;
        while (DrawsFrom(start, 1)[0] % 3 == 0)
            ++start.counter;
        CRandom::GetInstance()->SetState(start);
        // The acting player's pad is the one the scene reads (the replayed one there).
        Game::SelectActingPad();
        started = true;
        online.Pump([&] {
            if (decidingHere) {
                person.Frame();
            } else {
                // This machine's own pads: the key waits read on, and every hand pressed
                // all the time while a round waits; none of it decides anything.
                keys.Frame();
                const Event::CoJankenRound* round = event->RobberyRound();
                if (round && round->PlayerHand() < 0)
                    for (int slot = 0; slot < Gamepad::kSlots; ++slot) {
                        Gamepad::Words& words = GamepadInstance().Slot(slot);
                        words.hold = words.trigger = words.repeat = 0xD0u;
                    }
            }
            if (peer.script->Empty() && peer.qx->IsInGroup()) net::SyncWait(peer.script, *peer.qx);
            for (const Tag tag : kSyncTags)
                for (std::int32_t k = 0; k < kSequences; ++k)
                    while (auto data =
                               peer.qx->TakeReceivedData(net::QXMatching::MakeKind(first[tag] + k, tag))) {
                        const auto from = data->bytes.begin() + std::ptrdiff_t(net::QXMatching::kHeaderSize);
                        play.batches.push_back({tag, k, std::vector<std::uint8_t>(from, data->bytes.end())});
                    }
            for (const auto& data : TakeRounds(peer))
                play.rounds.push_back(data);
            if (decidingHere || posted || !started) return;
            posted = true;
            for (const Batch& batch : send) {
                const std::int32_t kind =
                    net::QXMatching::MakeKind(first[Tag(batch.tag)] + batch.sequence, batch.tag);
                peer.qx->PostData(kind, batch.bytes.data(), std::uint32_t(batch.bytes.size()),
                                  [](net::RoomResult) {});
            }
            for (const auto& data : sendRounds) {
                const auto payload = data.Encode();
                peer.qx->PostData(Event::ShopJankenSendData::kMessageKind, payload.data(),
                                  std::uint32_t(payload.size()), [](net::RoomResult) {});
            }
        });
    });

    play.roundsPlayed = event->RobberyRounds();
    play.received = event->RobberyRound() && event->RobberyRound()->Received();
    play.playerHand = event->PlayerHand();
    play.peddlerHand = event->PeddlerHand();
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
        play.records.insert(play.records.end(),
                            {player.ass[1], player.prize, player.max_prize, player.crime, player.p.status[14],
                             player.p.money, player.n_item, player.n_magic});
    }
    play.state = FieldMagicOnlineSupport::SharedStateDigest();
    play.random = Random();
    for (const Game::ShownMessage& m : messages.messages)
        play.lines.push_back(m.textId);
    // What this machine sent in the last frames reaches the peer in the frames after.
    for (int i = 0; i < 120 && !net::QXMatchingInstance().IsSendIdle(); ++i)
        GameHarness::Frame();
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    for (const auto& data : TakeRounds(peer))
        play.rounds.push_back(data);
    GameHarness::beforeFrame = nullptr;
    EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
    leave();
    GameWork::EstInstance().SetMsgSpeed(speed);
    return play;
}

TEST(TravellersOnline, PeddlerHumanRobberyIsDecidedOnHisMachineAndFollowedOnTheOther) {
    FieldMagicOnlineSupport::GameRunning game;
    ASSERT_TRUE(game.started);
    RobberyMachine machine;
    const RunFn run = [&machine](const TestSupport::BoardRecord& record,
                                 const std::shared_ptr<Event::EventBehaviour>& event,
                                 const std::function<void()>& setup) {
        machine.RunEvent(record, event, setup, {}, kBudget);
    };
    const std::function<void()> leave = [&machine] { machine.LeaveBoard(); };
    const RobberyPlay here = Play(run, leave, true, {}, {});
    ASSERT_EQ(here.roundsPlayed, 2);
    ASSERT_EQ(here.rounds.size(), 2u) << "one kind-16 message per round, the tie's included";
    EXPECT_EQ(here.rounds[0].opponentHand, here.rounds[0].playerHand);
    EXPECT_EQ(here.rounds[1].playerHand, (here.rounds[1].opponentHand + 1) % 3);
    EXPECT_FALSE(here.received);
    // The robber lost: counted once, wanted with a bounty.
    EXPECT_EQ(here.records[0], 1);
    EXPECT_GT(here.records[1], 0);
    EXPECT_GE(here.records[4], 5);
    EXPECT_LE(here.records[4], 7);

    const RobberyPlay there = Play(run, leave, false, here.batches, here.rounds);
    EXPECT_TRUE(there.rounds.empty()) << "the other machine sends no round";
    EXPECT_TRUE(there.received);
    EXPECT_EQ(there.roundsPlayed, here.roundsPlayed);
    EXPECT_EQ(there.playerHand, here.playerHand);
    EXPECT_EQ(there.peddlerHand, here.peddlerHand);
    EXPECT_EQ(there.lines, here.lines);
    EXPECT_EQ(there.records, here.records);
    EXPECT_EQ(there.state, here.state) << "the whole game state";
    EXPECT_EQ(there.random.state, here.random.state);
    EXPECT_EQ(there.random.counter, here.random.counter);
}

} // namespace PeddlerOnlineTestLocal

namespace PeddlerOnlineTestLocal {

// The connection is lost while the person's hand is sent: the robbery stops in the next frame with
// no reveal, no prize and no poster, the fast-forward buttons back to their usual meaning; the
// challenge was counted.
TEST(TravellersOnline, PeddlerLostConnectionDuringTheRoundEndsWithNoOutcome) {
    FieldMagicOnlineSupport::GameRunning game;
    ASSERT_TRUE(game.started);
    RobberyMachine machine;
    const int speed = int(GameWork::EstInstance().GetMsgSpeed());
    GameWork::EstInstance().SetMsgSpeed(2);
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    auto event = std::dynamic_pointer_cast<Event::Event_33>(Event::Event_33::Create(25, 1, 0));
    ASSERT_NE(event, nullptr);
    TestSupport::MessageRecorder messages;
    Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement, [](int) { ADD_FAILURE(); });
    PeddlerRobberySupport::Person person;
    person.event = event;
    bool lost = false;
    int frames = 0, lostFrame = -1;
    person.hand = [&](int) {
        if (!lost) {
            net::QXMatchingInstance().MarkConnectionLost();
            lost = true;
            lostFrame = frames;
        }
        return 2;
    };
    TestSupport::BoardRecord record = online.Record().CurrentPlayer(0).Seed(11);
    record.Calendar(2, 3);
    machine.RunEvent(
        record, event,
        [&] {
            for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
                GameWork::GetPlayerParam(p).union_p = -1;
                GameWork::GetPlayerParam(p).cheatTo = -1;
            }
            CRandom::State start = kStart;
            while (DrawsFrom(start, 1)[0] % 3 == 0)
                ++start.counter;
            CRandom::GetInstance()->SetState(start);
            Game::SelectActingPad();
            online.Pump([&] {
                ++frames;
                person.Frame();
                if (online.peer.script->Empty() && online.peer.qx->IsInGroup())
                    net::SyncWait(online.peer.script, *online.peer.qx);
            });
        },
        {}, kBudget);
    GameHarness::beforeFrame = nullptr;
    ASSERT_TRUE(lost);
    EXPECT_LE(frames - lostFrame, 60) << "the send settles over the loopback first";
    ASSERT_NE(event->RobberyRound(), nullptr);
    EXPECT_TRUE(event->RobberyRound()->ConnectionLost());
    EXPECT_EQ(event->RobberyRound()->PlayerHand(), 2);
    std::vector<TextID> lines;
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId >= 2041 && m.textId <= 2083) lines.push_back(m.textId);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), 2042) << "the call to fight is the peddler's last line";
    const GameWork::PlayerParam& robber = GameWork::GetPlayerParam(0);
    EXPECT_EQ(robber.ass[1], 1u);
    EXPECT_EQ(robber.prize, 0);
    EXPECT_EQ(robber.p.status[14], 0);
    EXPECT_EQ(Game::GameFlags & Game::Flag::kSkipButtonMode, 0u);
    GameWork::EstInstance().SetMsgSpeed(speed);
}

} // namespace PeddlerOnlineTestLocal

namespace PeddlerOnlineTestLocal {

// A computer robs the peddler online: its planned hands are drawn alike on both machines, nobody
// sends a round, and the records and generator agree whichever machine the player belongs to.
TEST(TravellersOnline, PeddlerComputerRobberySendsNothingAndBothMachinesAgree) {
    FieldMagicOnlineSupport::GameRunning game;
    ASSERT_TRUE(game.started);
    RobberyMachine machine;
    const int speed = int(GameWork::EstInstance().GetMsgSpeed());
    GameWork::EstInstance().SetMsgSpeed(2);
    // The visit is an ordinary one and the computer's menu draw sends it to rob.
    CRandom::State start = kStart;
    while (true) {
        const std::vector<std::uint32_t> d = DrawsFrom(start, 2);
        if (d[0] % 3 != 0 && d[1] % 4 != 0) break;
        ++start.counter;
    }
    std::optional<std::vector<long long>> first;
    std::optional<CRandom::State> firstRandom;
    for (bool peerOwns : {false, true}) {
        BoardTest::OnlineBoard online;
        ASSERT_TRUE(online.Grouped());
        auto event = std::dynamic_pointer_cast<Event::Event_33>(Event::Event_33::Create(25, 1, 0));
        ASSERT_NE(event, nullptr);
        Game::Maker<void(int)>::Scope unlock(Shop::Makers::unlockRaidAchievement, [](int) {});
        TestSupport::BoardRecord record = online.Record().CurrentPlayer(0).Seed(11);
        record.Calendar(2, 3);
        record.Player(0).com = 2;
        if (peerOwns) {
            record.Player(0).netPlayerId = online.peer.Id();
            record.Player(1).netPlayerId = online.SelfId();
        }
        int messages = 0;
        machine.RunEvent(
            record, event,
            [&] {
                for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
                    GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
                    player.union_p = -1;
                    player.cheatTo = -1;
                    player.p.money = 0;
                }
                CRandom::GetInstance()->SetState(start);
                online.Pump([&] {
                    if (online.peer.script->Empty() && online.peer.qx->IsInGroup())
                        net::SyncWait(online.peer.script, *online.peer.qx);
                    messages += int(TakeRounds(online.peer).size());
                });
            },
            {}, kBudget);
        for (int i = 0; i < 5; ++i)
            GameHarness::Frame();
        messages += int(TakeRounds(online.peer).size());
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(messages, 0) << peerOwns;
        ASSERT_NE(event->RobberyRound(), nullptr) << peerOwns;
        EXPECT_FALSE(event->RobberyRound()->Received()) << peerOwns;
        EXPECT_GE(event->RobberyRound()->PlannedHand(), 0) << peerOwns;
        const GameWork::PlayerParam& robber = GameWork::GetPlayerParam(0);
        const std::vector<long long> records{
            robber.ass[1],  robber.prize,        robber.crime,         robber.p.status[14],   robber.n_item,
            robber.n_magic, event->PlayerHand(), event->PeddlerHand(), event->RobberyRounds()};
        EXPECT_EQ(records[0], 1) << peerOwns;
        if (first) {
            EXPECT_EQ(records, *first);
            EXPECT_EQ(Random().state, firstRandom->state);
            EXPECT_EQ(Random().counter, firstRandom->counter);
        }
        first = records;
        firstRandom = Random();
        machine.LeaveBoard();
    }
    GameWork::EstInstance().SetMsgSpeed(speed);
}

} // namespace PeddlerOnlineTestLocal

// The wandering doctor online, the game's machine beside a loopback peer. The acting player is a
// human; his yes/no and his list are decided on his own machine. The run is played twice: with the
// human at this machine's keyboard (the peer receives his pad batches), and as the other machine
// plays it (the human belongs to the peer, which sends the first play's batches). Both plays end
// with the same records and the same generator.
#include "event/character/TravellerFixture.h"
#include "gamework/magic/FieldMagicOnline.h"

#include "event/base/EventFactoryTable.h"
#include "event/character/Event_20.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "game/message/MessageWindow.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoCommandKeyWait.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace DoctorOnlineTestLocal {

using FieldMagicOnlineSupport::Batch;
using FieldMagicOnlineSupport::FirstSequence;
using FieldMagicOnlineSupport::kSyncTags;
using FieldMagicOnlineSupport::Tag;

constexpr int kEvent = 12;
// The doctor's messages outnumber a spell's: the syncs of a run are counted further.
constexpr std::int32_t kSequences = 64;
constexpr int kBackground = 23;
constexpr std::uint32_t kDown = 0x2, kDecide = 0x10;
// Yes needs no draw from a human; the grifter's draw is 1013; Bob's weakening is magic
// (2444 % 5 = 4) by 5955 % 3 + 2 = 2.
constexpr CRandom::State kStart{2026, 8};

// The person at a keyboard: reads messages on; with hands, says yes and presses the list keys.
struct Person {
    std::shared_ptr<Event::EventBehaviour> event;
    int keyboard = 4;
    bool hands = true;
    std::deque<std::uint32_t> listKeys{kDown, kDecide};
    int settle = 0;
    bool pressedLast = false;
    std::shared_ptr<QXFramework::Behaviour::Co> lastWait;

    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(keyboard);
        w.hold = w.trigger = w.repeat = button;
        pressedLast = button != 0;
    }
    void Frame() {
        GamepadInstance().Slot(keyboard) = Gamepad::Words{};
        if (std::exchange(pressedLast, false)) return;
        const auto message = Game::MessageWindow();
        if (hands && message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
            if (++settle > 20) {
                settle = 0;
                Press(kDecide);
            }
            return;
        }
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        if (!hands || !event || event->GetCoroutines().Empty()) return;
        const auto top = event->GetCoroutines().Top();
        if (!std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) return;
        if (top != lastWait) settle = 20;
        lastWait = top;
        if (settle > 0 && --settle > 0) return;
        if (listKeys.empty()) return;
        Press(listKeys.front());
        listKeys.pop_front();
    }
};

struct Play {
    std::vector<Batch> batches;
    int row = -2;
    std::vector<long long> records;
    CRandom::State random{};
};

std::vector<long long> Records() {
    std::vector<long long> values;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        values.insert(values.end(), {p.p.money, p.b_phy, p.p.b_atk, p.p.b_def, p.p.b_spd, p.p.b_mgc,
                                     static_cast<long long>(p.grudge), p.cheatG});
    }
    return values;
}

TEST_F(TravellerEventsOnline, DoctorListIsDecidedOnTheHumansMachineAndBothMachinesEndAlike) {
    const auto play = [this](bool decidingHere, const std::vector<Batch>& send) {
        Play result;
        BoardTest::OnlineBoard online;
        EXPECT_TRUE(online.Grouped());
        const std::uint64_t self = online.SelfId(), peerId = online.peer.Id();
        TestSupport::BoardRecord record;
        record.Human(decidingHere ? 4 : 6).Human(decidingHere ? 6 : 4).Online(1).CurrentPlayer(0);
        record.Player(0).money = 20000;
        record.Player(0).netPlayerId = decidingHere ? self : peerId;
        record.Player(1).netPlayerId = decidingHere ? peerId : self;
        online.peer.game.players = {{decidingHere ? self : peerId, decidingHere ? 6 : 4},
                                    {decidingHere ? peerId : self, decidingHere ? 4 : 6}};
        online.peer.game.target = decidingHere ? 6 : 4;

        std::map<Tag, std::int32_t> first;
        NetTest::OnlinePeer& peer = online.peer;
        bool started = false, posted = false;
        Person person;
        person.hands = decidingHere;
        const std::shared_ptr<Event::EventBehaviour> event = Event::CreateEvent(kEvent, kBackground, 0);
        person.event = event;
        online.Pump([&] {
            person.Frame();
            if (peer.script->Empty() && peer.qx->IsInGroup()) net::SyncWait(peer.script, *peer.qx);
            if (!started) return;
            for (const Tag tag : kSyncTags)
                for (std::int32_t k = 0; k < kSequences; ++k)
                    while (auto data =
                               peer.qx->TakeReceivedData(net::QXMatching::MakeKind(first[tag] + k, tag))) {
                        const auto from = data->bytes.begin() + std::ptrdiff_t(net::QXMatching::kHeaderSize);
                        result.batches.push_back(
                            {tag, k, std::vector<std::uint8_t>(from, data->bytes.end())});
                    }
            if (decidingHere || posted) return;
            posted = true;
            for (const Batch& batch : send)
                peer.qx->PostData(
                    net::QXMatching::MakeKind(first[Tag(batch.tag)] + batch.sequence, batch.tag),
                    batch.bytes.data(), std::uint32_t(batch.bytes.size()), [](net::RoomResult) {});
        });
        RunEvent(record, event, [&] {
            GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
                p.cheatTo = -1;
                p.cheatG = 0;
                p.grudge = 0;
                p.p.b_mgc = 50;
            }
            GameWork::GetPlayerParam(0).p.lv = 10;
            GameWork::GetPlayerParam(0).rank = 2;
            Game::SelectActingPad();
            CRandom::GetInstance()->SetState(kStart);
            for (const Tag tag : kSyncTags)
                first[tag] = FirstSequence(tag);
            started = true;
        });
        if (auto* doctor = dynamic_cast<Event::Event_20*>(event.get())) result.row = doctor->GetRow();
        result.records = Records();
        CRandom::GetInstance()->GetState(result.random);
        // What this machine sent last reaches the peer in the frames after it.
        for (int i = 0; i < 120 && !net::QXMatchingInstance().IsSendIdle(); ++i)
            GameHarness::Frame();
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
        GameHarness::beforeFrame = nullptr;
        EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
        LeaveBoard();
        return result;
    };

    const Play here = play(true, {});
    EXPECT_EQ(here.row, 1);
    EXPECT_EQ(here.random.counter - kStart.counter, 3);
    // Player 0 paid 15000; Bob's magic went down by 2 and his grudge up by 10.
    ASSERT_EQ(here.records.size(), 16u);
    EXPECT_EQ(here.records[0], 5000);
    EXPECT_EQ(here.records[8 + 5], 48);
    EXPECT_EQ(here.records[8 + 6], 10);
    // The list's presses went out from this machine, the human's own.
    bool down = false;
    for (const auto& presses : FieldMagicOnlineSupport::PressLists(here.batches))
        for (const std::uint32_t press : presses)
            down = down || press == kDown;
    EXPECT_TRUE(down);

    const Play there = play(false, here.batches);
    EXPECT_EQ(there.row, here.row);
    EXPECT_EQ(there.records, here.records);
    EXPECT_EQ(there.random.state, here.random.state);
    EXPECT_EQ(there.random.counter, here.random.counter);
}

} // namespace DoctorOnlineTestLocal

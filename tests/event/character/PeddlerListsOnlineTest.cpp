// The peddler's panel cursor and lists online, beside a loopback peer. A person on his own machine
// sells two of three treasures through the quantity window, buys a flea-market treasure and leaves;
// his presses reach the other machine only as player 0's replayed pad. Played there from those
// presses, and once more on one machine alone, the scene ends with the same records and generator.
#include "event/character/TravellerFixture.h"

#include "event/character/Event_33.h"
#include "event/character/PeddlerPilot.h"
#include "event/character/PeddlerRules.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/BoardOnlineFixture.h"
#include "game/mode/CpuKeys.h"
#include "gamework/magic/FieldMagicOnline.h"
#include "gamework/rules/TreasureTable.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace PeddlerListsOnlineTestLocal {

using FieldMagicOnlineSupport::Batch;
using FieldMagicOnlineSupport::FirstSequence;
using FieldMagicOnlineSupport::kSyncTags;
using FieldMagicOnlineSupport::Tag;
using P = PeddlerPilot;

constexpr int kEvent = 25;
constexpr int kBackground = 1;
constexpr int kBudget = 12000;
constexpr int kMoney = 10000000;
// Syncs of one kind a visit may take (every line is one).
constexpr std::int32_t kSequences = 96;
const CRandom::State kStart{4242, 8};

// Sell, Treasures, treasure 3, two pieces, yes, leave the list and the sell menu; Buy, the first
// goods, yes, leave the list; Leave.
std::vector<P::Step> Plan() {
    return {{P::Panel, -60}, {P::Panel, 120}, {P::Row, 3},  {P::Row, 1},      {P::Yes},
            {P::Cancel},     {P::Cancel},     {P::Panel, -120}, {P::Row, 0}, {P::Yes},
            {P::Cancel},     {P::Panel, 120}};
}

// What the machines must agree on.
struct Outcome {
    std::vector<Batch> batches;
    std::optional<std::array<std::uint8_t, 16>> state;
    CRandom::State random{};
    std::vector<long long> records;
    bool planDone = false;
};

void ExpectSame(const Outcome& a, const Outcome& b) {
    EXPECT_EQ(a.random.state, b.random.state);
    EXPECT_EQ(a.random.counter, b.random.counter);
    EXPECT_EQ(a.records, b.records);
    if (a.state && b.state) {
        EXPECT_EQ(*a.state, *b.state) << "the whole game state";
    }
}

std::vector<long long> Records(const Event::Event_33& event) {
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    std::vector<long long> records{player.p.money, player.trs[3], event.GoodsCount(), event.MainChoice(),
                                   event.SellChoice()};
    for (std::int16_t goods : event.FleaGoods())
        records.push_back(goods);
    for (int id = 0; id < GameWork::kTreasureCount; ++id)
        records.push_back(player.trs[std::size_t(id)]);
    return records;
}

void Prepare(bool computer = false) {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
        GameWork::GetPlayerParam(p).union_p = -1;
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    player.p.money = kMoney;
    player.trs.fill(0);
    player.trs[3] = 3;
    if (computer) {
        // It sells its appraised treasures of category 0, buys what it wants, then goes.
        player.com = 1;
        player.trs[14] = 0x80 | 3;
        player.trs[15] = 0x80 | 1;
    }
}

using Runner = std::function<int(const TestSupport::BoardRecord&, const std::shared_ptr<Event::EventBehaviour>&,
                                 const std::function<void()>&, const std::function<void()>&, int)>;
#define PEDDLER_ONLINE_RUNNER [this](auto&&... a) { return RunEvent(std::forward<decltype(a)>(a)...); }

std::shared_ptr<Event::Event_33> MakePeddler() {
    return std::dynamic_pointer_cast<Event::Event_33>(Event::Event_33::Create(kEvent, kBackground, 0));
}

// One play online. decidingHere: player 0 is this machine's person at keyboard 4; otherwise he is
// the peer's, which sends `send` (the presses the first play's peer received).
Outcome PlayOnline(const Runner& run, bool decidingHere, const std::vector<Batch>& send, bool computer = false,
                   const CRandom::State& start = kStart) {
    Outcome out;
    BoardTest::OnlineBoard online;
    EXPECT_TRUE(online.Grouped());
    const std::uint64_t self = online.SelfId(), peerId = online.peer.Id();
    TestSupport::BoardRecord record;
    record.Human(decidingHere ? 4 : 6).Human(decidingHere ? 6 : 4).Online(1).CurrentPlayer(0);
    record.Calendar(3, 6).Seed(11);
    record.Player(0).netPlayerId = decidingHere ? self : peerId;
    record.Player(1).netPlayerId = decidingHere ? peerId : self;
    online.peer.game.players = {{decidingHere ? self : peerId, decidingHere ? 6 : 4},
                                {decidingHere ? peerId : self, decidingHere ? 4 : 6}};
    online.peer.game.target = decidingHere ? 6 : 4;

    auto event = MakePeddler();
    EXPECT_NE(event, nullptr);
    if (!event) return out;
    PeddlerPilot person(computer ? std::vector<P::Step>{} : Plan(), 4, decidingHere && !computer);
    std::map<Tag, std::int32_t> first;
    bool posted = false;
    NetTest::OnlinePeer& peer = online.peer;
    run(
        record, event,
        [&] {
            Prepare(computer);
            for (const Tag tag : kSyncTags)
                first[tag] = FirstSequence(tag);
            Game::SelectActingPad();
            CRandom::GetInstance()->SetState(start);
            online.Pump([&] {
                person.Frame(*event);
                if (peer.script->Empty() && peer.qx->IsInGroup()) net::SyncWait(peer.script, *peer.qx);
                for (const Tag tag : kSyncTags)
                    for (std::int32_t k = 0; k < kSequences; ++k)
                        while (auto data = peer.qx->TakeReceivedData(net::QXMatching::MakeKind(first[tag] + k, tag))) {
                            const auto from = data->bytes.begin() + std::ptrdiff_t(net::QXMatching::kHeaderSize);
                            out.batches.push_back({tag, k, std::vector<std::uint8_t>(from, data->bytes.end())});
                        }
                if (decidingHere || posted) return;
                posted = true;
                for (const Batch& batch : send) {
                    const std::int32_t kind = net::QXMatching::MakeKind(first[Tag(batch.tag)] + batch.sequence, batch.tag);
                    peer.qx->PostData(kind, batch.bytes.data(), std::uint32_t(batch.bytes.size()), [](net::RoomResult) {});
                }
            });
        },
        {}, kBudget);
    out.planDone = person.Done();
    out.records = Records(*event);
    out.state = FieldMagicOnlineSupport::SharedStateDigest();
    out.random = TestSupport::Random();
    // The last decision stop leaves in the frames after the scene: the other machine needs it too.
    for (int i = 0; i < 120 && !net::QXMatchingInstance().IsSendIdle(); ++i)
        GameHarness::Frame();
    for (int i = 0; i < 3; ++i)
        GameHarness::Frame();
    GameHarness::beforeFrame = nullptr;
    EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
    return out;
}

// The same scene on one machine alone.
Outcome PlayAlone(const Runner& run) {
    Outcome out;
    TestSupport::BoardRecord record;
    record.Human(4).Human(6).CurrentPlayer(0);
    record.Calendar(3, 6).Seed(11);
    auto event = MakePeddler();
    EXPECT_NE(event, nullptr);
    if (!event) return out;
    PeddlerPilot person(Plan(), 4);
    run(
        record, event,
        [&] {
            Prepare();
            Game::SelectActingPad();
            CRandom::GetInstance()->SetState(kStart);
            GameHarness::beforeFrame = [&] { person.Frame(*event); };
        },
        {}, kBudget);
    GameHarness::beforeFrame = nullptr;
    out.planDone = person.Done();
    out.records = Records(*event);
    out.random = TestSupport::Random();
    return out;
}

// The travelling characters' online fixture. (The peddler's robbery defines the issue's
// TravellersOnline suite in its own file; a second definition here would clash with it.)
TEST_F(TravellerEventsOnline, PeddlerListsFollowThePersonsPadOnTheOtherMachine) {
    const Outcome alone = PlayAlone(PEDDLER_ONLINE_RUNNER);
    LeaveBoard();
    ASSERT_TRUE(alone.planDone);
    // Two of three treasures at 100 G; the first flea goods bought (the first draw's).
    const int bought = Event::FleaGoodsForDraw(TestSupport::DrawsFrom(kStart, 1)[0] & 255u);
    EXPECT_EQ(alone.records[0], kMoney + 200 - GameWork::TreasureTable[std::size_t(bought)].price);
    EXPECT_EQ(alone.records[1] & 0x7F, bought == 3 ? 2 : 1);
    EXPECT_EQ(alone.records[2], 7);

    const Outcome here = PlayOnline(PEDDLER_ONLINE_RUNNER, true, {});
    LeaveBoard();
    EXPECT_TRUE(here.planDone);
    EXPECT_FALSE(here.batches.empty()) << "the person's presses went out";
    EXPECT_TRUE(FieldMagicOnlineSupport::DecisionsStopped(here.batches));
    ExpectSame(here, alone);

    const Outcome there = PlayOnline(PEDDLER_ONLINE_RUNNER, false, here.batches);
    LeaveBoard();
    ExpectSame(there, here);
}

// A computer acting player: its choices are presets computed alike on both machines, whichever
// owns it, and its presses go nowhere.
TEST_F(TravellerEventsOnline, PeddlerListsOfAComputerAgreeOnBothMachines) {
    // After the goods, the menu's first draw (once it has sold and bought) leaves.
    std::optional<CRandom::State> start;
    for (std::int32_t v = 1; v < 40000 && !start; ++v) {
        const CRandom::State state{v, 8};
        const std::vector<std::uint32_t> d = TestSupport::DrawsFrom(state, 40);
        std::vector<int> goods;
        std::size_t used = 0;
        while (goods.size() < 8 && used < d.size()) {
            const int id = Event::FleaGoodsForDraw(d[used++] & 255u);
            if (std::find(goods.begin(), goods.end(), id) == goods.end()) goods.push_back(id);
        }
        if (goods.size() == 8 && used < d.size() && d[used] % 4 == 0) start = state;
    }
    ASSERT_TRUE(start.has_value());
    const Outcome here = PlayOnline(PEDDLER_ONLINE_RUNNER, true, {}, true, *start);
    LeaveBoard();
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.trs[14] & 0x7Fu, 0u) << "sold";
    EXPECT_EQ(player.trs[15] & 0x7Fu, 0u) << "sold";
    EXPECT_EQ(here.records[3], 3) << "it left";
    std::size_t pads = 0;
    for (const Batch& batch : here.batches)
        pads += batch.tag == Tag::TagPad ? 1 : 0;
    EXPECT_EQ(pads, 0u) << "a computer's presses are not sent";
    const Outcome there = PlayOnline(PEDDLER_ONLINE_RUNNER, false, {}, true, *start);
    LeaveBoard();
    ExpectSame(there, here);
}

#undef PEDDLER_ONLINE_RUNNER

} // namespace PeddlerListsOnlineTestLocal

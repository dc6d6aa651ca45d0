// The casino online, on the running game and a peer of the online harness in one lobby. On the
// machine of player 0 (the game, player 0 at its keyboard) the person chooses a game, moves the
// cursors, picks cards, stakes and answers the questions; every message of the visit's syncs (the
// one-shot keys of the menu and the card cursor, the pad sync of the wager and the higher-or-lower
// choice, the decision syncs of the windows) goes to the peer, which meets every barrier and
// acknowledges every one-shot exchange. The same visit is then played as the other machine plays
// it: player 0 belongs to the peer, which sends those messages, while this machine's keyboard (the
// pad of player 1) presses keys of its own. Both plays take the same branches and end with the
// same records, the same messages shown and the same generator.
#include "event/casino/CasinoFixture.h"
#include "game/BoardOnlineFixture.h"
#include "game/SentMessages.h"
#include "support/RandomDraws.h"

#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace CasinoOnlineTestLocal {

using namespace CasinoTest;
using Tag = net::QXMatching::Tag;

constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kLeft = 0x4, kRight = 0x8;

using OnlineTest::Counter;
using OnlineTest::CountOf;
using OnlineTest::Sent;

// The one-shot keys sent, in order.
std::vector<std::int32_t> OneshotKeys(const std::vector<Sent>& sent) {
    std::vector<std::int32_t> keys;
    for (const Sent& s : sent) {
        if (s.tag != Tag::TagOneshot) continue;
        net::OneshotSendData data{};
        EXPECT_EQ(s.payload.size(), sizeof data);
        std::memcpy(&data, s.payload.data(), std::min(s.payload.size(), sizeof data));
        EXPECT_EQ(data.player, 0);
        keys.push_back(data.buttons);
    }
    return keys;
}

// The other machine as the game's side of the visit needs it: it meets every barrier, keeps what
// the game sends, and acknowledges each one-shot exchange once the game has acknowledged it. As
// player 0's machine (replay given) it first sends the messages of the acting machine's play. It
// counts the barriers from the casino's welcome on (welcomed tells when it was shown).
class Peer {
public:
    Peer(BoardTest::OnlineBoard& online, const std::vector<Sent>* replay, std::function<bool()> welcomed)
        : m_online(online), m_start(net::QXMatchingInstance().GetSequences()),
          m_welcomed(std::move(welcomed)) {
        if (!replay) return;
        for (const Sent& message : *replay) {
            const std::int32_t kind =
                net::QXMatching::MakeKind(Counter(m_start, message.tag) + message.offset, message.tag);
            m_online.peer.qx->PostData(kind, message.payload.data(), std::uint32_t(message.payload.size()),
                                       [](net::RoomResult) {});
        }
    }

    void Frame() {
        net::QXMatching& peer = *m_online.peer.qx;
        const auto script = m_online.peer.script;
        if (script->Empty() && peer.IsInGroup()) net::SyncWait(script, peer);
        if (m_peerBarrier < 0 && m_welcomed()) m_peerBarrier = peer.GetSequences().barrier;
        const net::QXMatching::Sequences now = net::QXMatchingInstance().GetSequences();
        for (const Tag tag : OnlineTest::kSentTags)
            for (std::int32_t seq = Counter(m_start, tag); seq <= Counter(now, tag) + 1; ++seq)
                while (auto data = peer.TakeReceivedData(net::QXMatching::MakeKind(seq, tag)))
                    sent.push_back(
                        {tag, seq - Counter(m_start, tag),
                         std::vector<std::uint8_t>(data->bytes.begin() + net::QXMatching::kHeaderSize,
                                                   data->bytes.end())});
        // Every member acknowledges the end of a one-shot exchange; the game waits for this one's.
        for (;;) {
            const std::int32_t kind =
                net::QXMatching::MakeKind(m_start.oneshot + exchanges, Tag::TagOneshotAck);
            if (!peer.TakeReceivedData(kind)) break;
            if (exchanges == 0 && m_peerBarrier >= 0)
                barriersBeforeFirstExchange = peer.GetSequences().barrier - m_peerBarrier;
            peer.PostSignal(kind, [](net::RoomResult) {});
            ++exchanges;
        }
        m_online.script->Run();
        m_online.peer.Frame();
    }

    std::vector<Sent> sent;
    int exchanges = 0;
    // Barriers met from the welcome to the end of the first one-shot exchange: the welcome's own and
    // the exchange's.
    int barriersBeforeFirstExchange = -1;

private:
    BoardTest::OnlineBoard& m_online;
    net::QXMatching::Sequences m_start;
    std::function<bool()> m_welcomed;
    std::int32_t m_peerBarrier = -1;
};

struct Outcome {
    std::vector<Sent> sent;
    int exchanges = 0;
    int barriersBeforeFirstExchange = -1;
    std::vector<long long> records;
    std::vector<int> shown;
    CRandom::State random{};
};

// Keys of this machine's keyboard while the other machine plays: they must steer nothing.
Plan Stray() {
    Plan plan;
    plan.menu = [](int entry, Event_70&) { return entry == 3 ? kDecide : kRight; };
    plan.card = [](Event_70&) { return 4; };
    plan.wager = [](Event_70&, int) { return 2; };
    plan.hiLo = [](Event_70& e) { return 1 - e.m_stage % 2; };
    plan.playOn = [](Event_70&) { return false; };
    return plan;
}

// A visit: the casino square's kind, player 0's money and whether it is a computer.
struct Setting {
    int kind = kSecondCasino;
    int money = 5000;
    bool computer = false;
};

// Indices into Outcome::records.
enum Record : std::size_t {
    kMoney = 0,
    kHp = 2,
    kDeathCheck = 3,
    kPlayed = 9,
    kGame,
    kBetRow,
    kStage,
    kPairPrizes,
    kBoardBack = kPairPrizes + 4
};

class CasinoOnline : public CasinoFixture {
protected:
    // One visit of player 0 as the setting says. actingHere: player 0 is this machine's (a person at
    // keyboard 4); else it is the peer's, which sends replay.
    Outcome Play(bool actingHere, const Setting& setting, const Plan& plan, const std::vector<Sent>* replay) {
        Outcome out;
        BoardTest::OnlineBoard online;
        EXPECT_TRUE(online.Grouped());
        const std::uint64_t self = online.SelfId(), peerId = online.peer.Id();
        TestSupport::BoardRecord record;
        if (setting.computer) {
            record.Computer().Human(actingHere ? 6 : 4);
        } else {
            record.Human(actingHere ? 4 : 6).Human(actingHere ? 6 : 4);
        }
        record.Online(1).Seed(2718);
        record.Player(0).netPlayerId = actingHere ? self : peerId;
        record.Player(1).netPlayerId = actingHere ? peerId : self;
        UseRecord(record);
        log.ids.clear();
        Peer peer(online, replay, [this] { return log.WasShown(Event_70::kWelcome); });
        eachFrame = [&peer] { peer.Frame(); };
        Game::DeathCheckResult = 7;
        const bool ended = Visit(
            setting.kind, [money = setting.money] { Player().p.money = money; }, plan, {}, 20000);
        eachFrame = nullptr;
        EXPECT_TRUE(ended) << "the visit ends";
        EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
        EXPECT_FALSE(online.peer.qx->IsConnectionLost());
        out.sent = peer.sent;
        out.exchanges = peer.exchanges;
        out.barriersBeforeFirstExchange = peer.barriersBeforeFirstExchange;
        EXPECT_EQ(out.barriersBeforeFirstExchange, 2) << "the welcome's barrier, then the game menu's";
        const GameWork::PlayerParam& p = Player();
        out.records = {p.p.money,
                       p.p.cx * 1000 + p.p.cy,
                       p.p.hp,
                       Game::DeathCheckResult,
                       p.n_item,
                       p.n_magic,
                       p.weapon * 10000 + p.armor * 100 + p.shield,
                       p.treasure,
                       Game::LoadedMapId};
        if (casino) {
            out.records.insert(out.records.end(),
                               {casino->m_play, casino->m_game, casino->m_betNo, casino->m_stage});
            for (const int code : casino->m_pairPrize)
                out.records.push_back(code);
            out.records.push_back(casino->m_boardHookBack);
            for (const Event::CardInfo& card : casino->m_card)
                out.records.push_back(card.value);
        }
        out.shown = log.ids;
        out.random = TestSupport::Random();
        LeaveBoard();
        return out;
    }

    // The acting machine's play, then the other machine's with what the first sent; both alike.
    Outcome BothMachines(const Plan& plan, const Setting& setting = {}) {
        const Outcome acting = Play(true, setting, plan, nullptr);
        EXPECT_GT(acting.exchanges, 0) << "one-shot exchanges were acknowledged";
        const Outcome other = Play(false, setting, Stray(), &acting.sent);
        EXPECT_EQ(OneshotKeys(other.sent), std::vector<std::int32_t>{})
            << "the other machine sends no one-shot key";
        EXPECT_EQ(CountOf(other.sent, Tag::TagPad), 0) << "nor a pad batch";
        EXPECT_EQ(other.exchanges, acting.exchanges);
        EXPECT_EQ(other.records, acting.records);
        EXPECT_EQ(other.shown, acting.shown);
        EXPECT_EQ(other.random.state, acting.random.state);
        EXPECT_EQ(other.random.counter, acting.random.counter);
        return acting;
    }
};

TEST_F(CasinoOnline, HigherOrLowerWithAStakeGuessesAndRetriesToTheLastStagePlaysAlikeOnBothMachines) {
    Plan plan;
    plan.menu = [](int entry, Event_70&) { return entry == 2 ? kDecide : kRight; };
    plan.wager = [](Event_70&, int) { return 1; };
    // Always right; while the choice window stays open over the retry question, its decide is a yes.
    plan.hiLo = [](Event_70& e) {
        return e.m_card[std::size_t(e.m_cardB)].value > e.m_card[std::size_t(e.m_cardA)].value ? 0 : 1;
    };
    const Outcome acting = BothMachines(plan);
    EXPECT_EQ(OneshotKeys(acting.sent), (std::vector<std::int32_t>{kRight, kRight, kDecide}));
    ASSERT_GT(acting.records.size(), std::size_t(kBoardBack));
    EXPECT_EQ(acting.records[kGame], Rules::kGameHiOrLow);
    EXPECT_EQ(acting.records[kBetRow], 1) << "the second row";
    EXPECT_EQ(acting.records[kStage], Rules::kLastStage) << "a yes to every retry";
    EXPECT_GE(CountOf(acting.sent, Tag::TagPad), 1 + Rules::kLastStage + 1) << "the wager and every guess";
    EXPECT_EQ(CountOf(acting.sent, Tag::TagValue), Rules::kLastStage) << "the retry answers";
    EXPECT_FALSE(std::count(acting.shown.begin(), acting.shown.end(), int(Event_70::kLoss)));
}

TEST_F(CasinoOnline, PairsAfterACancelledMenuWithCardCursorsAndAStakedPrizePlayAlikeOnBothMachines) {
    Plan plan;
    // Cancel (the cursor jumps to the leave entry), then back left to pairs.
    bool cancelled = false;
    plan.menu = [&cancelled](int entry, Event_70&) {
        if (entry == 3) cancelled = true;
        if (!cancelled) return kCancel;
        return entry == 0 ? kDecide : kLeft;
    };
    plan.card = [](Event_70& e) { return PairPick(e); };
    // Stake the first pair's prize on a second, then take the prizes (no to the second question).
    plan.playOn = [this](Event_70&) {
        return log.ids.empty() || log.ids.back() != Event_70::kStakeAll || log.Count(Event_70::kStakeAll) < 2;
    };
    const Outcome acting = BothMachines(plan);
    const std::vector<std::int32_t> keys = OneshotKeys(acting.sent);
    ASSERT_GE(keys.size(), 5u);
    EXPECT_EQ(std::vector<std::int32_t>(keys.begin(), keys.begin() + 5),
              (std::vector<std::int32_t>{kCancel, kLeft, kLeft, kLeft, kDecide}));
    EXPECT_GT(keys.size(), 9u) << "card cursor keys and four picks";
    EXPECT_EQ(acting.records[kGame], Rules::kGamePair);
    EXPECT_NE(acting.records[kPairPrizes], 0) << "a prize of the first pair";
    EXPECT_NE(acting.records[kPairPrizes + 1], 0) << "and of the second";
    // One prize is a piece of equipment for a full pocket: the discard list runs under a pad sync too.
    EXPECT_TRUE(std::count(acting.shown.begin(), acting.shown.end(), 2418)) << "the discard dialogue";
    EXPECT_GE(CountOf(acting.sent, Tag::TagPad), 2) << "the wager and the discard list";
}

TEST_F(CasinoOnline, ShuffleWithTheAngelFoundARetryAndAMissPlaysAlikeOnBothMachines) {
    Plan plan;
    plan.menu = [](int entry, Event_70&) { return entry == 1 ? kDecide : kRight; };
    plan.card = [](Event_70& e) { return e.m_stage == 0 ? AngelPlace(e) : (AngelPlace(e) + 1) % 5; };
    plan.playOn = [](Event_70&) { return true; };
    const Outcome acting = BothMachines(plan);
    EXPECT_EQ(acting.records[kGame], Rules::kGameShuffle);
    EXPECT_EQ(acting.records[kStage], 1) << "one retry";
    EXPECT_EQ(acting.records[kMoney], 5000 - 100);
    EXPECT_TRUE(std::count(acting.shown.begin(), acting.shown.end(), int(Event_70::kLoss)));
}

TEST_F(CasinoOnline, TheFirstCasinosGameDrawnAfterTheWelcomeIsTheSameOnBothMachines) {
    Plan plan;
    plan.menu = [](int entry, Event_70&) { return entry == 0 ? kDecide : kLeft; };
    plan.card = [](Event_70& e) { return e.m_game == Rules::kGamePair ? PairPick(e) : AngelPlace(e); };
    plan.hiLo = [](Event_70& e) {
        return e.m_card[std::size_t(e.m_cardB)].value > e.m_card[std::size_t(e.m_cardA)].value ? 0 : 1;
    };
    // No to staking a prize again, yes to everything else.
    plan.playOn = [this](Event_70&) {
        return log.ids.empty() ||
               (log.ids.back() != Event_70::kStakeAll && log.ids.back() != Event_70::kTryAgain);
    };
    Setting setting;
    setting.kind = kFirstCasino;
    const Outcome acting = BothMachines(plan, setting);
    EXPECT_EQ(OneshotKeys(acting.sent).front(), std::int32_t(kDecide)) << "the drawn game at once";
    ASSERT_GT(acting.records.size(), std::size_t(kBoardBack));
    EXPECT_EQ(acting.records[kPlayed], 1);
    EXPECT_EQ(acting.records[kGame], Rules::kGameShuffle) << "this seed's draw";
    EXPECT_EQ(acting.records[kStage], 0) << "the angel found, and no to the retry";
    EXPECT_TRUE(std::count(acting.shown.begin(), acting.shown.end(), int(Event_70::kTryAgain)));
    EXPECT_FALSE(std::count(acting.shown.begin(), acting.shown.end(), int(Event_70::kLoss)));
}

TEST_F(CasinoOnline, TheLifeWagerMissedReturnsBothMachinesToTheBoardWithTheSameDamage) {
    Plan plan;
    plan.menu = [](int entry, Event_70&) { return entry == 1 ? kDecide : kRight; };
    plan.wager = [](Event_70&, int) { return Rules::kLifeRow; };
    plan.card = [](Event_70& e) { return (AngelPlace(e) + 2) % 5; };
    plan.playOn = [](Event_70&) { return true; };
    Setting setting;
    setting.money = 40;
    const Outcome acting = BothMachines(plan, setting);
    ASSERT_GT(acting.records.size(), std::size_t(kBoardBack));
    EXPECT_EQ(acting.records[kBetRow], Rules::kLifeRow);
    EXPECT_EQ(acting.records[kBoardBack], 1) << "the board is back";
    EXPECT_EQ(acting.records[kMoney], 40);
    EXPECT_EQ(acting.records[kHp], 0) << "9999 damage";
    EXPECT_EQ(acting.records[kDeathCheck], -1) << "the death scene";
    EXPECT_TRUE(std::count(acting.shown.begin(), acting.shown.end(), int(Event_70::kLifeLost)));
}

TEST_F(CasinoOnline, AComputerActingPlayerSendsNothingAndBothMachinesPlayItAlike) {
    for (const int kind : {kFirstCasino, kSecondCasino}) {
        SCOPED_TRACE(kind);
        Setting setting;
        setting.kind = kind;
        setting.money = 50000;
        setting.computer = true;
        const Outcome here = Play(true, setting, Stray(), nullptr);
        const Outcome there = Play(false, setting, Stray(), nullptr);
        for (const Outcome* o : {&here, &there}) {
            EXPECT_TRUE(o->sent.empty()) << "no one-shot key, pad batch or decision: " << o->sent.size();
            EXPECT_GT(o->exchanges, 0);
            ASSERT_GT(o->records.size(), std::size_t(kPlayed));
            EXPECT_EQ(o->records[kPlayed], 1) << "a game was played";
        }
        EXPECT_EQ(here.records, there.records);
        EXPECT_EQ(here.shown, there.shown);
        EXPECT_EQ(here.random.state, there.random.state);
        EXPECT_EQ(here.random.counter, there.random.counter);
    }
}

} // namespace CasinoOnlineTestLocal

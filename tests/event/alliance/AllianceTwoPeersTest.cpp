// Events with choices made on two machines, on the running game beside a peer of the online harness
// in one lobby. A scene is played first on the machine of the human who chooses (the person at this
// machine's keyboard): every message of its syncs (pad batches, one-shot values, the decision syncs
// of the message windows) goes to the peer, which meets every barrier and acknowledges every
// one-shot exchange. The same scene is then played as the other machine plays it: the human belongs
// to the peer, which sends what the first play sent, while this machine's keyboard presses keys of
// its own that must steer nothing. Where the other machine's human chooses too (the god's
// gathering), the peer of the first play sends that human's one-shot value as its machine would.
// Both plays end with the same records, the same whole game state and the same generator: the
// hitman's windows, the god's choosing with a human chooser on each machine, the goddess's offer
// with the menu on the acting player's machine and the answer on the picked player's.
#include "event/character/TravellerFixture.h"
#include "event/character/TravellerPerson.h"
#include "game/BoardOnlineFixture.h"
#include "gamework/magic/FieldMagicOnline.h"
#include "support/RandomDraws.h"

#include "event/alliance/Event_40.h"
#include "event/base/EventBehaviour.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_34.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Treasures.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace AllianceTwoPeersTestLocal {

using Tag = net::QXMatching::Tag;
using Person = TestSupport::TravellerPerson;

constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20;

// The sync families a scene sends in (barriers aside).
constexpr std::array<Tag, 7> kTags{Tag::TagPad,     Tag::TagOneshot, Tag::TagKey,         Tag::TagSkip,
                                   Tag::TagTextEnd, Tag::TagValue,   Tag::TagDecisionStop};

std::int32_t Counter(const net::QXMatching::Sequences& s, Tag tag) {
    if (tag == Tag::TagPad) return s.pad;
    if (tag == Tag::TagOneshot || tag == Tag::TagOneshotAck) return s.oneshot;
    if (tag == Tag::TagValue) return s.value;
    return s.decision;
}

// A message this machine sent the peer: its family, its sequence counted from the family's counter
// when the scene began, and its payload.
struct Sent {
    Tag tag;
    std::int32_t offset;
    std::vector<std::uint8_t> payload;
};

int CountOf(const std::vector<Sent>& sent, Tag tag) {
    return int(std::count_if(sent.begin(), sent.end(), [tag](const Sent& s) { return s.tag == tag; }));
}

// The other machine: it meets every barrier, keeps what this machine sends and acknowledges each
// one-shot exchange once this machine has acknowledged it. It first sends `replay`: as the
// chooser's machine, what the chooser's machine sent in the first play (and its own player's
// messages where it has one).
class OtherMachine {
public:
    OtherMachine(BoardTest::OnlineBoard& online, const std::vector<Sent>& replay)
        : m_online(online), m_start(net::QXMatchingInstance().GetSequences()) {
        for (const Sent& message : replay) {
            const std::int32_t kind =
                net::QXMatching::MakeKind(Counter(m_start, message.tag) + message.offset, message.tag);
            m_online.peer.qx->PostData(kind, message.payload.data(), std::uint32_t(message.payload.size()),
                                       [](net::RoomResult) {});
        }
    }

    // Before each frame of this machine (the peer's own frame follows it).
    void Step() {
        net::QXMatching& peer = *m_online.peer.qx;
        const auto script = m_online.peer.script;
        if (script->Empty() && peer.IsInGroup()) net::SyncWait(script, peer);
        const net::QXMatching::Sequences now = net::QXMatchingInstance().GetSequences();
        for (const Tag tag : kTags)
            for (std::int32_t seq = Counter(m_start, tag); seq <= Counter(now, tag) + 1; ++seq)
                while (auto data = peer.TakeReceivedData(net::QXMatching::MakeKind(seq, tag)))
                    sent.push_back({tag, seq - Counter(m_start, tag),
                                    std::vector<std::uint8_t>(data->bytes.begin() + net::QXMatching::kHeaderSize,
                                                              data->bytes.end())});
        for (;;) {
            const std::int32_t kind = net::QXMatching::MakeKind(m_start.oneshot + exchanges, Tag::TagOneshotAck);
            if (!peer.TakeReceivedData(kind)) break;
            peer.PostSignal(kind, [](net::RoomResult) {});
            ++exchanges;
        }
    }

    std::vector<Sent> sent;
    int exchanges = 0;

private:
    BoardTest::OnlineBoard& m_online;
    net::QXMatching::Sequences m_start;
};

// What a play ends with: the messages this machine sent, the one-shot exchanges, the records the
// scene changes, the whole game state and the generator.
struct Play {
    std::vector<Sent> sent;
    int exchanges = 0;
    std::vector<long long> records;
    std::array<std::uint8_t, 16> state{};
    CRandom::State random{};
};

void ExpectSamePlay(const Play& there, const Play& here) {
    EXPECT_EQ(there.records, here.records);
    EXPECT_EQ(there.state, here.state) << "the whole game state";
    EXPECT_EQ(there.random.state, here.random.state);
    EXPECT_EQ(there.random.counter, here.random.counter);
    EXPECT_EQ(there.exchanges, here.exchanges) << "one-shot exchanges";
    EXPECT_EQ(CountOf(there.sent, Tag::TagPad), 0) << "the following machine sends no pad batch";
}

// Who sits where in a play: the seats of the two humans (player indices), the first on the
// chooser's machine; the other players are computers.
struct Seats {
    int players = 4;
    std::vector<int> humans{0};
};

class AllianceTwoPeers : public TravellerEventsOnline {
protected:
    // One play of the event that `make` makes once the play's record is the game state.
    // chooserHere: the first human of `seats` sits at this machine's keyboard and the second (if
    // any) at the peer; else the other way round. The peer sends `replay` (what the other machine
    // sends). prepare changes the record once the board has started; person is this machine's hand,
    // eachFrame more of it after the person's own step.
    Play PlayEvent(bool chooserHere, const Seats& seats,
                   const std::function<std::shared_ptr<Event::EventBehaviour>()>& make,
                   const std::function<void()>& prepare, Person person, const std::vector<Sent>& replay,
                   const std::function<void(std::vector<long long>&)>& records,
                   const std::function<void(Person&)>& eachFrame = {}, int budget = 20000) {
        Play play;
        std::srand(chooserHere ? 1u : 977u);
        BoardTest::OnlineBoard online;
        EXPECT_TRUE(online.Grouped());
        const std::uint64_t self = online.SelfId(), peerId = online.peer.Id();
        TestSupport::BoardRecord record;
        online.peer.game.players.clear();
        for (int i = 0; i < seats.players; ++i) {
            const auto human = std::find(seats.humans.begin(), seats.humans.end(), i);
            if (human == seats.humans.end()) {
                record.Computer();
                online.peer.game.players.push_back({0, -1, 1});
                continue;
            }
            const bool here = (human == seats.humans.begin()) == chooserHere;
            record.Human(here ? Person::kKeyboard : 6);
            record.Player(i).netPlayerId = here ? self : peerId;
            online.peer.game.players.push_back({here ? self : peerId, here ? 6 : Person::kKeyboard});
        }
        record.Online(1).CurrentPlayer(0).Calendar(1, 2).Seed(2718);
        for (int i = 0; i < seats.players; ++i)
            record.Player(i).money = 5000;

        UseRecord(record);
        const std::shared_ptr<Event::EventBehaviour> event = make();
        OtherMachine other(online, replay);
        online.Pump([&] {
            person.Frame();
            if (eachFrame) eachFrame(person);
            other.Step();
        });
        person.event = event;
        RunEvent(
            record, event,
            [&] {
                GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
                CRandom::GetInstance()->SetState({2026, 8});
                if (prepare) prepare();
                Game::SelectActingPad();
            },
            {}, budget);

        if (records) records(play.records);
        play.state = FieldMagicOnlineSupport::SharedStateDigest();
        play.random = TestSupport::Random();
        // What this machine sent in the last frame reaches the peer in the frames after it.
        for (int i = 0; i < 120 && !net::QXMatchingInstance().IsSendIdle(); ++i)
            GameHarness::Frame();
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
        GameHarness::beforeFrame = nullptr;
        play.sent = other.sent;
        play.exchanges = other.exchanges;
        EXPECT_FALSE(net::QXMatchingInstance().IsConnectionLost());
        EXPECT_FALSE(online.peer.qx->IsConnectionLost());
        LeaveBoard();
        return play;
    }
};

// ---- The hitman's windows ----

// Player 0's and the event's records after a hitman's visit.
void HitmanRecords(const Event::Event_34& hitman, std::vector<long long>& out) {
    out.insert(out.end(), {hitman.GetCourse(), hitman.GetTarget(), hitman.FollowUp(), hitman.Swindled()});
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        out.insert(out.end(), {p.mdr, p.mdrG, p.p.money, p.cheatG, static_cast<long long>(p.grudge)});
    }
}

// A person at player 0's keyboard answers the hitman's course window, target window and
// counter-offer question; the other machine follows through the pad syncs and the question's
// decision sync, while its own keyboard (player 1's) presses other keys. Both end alike.
TEST_F(AllianceTwoPeers, HitmansWindowsAnsweredOnOneMachineAndFollowedOnTheOther) {
    struct Case {
        const char* name;
        int hunted; // player 0's contract fee (0: none)
        std::deque<bool> answers;
        std::deque<std::uint32_t> keys;
        int target;
        int days;
        int fee;
        int followUp;
        int padSyncs;
    };
    const std::vector<Case> cases{
        {"two weeks, a cancelled target, then the fourth player", 0, {}, {kDown, kDecide, kCancel, kDown, kDown, kDecide},
         3, 15, 1000, Event::kNoFollowUp, 2},
        {"the counter-offer taken", 1000, {true}, {kDown, kDecide}, 2, 21, 3000, Event::kNoFollowUp, 1},
        {"the counter-offer refused", 1000, {false}, {}, -1, 0, 0, Event::kWhiteFlashEnd2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seats seats{4, {0, 1}};
        const auto prepare = [&c] {
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
                p.cheatTo = -1;
                p.cheatG = 0;
                p.mdr = 0;
                p.mdrG = 0;
                p.union_p = -1;
                p.grudge = 0;
            }
            if (c.hunted != 0) {
                GameWork::GetPlayerParam(0).mdr = 10;
                GameWork::GetPlayerParam(0).mdrG = c.hunted;
            }
        };
        const auto run = [&](bool here, const std::vector<Sent>& replay) {
            std::shared_ptr<Event::Event_34> hitman;
            const auto make = [&hitman] {
                hitman = std::static_pointer_cast<Event::Event_34>(Event::Event_34::Create(26, 23, 0));
                return hitman;
            };
            // The other machine's keyboard says otherwise at every question and list.
            Person person{nullptr, here ? c.answers : std::deque<bool>{!c.answers.empty() && !c.answers[0]},
                          here ? c.keys : std::deque<std::uint32_t>{kCancel, kDecide, kDown, kDecide, kDecide}};
            return PlayEvent(here, seats, make, prepare, person, replay,
                             [&hitman](std::vector<long long>& out) { HitmanRecords(*hitman, out); });
        };
        const Play here = run(true, {});
        ASSERT_GE(here.records.size(), 4u);
        EXPECT_EQ(here.records[1], c.target);
        EXPECT_EQ(here.records[2], c.followUp);
        if (c.target >= 0) {
            const std::size_t at = 4 + 5 * std::size_t(c.target);
            EXPECT_EQ(here.records[at], c.days);
            EXPECT_EQ(here.records[at + 1], c.fee);
            EXPECT_EQ(here.records[4 + 2], 5000 - c.fee) << "player 0 paid";
        } else {
            EXPECT_EQ(here.records[4 + 2], 5000) << "nothing paid";
        }
        EXPECT_GE(CountOf(here.sent, Tag::TagPad), c.padSyncs) << "the windows' pad batches";
        if (c.hunted != 0) {
            EXPECT_GE(CountOf(here.sent, Tag::TagValue), 1) << "the question's answer";
        }

        const Play there = run(false, here.sent);
        ExpectSamePlay(there, here);
    }
}

// ---- The alliance event ----

// Every player's alliance record and the event's choices.
void AllianceRecords(const Event::Event_40& alliance, std::vector<long long>& out) {
    for (int i = 0; i < Event::Event_40::kMaxParticipants; ++i)
        out.push_back(alliance.choice[std::size_t(i)]);
    out.insert(out.end(), {alliance.mutualMatches, alliance.goddessPartner});
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        out.insert(out.end(), {p.union_p, static_cast<long long>(p.union_d), static_cast<long long>(p.union_t)});
    }
}
constexpr std::size_t kRecordOfPlayer0 = Event::Event_40::kMaxParticipants + 2;

// No alliances, nobody the devil; the music roll chooses the version.
std::function<void()> AllianceSetup(int bgmRoll, std::function<void()> more = {}) {
    return [bgmRoll, more] {
        Event::Work.bgmRoll = bgmRoll;
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
            p.union_p = -1;
            p.union_d = 0;
            p.flg &= ~0x4u;
        }
        if (more) more();
    };
}

// The one-shot value of a player on the other machine, as its machine sends it in the choosing
// step with that sequence (counted from the event's first).
Sent OneshotOf(int player, std::int32_t buttons, std::int32_t step) {
    // The peer's own player is on its keyboard slot (4), whose button layout is 7.
    const net::OneshotSendData data{player, 7, buttons};
    Sent sent{Tag::TagOneshot, step, std::vector<std::uint8_t>(sizeof data)};
    std::memcpy(sent.payload.data(), &data, sizeof data);
    return sent;
}

std::vector<std::pair<int, std::int32_t>> OneshotValues(const std::vector<Sent>& sent) {
    std::vector<std::pair<int, std::int32_t>> values;
    for (const Sent& s : sent) {
        if (s.tag != Tag::TagOneshot) continue;
        net::OneshotSendData data{};
        EXPECT_EQ(s.payload.size(), sizeof data);
        std::memcpy(&data, s.payload.data(), std::min(s.payload.size(), sizeof data));
        values.emplace_back(data.player, data.buttons);
    }
    return values;
}

// While a choosing step shows its candidate windows and no message waits, the person at this
// machine's keyboard presses its button every other frame (read only while its player chooses).
std::function<void(Person&)> PressesButton(std::uint32_t button) {
    return [button](Person& person) {
        if (person.pressedLast || !QXFramework::Main::GetWindow(5)) return;
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark))
            return;
        person.Press(button);
    };
}

// The treasures a player holds and the counts of the two alliance pools.
std::vector<long long> TreasureCounts() {
    std::vector<long long> counts;
    const auto total = [](const unsigned int* entries) {
        long long sum = 0;
        for (int k = 0; k < Game::kTreasureKinds; ++k)
            sum += entries[k] & Game::kTreasureCountMask;
        return sum;
    };
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        counts.push_back(total(GameWork::GetPlayerParam(i).trs.data()));
    for (const auto& pool : GameWork::World().unionTreasures)
        counts.push_back(total(pool));
    return counts;
}

// The god's gathering with two humans, one on each machine, and two computers. Player 0 (on the
// chooser's machine) and player 1 (on the other) each press the button of the other: the human
// chooser's button reaches the other machine only as its one-shot value; the computers' buttons
// are drawn on both machines alike, and the auto-pairing pairs the computers. With an old alliance
// of players 0 and 2, player 0 takes a quarter of its pool (drawn) and keeps the rest with player 1.
// Both machines end with the same alliances, treasures, whole game state and generator.
TEST_F(AllianceTwoPeers, GodsChoosingWithAHumanChooserOnEachMachine) {
    struct Case {
        const char* name;
        bool oldAlliance;
        std::vector<long long> treasures; // players 0-3, then pools 0 and 1
    };
    const std::vector<Case> cases{
        {"no alliance before", false, {0, 0, 0, 0, 0, 0}},
        {"players 0 and 2 allied with 8 treasures", true, {2, 0, 0, 0, 6, 0}},
    };
    const Seats seats{4, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto setup = AllianceSetup(0, [&c] {
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                GameWork::GetPlayerParam(i).trs = {};
            for (auto& pool : GameWork::World().unionTreasures)
                std::fill(std::begin(pool), std::end(pool), 0u);
            if (!c.oldAlliance) return;
            GameWork::PlayerParam& a = GameWork::GetPlayerParam(0);
            GameWork::PlayerParam& b = GameWork::GetPlayerParam(2);
            a.union_p = 2;
            b.union_p = 0;
            a.union_t = b.union_t = 0;
            a.union_d = b.union_d = 5;
            GameWork::World().unionTreasures[0][3] = 5;
            GameWork::World().unionTreasures[0][10] = 3;
        });
        std::vector<long long> treasures;
        const auto run = [&](bool here, const std::vector<Sent>& replay) {
            std::shared_ptr<Event::Event_40> alliance;
            const auto make = [&alliance] {
                alliance = std::static_pointer_cast<Event::Event_40>(Event::Event_40::Create(32, 0, 0));
                return alliance;
            };
            // Player 0 does not want to hear about alliances; each human names the other (player
            // 0's first candidate is player 1, player 1's is player 0: both button 0x40).
            Person person{nullptr, {false}, {}};
            return PlayEvent(here, seats, make, setup, person, replay,
                             [&](std::vector<long long>& out) {
                                 AllianceRecords(*alliance, out);
                                 treasures = TreasureCounts();
                                 out.insert(out.end(), treasures.begin(), treasures.end());
                             },
                             PressesButton(0x40));
        };
        // On player 0's machine the other machine sends player 1's button in the second choosing
        // step.
        const Play here = run(true, {OneshotOf(1, 0x40, 1)});
        ASSERT_GE(here.records.size(), kRecordOfPlayer0 + 12);
        EXPECT_EQ(here.records[0], 1) << "player 0 named player 1";
        EXPECT_EQ(here.records[1], 0) << "player 1 named player 0";
        EXPECT_EQ(here.records[4], 2) << "the humans' pair and the computers'";
        const std::vector<long long> partners{here.records[kRecordOfPlayer0], here.records[kRecordOfPlayer0 + 3],
                                              here.records[kRecordOfPlayer0 + 6], here.records[kRecordOfPlayer0 + 9]};
        EXPECT_EQ(partners, (std::vector<long long>{1, 0, 3, 2}));
        EXPECT_EQ(here.records[kRecordOfPlayer0 + 1], Event::Event_40::allianceLength);
        EXPECT_EQ(here.records[kRecordOfPlayer0 + 4], Event::Event_40::allianceLength + 1);
        EXPECT_NE(here.records[kRecordOfPlayer0 + 2], here.records[kRecordOfPlayer0 + 8]) << "two pools";
        EXPECT_EQ(treasures, c.treasures);
        EXPECT_EQ(OneshotValues(here.sent), (std::vector<std::pair<int, std::int32_t>>{{0, 0x40}}))
            << "this machine sends its own chooser's button only";
        EXPECT_EQ(here.exchanges, 4) << "one exchange per choosing step";

        // On player 1's machine: player 0's button comes from the other machine.
        const Play there = run(false, here.sent);
        EXPECT_EQ(there.records, here.records);
        EXPECT_EQ(there.state, here.state) << "the whole game state";
        EXPECT_EQ(there.random.state, here.random.state);
        EXPECT_EQ(there.random.counter, here.random.counter);
        EXPECT_EQ(there.exchanges, here.exchanges);
        EXPECT_EQ(OneshotValues(there.sent), (std::vector<std::pair<int, std::int32_t>>{{1, 0x40}}));
        EXPECT_EQ(CountOf(there.sent, Tag::TagPad), 0);
    }
}

// The goddess's offer. A computer acting player names the human player 1, who answers on its own
// machine; and a human acting player names a computer from its machine's menu. The other machine
// (whose human, player 3, takes no part) follows each; both end alike.
TEST_F(AllianceTwoPeers, GoddessOfferAnsweredOnThePartnersMachine) {
    struct Case {
        const char* name;
        std::vector<int> humans;
        // The draws: the acting player's refusal draw, then (a computer acting) the menu's preset.
        std::function<bool(const std::vector<std::uint32_t>&)> draws;
        // The person's answers to every question shown (those put to a computer change nothing).
        std::deque<bool> answers;
        std::deque<std::uint32_t> keys;
        int partner;
    };
    const std::vector<Case> cases{
        {"a computer names the human player 1, who accepts on its machine", {1, 3},
         [](const std::vector<std::uint32_t>& d) { return d[0] % 4 != 0 && d[1] % 3 == 0; }, {true, true, true}, {}, 1},
        {"the human player 0 names the computer player 2 from its menu", {0, 3},
         [](const std::vector<std::uint32_t>& d) { return d[0] % 4 != 0 && d[1] % 3 != 0; }, {true, true},
         {kDown, kDecide}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRandom::State start{};
        for (std::int32_t v = 1; v < 4000 && start.state == 0; ++v)
            if (c.draws(TestSupport::DrawsFrom({v, 8}, 2))) start = {v, 8};
        ASSERT_NE(start.state, 0);
        const Seats seats{4, c.humans};
        const auto run = [&](bool here, const std::vector<Sent>& replay) {
            std::shared_ptr<Event::Event_40> alliance;
            const auto make = [&alliance] {
                alliance = std::static_pointer_cast<Event::Event_40>(Event::Event_40::Create(32, 0, 0));
                return alliance;
            };
            Person person{nullptr, here ? c.answers : std::deque<bool>{false, false},
                          here ? c.keys : std::deque<std::uint32_t>{kCancel, kDecide}};
            return PlayEvent(here, seats, make,
                             AllianceSetup(1, [start] { CRandom::GetInstance()->SetState(start); }), person,
                             replay, [&alliance](std::vector<long long>& out) { AllianceRecords(*alliance, out); });
        };
        const Play here = run(true, {});
        ASSERT_GE(here.records.size(), kRecordOfPlayer0 + 12);
        EXPECT_EQ(here.records[5], c.partner) << "the goddess's chosen partner";
        EXPECT_EQ(here.records[kRecordOfPlayer0], c.partner);
        EXPECT_EQ(here.records[kRecordOfPlayer0 + 3 * std::size_t(c.partner)], 0);
        EXPECT_GE(CountOf(here.sent, Tag::TagPad), 1) << "the human's pad";
        const Play there = run(false, here.sent);
        ExpectSamePlay(there, here);
    }
}

// The goddess's offer between two humans on two machines: player 0 acts on its machine (its
// questions and its menu), player 1 answers on the other. The answer's messages are those player
// 1's machine sends when a computer acts (the first play), moved past the sequences that player 0's
// three windows, its answers and its menu take. Played on player 0's machine with the peer sending
// them, then on player 1's machine with the peer sending what player 0's machine sent; both end
// alike, and player 1's machine sends the very messages the first machine was given.
TEST_F(AllianceTwoPeers, GoddessOfferBetweenHumansOnTheTwoMachines) {
    CRandom::State start{};
    for (std::int32_t v = 1; v < 4000 && start.state == 0; ++v) {
        const auto d = TestSupport::DrawsFrom({v, 8}, 2);
        if (d[0] % 4 != 0 && d[1] % 3 == 0) start = {v, 8};
    }
    ASSERT_NE(start.state, 0);
    const auto make = [](std::shared_ptr<Event::Event_40>& alliance) {
        return [&alliance] {
            alliance = std::static_pointer_cast<Event::Event_40>(Event::Event_40::Create(32, 0, 0));
            return alliance;
        };
    };
    const auto setup = AllianceSetup(1, [start] { CRandom::GetInstance()->SetState(start); });
    std::shared_ptr<Event::Event_40> alliance;
    const auto records = [&alliance](std::vector<long long>& out) { AllianceRecords(*alliance, out); };

    // Player 1's answer as its machine sends it while a computer (player 0) acts.
    const Play answer = PlayEvent(true, Seats{4, {1, 3}}, make(alliance), setup,
                                  Person{nullptr, {true, true, true}, {}}, {}, records);
    ASSERT_GE(answer.records.size(), kRecordOfPlayer0 + 1);
    ASSERT_EQ(answer.records[kRecordOfPlayer0], 1);
    std::vector<Sent> moved = answer.sent;
    for (Sent& m : moved)
        m.offset += m.tag == Tag::TagPad ? 1 : m.tag == Tag::TagValue ? 2 : 6;

    // Player 0 answers yes twice and picks the first row (player 1).
    const Seats humans{4, {0, 1}};
    const Play acting = PlayEvent(true, humans, make(alliance), setup, Person{nullptr, {true, true}, {kDecide}},
                                  moved, records);
    ASSERT_GE(acting.records.size(), kRecordOfPlayer0 + 4);
    EXPECT_EQ(acting.records[5], 1) << "the goddess's chosen partner";
    EXPECT_EQ(acting.records[kRecordOfPlayer0], 1);
    EXPECT_EQ(acting.records[kRecordOfPlayer0 + 3], 0);

    const Play answering = PlayEvent(false, humans, make(alliance), setup,
                                     Person{nullptr, {true, true, true}, {kCancel}}, acting.sent, records);
    EXPECT_EQ(answering.records, acting.records);
    EXPECT_EQ(answering.state, acting.state) << "the whole game state";
    EXPECT_EQ(answering.random.state, acting.random.state);
    EXPECT_EQ(answering.random.counter, acting.random.counter);
    ASSERT_EQ(answering.sent.size(), moved.size()) << "player 1's machine sends its answer only";
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(answering.sent[i].tag, moved[i].tag) << i;
        EXPECT_EQ(answering.sent[i].offset, moved[i].offset) << i;
    }
}

} // namespace AllianceTwoPeersTestLocal

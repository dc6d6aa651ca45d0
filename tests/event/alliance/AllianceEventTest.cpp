// The alliance event's frame and the goddess's offer on the running board: the participants, the
// version the music roll chooses, the goddess's refusal draws and menu preset, the cancelled menu,
// the picked player's answer on its own pad, acceptance in each alliance case with its operation
// and line, the partner's refusal with the halving, and the alliance achievement.
#include "event/alliance/AllianceFixture.h"

#include "event/character/TravellerPerson.h"
#include "event/manager/EventManager.h"
#include "event/rules/AllianceRules.h"
#include "game/BoardOnlineFixture.h"
#include "net/SyncWait.h"

#include <array>
#include <numeric>
#include <string>

namespace AllianceEventTestLocal {

using namespace AllianceTest;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;

BoardRecord FourComputers() {
    return BoardRecord().Computer().Computer().Computer().Computer().Calendar(3, 1);
}

// The music of event 32 draws once: a multiple of 4 brings the goddess (music 31), anything else
// the god (34); the event then runs the version the roll left, the god's without any line of hers.
TEST_F(AllianceEvent, TheMusicRollChoosesTheVersion) {
    for (const bool goddess : {true, false}) {
        SCOPED_TRACE(goddess ? "goddess" : "god");
        const CRandom::State roll = StateWith(1, [&](const auto& d) { return (d[0] % 4 == 0) == goddess; });
        CRandom::GetInstance()->SetState(roll);
        Event::Work.bgmRoll = goddess ? 0 : 1;
        EXPECT_EQ(Event::EventBGMNo(kEvent), goddess ? 31 : 34);
        EXPECT_EQ(TestSupport::Random().counter, roll.counter + 1);
        EXPECT_EQ(Event::Work.bgmRoll, goddess ? 1 : 0);

        lines.Clear();
        const CRandom::State refuse = StateWith(1, [](const auto& d) { return d[0] % 4 == 0; });
        Run(FourComputers(), Event::Work.bgmRoll, refuse, {}, {}, 30000);
        EXPECT_EQ(lines.Showed(kLonely), goddess);
        if (goddess) {
            EXPECT_EQ(lines.ids, (std::vector<int>{kLonely, kOffended}));
        }
        LeaveBoard();
    }
}

// Every player who is not the devil takes part, in index order, with its slot; the acting computer
// turns the goddess down when its one draw is a multiple of 4 (preset no), and nothing else is
// drawn.
TEST_F(AllianceEvent, ParticipantsLeaveTheDevilOut) {
    struct Row {
        const char* what;
        int players;
        int devil;
        std::vector<int> list;
        std::array<int, 4> slots;
    };
    const Row rows[] = {
        {"four", 4, -1, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"four, 1 the devil", 4, 1, {0, 2, 3}, {0, -1, 1, 2}},
        {"three", 3, -1, {0, 1, 2}, {0, 1, 2, -1}},
    };
    const CRandom::State refuse = StateWith(1, [](const auto& d) { return d[0] % 4 == 0; });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        lines.Clear();
        BoardRecord record;
        for (int p = 0; p < row.players; ++p)
            record.Computer();
        const int draws = Run(record, 1, refuse, [&] {
            if (row.devil >= 0) GameWork::GetPlayerParam(row.devil).flg |= kDevil;
        });
        ASSERT_TRUE(event);
        EXPECT_EQ(event->participantCount, int(row.list.size()));
        EXPECT_EQ(std::vector<int>(event->participants.begin(), event->participants.begin() + event->participantCount),
                  row.list);
        EXPECT_EQ(event->slotOf, row.slots);
        EXPECT_EQ(lines.ids, (std::vector<int>{kLonely, kOffended}));
        EXPECT_EQ(lines.presets, std::vector<int>{1});
        EXPECT_EQ(draws, 1);
        LeaveBoard();
    }
}

// A computer acting player's pick is the draw modulo the number of rows, the rows being the other
// participants in list order (all of them when the acting player is the devil); the picked computer
// refuses on a multiple of 3, and a refusal by anyone but the partner changes no alliance.
TEST_F(AllianceEvent, TheComputersPickAndTheOthersRefusal) {
    struct Row {
        const char* what;
        int acting;
        int devil;
        std::vector<int> rows;
    };
    const Row table[] = {
        {"acting 0 of four", 0, -1, {1, 2, 3}},
        {"acting 2 of four", 2, -1, {0, 1, 3}},
        {"3 the devil", 1, 3, {0, 2}},
        {"the acting player is the devil", 1, 1, {0, 2, 3}},
    };
    for (const Row& row : table) {
        for (int pick = 0; pick < int(row.rows.size()); ++pick) {
            SCOPED_TRACE(std::string(row.what) + ", row " + std::to_string(pick));
            lines.Clear();
            const CRandom::State start = OfferState(pick, int(row.rows.size()), true);
            const int draws = Run(FourComputers().CurrentPlayer(row.acting), 1, start, [&] {
                if (row.devil >= 0) GameWork::GetPlayerParam(row.devil).flg |= kDevil;
                // An alliance of two others (when there are two others) stays as it was.
                if (row.acting == 0) Ally(1, 3, 0);
            });
            ASSERT_TRUE(event);
            const int picked = row.rows[std::size_t(pick)];
            EXPECT_EQ(event->goddessPartner, picked);
            EXPECT_EQ(lines.ids, (std::vector<int>{kLonely, kWillHelp, kWhom, kBecomeFriend, kSnubbed}));
            EXPECT_EQ(lines.presets, (std::vector<int>{0, 0, 1}));
            EXPECT_EQ(draws, 3);
            EXPECT_EQ(Partners(), row.acting == 0 ? (std::vector<int>{-1, 3, -1, 1}) : (std::vector<int>{-1, -1, -1, -1}));
            LeaveBoard();
        }
    }
}

// A person on the keyboard plays the acting player: yes to the offer, no to knowing alliances (the
// explanation follows), then cancels the menu twice; the first cancel is taken back, the second
// confirmed, and the goddess leaves offended. Only the offer's preset is drawn.
TEST_F(AllianceEvent, ACancelledMenuIsAskedAboutAndMayBeOpenedAgain) {
    TestSupport::TravellerPerson person;
    person.answers = {true, false, false, true};
    person.listKeys = {0x20, 0x20};
    const CRandom::State start{77, 8};
    const int draws = Run(BoardRecord().Human(TestSupport::TravellerPerson::kKeyboard).Computer().Computer(), 1,
                          start, [&] {}, [&] {
                              person.event = event;
                              person.Frame();
                          });
    EXPECT_EQ(lines.ids, (std::vector<int>{kLonely, kWillHelp, kExplanation, kWhom, kReallyNoFriend, kWhom,
                                           kReallyNoFriend, kOffended}));
    EXPECT_EQ(event->goddessPartner, -1);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Partners(), (std::vector<int>{-1, -1, -1}));
}

// The picked player answers the goddess on its own pad: a person at the keyboard plays player 2
// while the acting computer's presses go to the computers' pad; the person's answer holds against
// the picked player's drawn preset.
TEST_F(AllianceEvent, ThePickedPlayerAnswersOnItsOwnPad) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes against a preset no" : "no against a preset yes");
        lines.Clear();
        TestSupport::TravellerPerson person;
        person.answers = {yes};
        // Rows 1, 2, 3: row 1 is player 2.
        const CRandom::State start = OfferState(1, 3, yes);
        const int draws = Run(BoardRecord().Computer().Computer().Human(TestSupport::TravellerPerson::kKeyboard).Computer(),
                              1, start, {}, [&] {
                                  if (lines.Last() != kBecomeFriend) return;
                                  person.event = event;
                                  person.Frame();
                              });
        EXPECT_EQ(event->goddessPartner, 2);
        EXPECT_EQ(lines.Last(), yes ? kAgreed : kSnubbed);
        EXPECT_EQ(draws, 3);
        EXPECT_TRUE(person.answers.empty());
        LeaveBoard();
    }
}

// Acceptance by the alliances before the offer (acting player 0, picked player 2): the line, the
// operation and its days (42 long, 14 short; the picked player one more), and whose alliance ends.
// Pools of fewer than four treasures move nothing on leaving, so the draws are the offer's three.
TEST_F(AllianceEvent, AcceptanceInEachAllianceCase) {
    struct Row {
        const char* what;
        int period;
        std::function<void()> before;
        int firstQuestion;
        int line;
        std::vector<int> partners;
        std::array<unsigned, 4> flags;
    };
    const auto pool = [](int slot, int kind, unsigned count) { GameWork::World().unionTreasures[slot][kind] = count; };
    const Row table[] = {
        {"neither allied", 0, [] {}, kLonely, kAgreed, {2, -1, 0, -1}, {kJoined, 0, kJoined, 0}},
        {"short alliances", 1, [] {}, kLonely, kAgreed, {2, -1, 0, -1}, {kJoined, 0, kJoined, 0}},
        {"the partner extends", 0, [] { Ally(0, 2, 1, 3); }, kExtendOrNew, kAgreed, {2, -1, 0, -1},
         {kJoined, 0, kJoined, 0}},
        {"2 leaves 3, their pool holds treasure", 0, [&] { Ally(2, 3, 1); pool(1, 7, 2); }, kLonely, kTakeLeave,
         {2, -1, 0, -1}, {kJoined, 0, kJoined | kLeft, kWasLeft}},
        {"2 leaves 3, their pool is empty", 0, [&] { Ally(2, 3, 1); pool(1, 7, 0x80); }, kLonely, kAgreed,
         {2, -1, 0, -1}, {kJoined, 0, kJoined | kLeft, kWasLeft}},
        {"0 leaves 3, their pool holds treasure", 0, [&] { Ally(0, 3, 0); pool(0, 9, 3); }, kExtendOrNew,
         kTakeLeave, {2, -1, 0, -1}, {kJoined | kLeft, 0, kJoined, kWasLeft}},
        {"both leave, one pool holds treasure", 0, [&] { Ally(0, 1, 0); Ally(2, 3, 1); pool(0, 4, 1); },
         kExtendOrNew, kBothTakeLeave, {2, -1, 0, -1}, {kJoined | kLeft, kWasLeft, kJoined | kLeft, kWasLeft}},
        {"both leave, both pools empty", 0, [] { Ally(0, 1, 0); Ally(2, 3, 1); }, kExtendOrNew, kAgreed,
         {2, -1, 0, -1}, {kJoined | kLeft, kWasLeft, kJoined | kLeft, kWasLeft}},
    };
    const unsigned kMarks = kJoined | kLeft | kWasLeft;
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        lines.Clear();
        unlocked.clear();
        const CRandom::State start = OfferState(1, 3, false);
        const int draws = Run(FourComputers(), 1, start, [&] {
            GameWork::PevInstance().m_AlliancePeriod = GameWork::Pev::AlliancePeriod(row.period);
            row.before();
        });
        const int length = row.period == 0 ? 42 : 14;
        EXPECT_EQ(lines.ids.front(), row.firstQuestion);
        EXPECT_EQ(lines.Last(), row.line);
        EXPECT_EQ(draws, 3);
        EXPECT_EQ(Partners(), row.partners);
        std::array<unsigned, 4> flags{};
        for (int p = 0; p < 4; ++p)
            flags[std::size_t(p)] = GameWork::GetPlayerParam(p).flg & kMarks;
        EXPECT_EQ(flags, row.flags);
        EXPECT_EQ(GameWork::GetPlayerParam(0).union_d, length);
        EXPECT_EQ(GameWork::GetPlayerParam(2).union_d, length + 1);
        EXPECT_EQ(GameWork::GetPlayerParam(0).union_t, GameWork::GetPlayerParam(2).union_t);
        EXPECT_EQ(unlocked, (std::vector<std::pair<int, int>>{{0, 25}}));
        LeaveBoard();
    }
}

// The partner's refusal ends the alliance: the pool of three treasures is dealt between the acting
// player (first) and the partner, and both are free; the deal's draws follow the offer's three.
TEST_F(AllianceEvent, ThePartnersRefusalHalvesTheirPool) {
    const CRandom::State start = OfferState(1, 3, true);
    using Table = Event::AllianceRules::AllianceDeal::Table;
    Table pool{}, acting{}, partner{};
    const int draws = Run(FourComputers(), 1, start, [&] {
        Ally(0, 2, 1);
        Ally(1, 3, 0);
        GameWork::World().unionTreasures[1][5] = 2;
        GameWork::World().unionTreasures[1][40] = 0x81;
        GameWork::GetPlayerParam(2).trs[5] = 99;
        std::copy(std::begin(GameWork::World().unionTreasures[1]), std::end(GameWork::World().unionTreasures[1]),
                  pool.begin());
        std::copy(GameWork::GetPlayerParam(0).trs.begin(), GameWork::GetPlayerParam(0).trs.end(), acting.begin());
        std::copy(GameWork::GetPlayerParam(2).trs.begin(), GameWork::GetPlayerParam(2).trs.end(), partner.begin());
    });
    EXPECT_EQ(lines.questions, (std::vector<int>{kExtendOrNew, kExtendOrNewNext, kBecomeFriend}));
    EXPECT_TRUE(lines.Showed(kSnubbedPartner));
    // The same deal from the state after the offer's draws.
    CRandom::State after{};
    DrawsFrom(start, 3, &after);
    CRandom::State saved = TestSupport::Random();
    CRandom::GetInstance()->SetState(after);
    Event::AllianceRules::AllianceDeal deal(pool, acting, partner);
    deal.DrawShares();
    while (deal.Total() > 0)
        deal.Next();
    const int dealDraws = TestSupport::Random().counter - after.counter;
    CRandom::GetInstance()->SetState(saved);
    EXPECT_GT(dealDraws, 3);
    EXPECT_EQ(draws, 3 + dealDraws);
    EXPECT_EQ(Partners(), (std::vector<int>{-1, 3, -1, 1}));
    EXPECT_EQ(GameWork::GetPlayerParam(0).union_d, 0);
    EXPECT_EQ(GameWork::GetPlayerParam(2).union_d, 0);
    for (int kind = 0; kind < 100; ++kind) {
        EXPECT_EQ(GameWork::GetPlayerParam(0).trs[std::size_t(kind)], deal.Side(0)[std::size_t(kind)]) << kind;
        EXPECT_EQ(GameWork::GetPlayerParam(2).trs[std::size_t(kind)], deal.Side(1)[std::size_t(kind)]) << kind;
        EXPECT_EQ(GameWork::World().unionTreasures[1][kind] & 0x7F, 0u) << kind;
    }
    EXPECT_EQ(GameWork::GetPlayerParam(2).trs[5] & 0x7F, 99u);
    EXPECT_EQ(GameWork::GetPlayerParam(0).trs[40] & 0x80, 0x80u);
    EXPECT_TRUE(unlocked.empty());
}

// The achievement goes to the acting player whenever it ends allied, also when its alliance merely
// continued (the offer turned down, or another player's refusal); a player left alone gets none.
TEST_F(AllianceEvent, TheAllianceAchievement) {
    struct Row {
        const char* what;
        bool allied;
        CRandom::State start;
        std::vector<std::pair<int, int>> unlocked;
    };
    const Row table[] = {
        {"allied, the offer turned down", true, StateWith(1, [](const auto& d) { return d[0] % 4 == 0; }), {{0, 25}}},
        {"allied, the other refuses", true, OfferState(1, 3, true), {{0, 25}}},
        {"alone, the offer turned down", false, StateWith(1, [](const auto& d) { return d[0] % 4 == 0; }), {}},
        {"alone, the other refuses", false, OfferState(1, 3, true), {}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        unlocked.clear();
        Run(FourComputers(), 1, row.start, [&] {
            if (row.allied) Ally(0, 3, 0);
        });
        EXPECT_EQ(unlocked, row.unlocked);
        LeaveBoard();
    }
}

} // namespace AllianceEventTestLocal

namespace AllianceEventOnlineTestLocal {

using namespace AllianceTest;

class AllianceEventOnline : public AllianceEventTest {};

// In an online game the acting player's partner gets the achievement too, also when the alliance
// merely continued (the acting computer turned the goddess down).
TEST_F(AllianceEventOnline, ThePartnerGetsTheAchievementToo) {
    BoardTest::OnlineBoard online;
    ASSERT_TRUE(online.Grouped());
    TestSupport::BoardRecord record = online.Record();
    record.Computer().Computer();
    // The peer passes every barrier the event sets.
    online.peer.Run([&online] {
        if (!online.peer.qx->IsInGroup()) return false;
        net::SyncWait(online.peer.script, *online.peer.qx);
        return true;
    });
    const CRandom::State refuse = StateWith(1, [](const auto& d) { return d[0] % 4 == 0; });
    const int draws = Run(record, 1, refuse, [] {
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
            GameWork::GetPlayerParam(i).com = 1;
        Ally(0, 1, 0);
    }, {}, 20000);
    EXPECT_EQ(lines.ids, (std::vector<int>{kExtendOrNew, kOffended}));
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(unlocked, (std::vector<std::pair<int, int>>{{0, 25}, {1, 25}}));
}

} // namespace AllianceEventOnlineTestLocal

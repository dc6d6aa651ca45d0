// The closing event through the real game loop: factory entry 50 run by the event manager from the
// board, the god's question answered by the computers' automatic keys or by a human's press, the
// answer left in Game::EndAtPlannedWeek, and the alliance splits in player order.
#include "event/EventFixture.h"

#include "event/reward/Event_12.h"
#include "event/story/Event_71.h"
#include "foundation/records/WorldRecord.h"
#include "game/message/MessageWords.h"
#include "game/mode/LeaveGame.h"
#include "game/turn/TurnWords.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ClosingEventTestLocal {

constexpr int kClosingEvent = 50;

class ClosingEvent : public EventFixture {
protected:
    // Records each split as "player>partner" and ends the alliance as the split does.
    struct SplitLog {
        SplitLog()
            : scope(Event::Event_12::makeUnEnd, [this](Event::EventBehaviour* event, int player) {
                  const int partner = GameWork::GetPlayerParam(player).union_p;
                  splits.push_back(std::to_string(player) + ">" + std::to_string(partner));
                  eventNumbers.push_back(event ? event->GetEventNo() : -1);
                  return scopeDefault(event, player);
              }) {}

        std::vector<std::string> splits;
        std::vector<int> eventNumbers;
        // The stand-in's own split, made before the scope replaces it.
        std::function<Event::Event_12::CoPtr(Event::EventBehaviour*, int)> scopeDefault =
            Event::Event_12::makeUnEnd.Get();
        Game::Maker<Event::Event_12::CoPtr(Event::EventBehaviour*, int)>::Scope scope;
    };

    static std::vector<std::int32_t> TextIds(const TestSupport::MessageRecorder& messages) {
        std::vector<std::int32_t> ids;
        for (const Game::ShownMessage& m : messages.messages)
            ids.push_back(m.textId);
        return ids;
    }

    static void Ally(int a, int b) {
        GameWork::GetPlayerParam(a).union_p = b;
        GameWork::GetPlayerParam(b).union_p = a;
        GameWork::GetPlayerParam(a).union_d = GameWork::GetPlayerParam(b).union_d = 5;
    }
    static void NoAlliances() {
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
            GameWork::GetPlayerParam(i).union_p = -1;
    }
};

// Computers only: the question is answered yes even when an earlier scene left "no" in the answer
// word; the god announces the gathering and both alliances are split once each, lower member first
// (players 0 and 2, then 1 and 3), each ending both partners' alliance. Nothing is drawn from CRandom.
TEST_F(ClosingEvent, ComputersAnswerYesAndEveryAllianceIsSplitOnceFromItsLowerMember) {
    UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Computer().Calendar(4, 6).Seed(3));
    TestSupport::MessageRecorder messages;
    SplitLog log;
    Game::EndAtPlannedWeek = 0;
    const Outcome out = Run(kClosingEvent, [] {
        Ally(0, 2);
        Ally(3, 1);
        Game::CpuAnswerNo = 1;
        Game::SelectActingPad();
    }, 3000);
    EXPECT_EQ(Game::EndAtPlannedWeek, 1);
    EXPECT_EQ(TextIds(messages), (std::vector<std::int32_t>{Event::Event_71::kQuestion, Event::Event_71::kGathering}));
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.front().flags & 0x40, 0x40) << "a yes/no question";
    EXPECT_EQ(log.splits, (std::vector<std::string>{"0>2", "1>3"}));
    EXPECT_EQ(log.eventNumbers, (std::vector<int>{kClosingEvent, kClosingEvent}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GameWork::GetPlayerParam(i).union_p, -1) << i;
        EXPECT_EQ(GameWork::GetPlayerParam(i).union_d, 0u) << i;
    }
    EXPECT_EQ(out.draws, 0);
    EXPECT_EQ(out.lastFollowUp, Event::kNoFollowUp);
}

// The alliance's shared treasures stay with the partners when the closing event ends it: half each
// (the odd one to the lower member), both marked for every treasure the alliance had, the shared
// entries emptied. Nothing is drawn from CRandom.
TEST_F(ClosingEvent, EndingAnAllianceHandsItsSharedTreasuresToThePartners) {
    UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Calendar(4, 6).Seed(3));
    using Table = std::array<unsigned int, 100>;
    Table ownA{}, ownB{};
    const Outcome out = Run(kClosingEvent, [&] {
        NoAlliances();
        Ally(0, 2);
        for (const int p : {0, 2})
            GameWork::GetPlayerParam(p).union_t = 1;
        unsigned int* shared = GameWork::World().unionTreasures[1];
        std::fill(shared, shared + 100, 0u);
        shared[5] = 3;
        shared[7] = 0x80 | 1;
        shared[60] = 1;
        GameWork::GetPlayerParam(0).trs[5] = 2;
        GameWork::GetPlayerParam(2).trs[7] = 98;
        ownA = GameWork::GetPlayerParam(0).trs;
        ownB = GameWork::GetPlayerParam(2).trs;
        Game::SelectActingPad();
    }, 3000);
    const Table& a = GameWork::GetPlayerParam(0).trs;
    const Table& b = GameWork::GetPlayerParam(2).trs;
    int gainedA = 0, gainedB = 0;
    for (std::size_t id = 0; id < 100; ++id) {
        gainedA += int(a[id] & 0x7F) - int(ownA[id] & 0x7F);
        gainedB += int(b[id] & 0x7F) - int(ownB[id] & 0x7F);
    }
    EXPECT_EQ(gainedA, 3) << "five shared treasures: the odd one to the lower member";
    EXPECT_EQ(gainedB, 2);
    for (const std::size_t id : {5u, 7u, 60u}) {
        EXPECT_EQ(int(a[id] & 0x7F) + int(b[id] & 0x7F), int(ownA[id] & 0x7F) + int(ownB[id] & 0x7F) + (id == 5 ? 3 : 1))
            << id;
        EXPECT_EQ(a[id] & 0x80, 0x80u) << id;
        EXPECT_EQ(b[id] & 0x80, 0x80u) << id;
    }
    EXPECT_EQ(a[6] & 0x80, 0u) << "no mark for a treasure the alliance did not have";
    const unsigned int* shared = GameWork::World().unionTreasures[1];
    EXPECT_TRUE(std::all_of(shared, shared + 100, [](unsigned int e) { return e == 0; }));
    EXPECT_EQ(GameWork::GetPlayerParam(0).union_p, -1);
    EXPECT_EQ(GameWork::GetPlayerParam(2).union_p, -1);
    EXPECT_EQ(out.draws, 0);
}

// Yes without alliances: the two god lines and no split.
TEST_F(ClosingEvent, WithoutAlliancesOnlyTheTwoLinesAreShown) {
    TestSupport::MessageRecorder messages;
    SplitLog log;
    Run(kClosingEvent, [] {
        NoAlliances();
        Game::SelectActingPad();
    }, 3000);
    EXPECT_EQ(Game::EndAtPlannedWeek, 1);
    EXPECT_EQ(TextIds(messages), (std::vector<std::int32_t>{Event::Event_71::kQuestion, Event::Event_71::kGathering}));
    EXPECT_TRUE(log.splits.empty());
}

// A human answers no: the farewell follows, the request is cleared and no alliance is touched.
TEST_F(ClosingEvent, AHumanAnsweringNoGetsTheFarewellAndKeepsTheAlliances) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Calendar(4, 6).Seed(3));
    TestSupport::MessageRecorder messages;
    SplitLog log;
    Game::EndAtPlannedWeek = 1;
    Hold({{4, 0x20}});
    Run(kClosingEvent, [] { Ally(0, 1); }, 3000);
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(Game::EndAtPlannedWeek, 0);
    EXPECT_EQ(TextIds(messages), (std::vector<std::int32_t>{Event::Event_71::kQuestion, Event::Event_71::kPlayOn}));
    EXPECT_TRUE(log.splits.empty());
    EXPECT_EQ(GameWork::GetPlayerParam(0).union_p, 1);
    EXPECT_EQ(GameWork::GetPlayerParam(1).union_p, 0);
}

} // namespace ClosingEventTestLocal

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
#include <cstdlib>
#include <iterator>
#include <array>
#include <string>
#include <vector>

namespace ClosingEventTestLocal {

constexpr int kClosingEvent = 50;
constexpr std::int32_t kSplitOpening = 1725;

class ClosingEvent : public EventFixture {
protected:
    // Each split as "player>partner", read from the split's opening line (names "P0".."P3").
    static std::vector<std::string> Splits(const TestSupport::MessageRecorder& messages) {
        std::vector<std::string> splits;
        const auto index = [](const std::string& name) { return name.size() == 2 ? name.substr(1) : "?"; };
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId == kSplitOpening && m.args.size() == 2)
                splits.push_back(index(m.args[0].value) + ">" + index(m.args[1].value));
        return splits;
    }
    static void NameThePlayers() {
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
            GameWork::GetPlayerParam(i).p.name = "P" + std::to_string(i);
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
// word; the god announces the gathering and both alliances are split once each through the real
// split, lower member first (players 0 and 2, then 1 and 3), each ending both partners' alliance.
// One shared treasure each: one draw decides its side, then the kind scan draws until a multiple of
// 10; the other side's share is 0, so no side draw.
TEST_F(ClosingEvent, ComputersAnswerYesAndEveryAllianceIsSplitOnceFromItsLowerMember) {
    UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Computer().Calendar(4, 6).Seed(3));
    TestSupport::MessageRecorder messages;
    Game::EndAtPlannedWeek = 0;
    const Outcome out = Run(kClosingEvent, [] {
        NameThePlayers();
        Ally(0, 2);
        Ally(3, 1);
        for (const int p : {1, 3})
            GameWork::GetPlayerParam(p).union_t = 1;
        for (const int p : {0, 2})
            GameWork::GetPlayerParam(p).union_t = 0;
        for (auto& pool : GameWork::World().unionTreasures)
            std::fill(std::begin(pool), std::end(pool), 0u);
        GameWork::World().unionTreasures[0][5] = 1;
        GameWork::World().unionTreasures[1][6] = 1;
        Game::CpuAnswerNo = 1;
        Game::SelectActingPad();
    }, 6000);
    EXPECT_EQ(Game::EndAtPlannedWeek, 1);
    const std::vector<std::int32_t> split{kSplitOpening, 1779, 1786, 1791};
    std::vector<std::int32_t> expected{Event::Event_71::kQuestion, Event::Event_71::kGathering};
    expected.insert(expected.end(), split.begin(), split.end());
    expected.insert(expected.end(), split.begin(), split.end());
    EXPECT_EQ(TextIds(messages), expected);
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.front().flags & 0x40, 0x40) << "a yes/no question";
    EXPECT_EQ(Splits(messages), (std::vector<std::string>{"0>2", "1>3"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GameWork::GetPlayerParam(i).union_p, -1) << i;
        EXPECT_EQ(GameWork::GetPlayerParam(i).union_d, 0u) << i;
    }
    EXPECT_EQ((GameWork::GetPlayerParam(0).trs[5] & 0x7F) + (GameWork::GetPlayerParam(2).trs[5] & 0x7F), 1u);
    EXPECT_EQ((GameWork::GetPlayerParam(1).trs[6] & 0x7F) + (GameWork::GetPlayerParam(3).trs[6] & 0x7F), 1u);
    EXPECT_GE(out.draws, 4);
    EXPECT_EQ(out.lastFollowUp, Event::kNoFollowUp);
}

// The alliance's shared treasures stay with the partners when the closing event ends it: five
// treasures, three to one side and two to the other, both marked for every treasure the alliance
// had, the shared entries emptied.
TEST_F(ClosingEvent, EndingAnAllianceHandsItsSharedTreasuresToThePartners) {
    UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Calendar(4, 6).Seed(3));
    using Table = std::array<unsigned int, 100>;
    Table ownA{}, ownB{};
    Run(kClosingEvent, [&] {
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
    }, 8000);
    const Table& a = GameWork::GetPlayerParam(0).trs;
    const Table& b = GameWork::GetPlayerParam(2).trs;
    int gainedA = 0, gainedB = 0;
    for (std::size_t id = 0; id < 100; ++id) {
        gainedA += int(a[id] & 0x7F) - int(ownA[id] & 0x7F);
        gainedB += int(b[id] & 0x7F) - int(ownB[id] & 0x7F);
    }
    EXPECT_EQ(gainedA + gainedB, 5);
    EXPECT_EQ(std::abs(gainedA - gainedB), 1) << "five shared treasures: three and two";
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
}

// Yes without alliances: the two god lines and no split.
TEST_F(ClosingEvent, WithoutAlliancesOnlyTheTwoLinesAreShown) {
    TestSupport::MessageRecorder messages;
    Run(kClosingEvent, [] {
        NoAlliances();
        Game::SelectActingPad();
    }, 3000);
    EXPECT_EQ(Game::EndAtPlannedWeek, 1);
    EXPECT_EQ(TextIds(messages), (std::vector<std::int32_t>{Event::Event_71::kQuestion, Event::Event_71::kGathering}));
}

// A human answers no: the farewell follows, the request is cleared and no alliance is touched.
TEST_F(ClosingEvent, AHumanAnsweringNoGetsTheFarewellAndKeepsTheAlliances) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Calendar(4, 6).Seed(3));
    TestSupport::MessageRecorder messages;
    Game::EndAtPlannedWeek = 1;
    Hold({{4, 0x20}});
    Run(kClosingEvent, [] { Ally(0, 1); }, 3000);
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(Game::EndAtPlannedWeek, 0);
    EXPECT_EQ(TextIds(messages), (std::vector<std::int32_t>{Event::Event_71::kQuestion, Event::Event_71::kPlayOn}));
    EXPECT_EQ(GameWork::GetPlayerParam(0).union_p, 1);
    EXPECT_EQ(GameWork::GetPlayerParam(1).union_p, 0);
}

} // namespace ClosingEventTestLocal

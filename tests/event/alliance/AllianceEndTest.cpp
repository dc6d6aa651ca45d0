// The alliance deal in its three scenes through the real game loop: event 11 when an alliance runs
// out (from the start-of-turn status check and from the board), the split of the god's reward and of
// the closing event (event 50), and the halving of the alliance event (halve1, halve2). Each deals
// the same pool with the same draws; the hand-worked deal of AllianceDeal.
// ASpentShareSendsTheRestToTheOtherSideWithoutSideDraws (pool {2: 2, 7: 1}, the generator's next
// draw 5, 14 draws) gives kind 7 to the second side and both of kind 2 to the first.
#include "event/EventFixture.h"

#include "event/alliance/Event_40.h"
#include "event/god/GodFiles.h"
#include "event/reward/Event_12.h"
#include "event/rules/AllianceRules.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/VariousWindow.h"
#include "gamework/rules/TreasureTable.h"
#include "graphics_core/resource/ResourceFile.h"
#include "game/message/MessageWords.h"
#include "game/mode/LeaveGame.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace AllianceEndTestLocal {

constexpr int kAllianceEnd = 11;
// The halving tests run their event of the alliance event's class from entry 11: entry 32's music
// roll would take a draw before the event starts.
constexpr int kHalvingEntry = kAllianceEnd;
constexpr int kClosingEvent = 50;
constexpr unsigned kEndedFlag = 0x4000000;

// The hand-worked deal's start: CRandom::Rand's next value is 5.
void NextRandIs5() {
    CRandom::GetInstance()->SetState({10, 8});
}

class AllianceEnd : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Computer().Calendar(4, 6).Seed(3));
    }

    static GameWork::PlayerParam& P(int i) { return GameWork::GetPlayerParam(i); }

    // Players named P0..P2; a and b allied in slot 1 with the hand-worked pool; a holds 98 of kind 2.
    static void HandWorkedAlliance(int a, int b) {
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            P(i).p.name = "P" + std::to_string(i);
            P(i).union_p = -1;
            P(i).trs.fill(0);
        }
        P(a).union_p = b;
        P(b).union_p = a;
        P(a).union_t = P(b).union_t = 1;
        P(a).union_d = P(b).union_d = 3;
        for (auto& pool : GameWork::World().unionTreasures)
            std::fill(std::begin(pool), std::end(pool), 0u);
        GameWork::World().unionTreasures[1][2] = 0x82;
        GameWork::World().unionTreasures[1][7] = 1;
        P(a).trs[2] = 98;
    }
    // The hand-worked deal's result for first side a and second side b.
    static void ExpectHandWorkedResult(int a, int b) {
        EXPECT_EQ(P(a).trs[2], 0x80u | 99u) << "98 + 2 held at 99";
        EXPECT_EQ(P(a).trs[7], 0x80u);
        EXPECT_EQ(P(b).trs[7], 0x81u);
        EXPECT_EQ(P(b).trs[2], 0x80u);
        const unsigned* pool = GameWork::World().unionTreasures[1];
        EXPECT_TRUE(std::all_of(pool, pool + 100, [](unsigned e) { return e == 0; }));
        for (const int p : {a, b}) {
            EXPECT_EQ(P(p).union_p, -1) << p;
            EXPECT_EQ(P(p).union_d, 0u) << p;
            EXPECT_EQ(P(p).union_t, 1u) << p;
        }
    }
    static std::vector<std::string> ArgsOf(const TestSupport::MessageRecorder& messages, std::int32_t id) {
        std::vector<std::string> out;
        for (const Game::ShownMessage& m : messages.messages)
            if (m.textId == id)
                for (const auto& arg : m.args)
                    out.push_back(arg.value);
        return out;
    }
};

// Event 11 from the board: the god names the two, deals the pool with the hand-worked draws (the
// acting player is the first side) and ends the alliance; both partners are marked as having ended
// one and remember each other.
TEST_F(AllianceEnd, Event11DealsThePoolWithItsDrawsAndEndsTheAlliance) {
    TestSupport::MessageRecorder messages;
    const Outcome out = Run(kAllianceEnd, [] {
        GameWork::World().currentPlayer = 0;
        HandWorkedAlliance(0, 2);
        Game::SelectActingPad();
        NextRandIs5();
    }, 8000);
    EXPECT_EQ(out.draws, 14);
    EXPECT_EQ(TextIds(messages), (std::vector<std::int32_t>{1803, 1804, 1809, 1810, 1810, 1810, 1811, 1805}));
    EXPECT_EQ(ArgsOf(messages, 1803), (std::vector<std::string>{"P0", "P2"}));
    EXPECT_EQ(ArgsOf(messages, 1810), (std::vector<std::string>{"P2", "P0", "P0"}));
    ExpectHandWorkedResult(0, 2);
    for (const int p : {0, 2})
        EXPECT_EQ(P(p).flg & kEndedFlag, kEndedFlag) << p;
    EXPECT_EQ(P(0).union_pw, 2);
    EXPECT_EQ(P(2).union_pw, 0);
    EXPECT_EQ(out.lastFollowUp, Event::kNoFollowUp);
}

// An empty pool: the god finds nothing, no draw, no window; the kinds only marked in the pool become
// appraised for both and the alliance ends.
TEST_F(AllianceEnd, AnEmptyPoolIsAnnouncedWithoutADraw) {
    TestSupport::MessageRecorder messages;
    const Outcome out = Run(kAllianceEnd, [] {
        GameWork::World().currentPlayer = 1;
        HandWorkedAlliance(1, 0);
        GameWork::World().unionTreasures[1][2] = 0;
        GameWork::World().unionTreasures[1][7] = 0x80;
        Game::SelectActingPad();
    }, 4000);
    EXPECT_EQ(out.draws, 0);
    EXPECT_EQ(TextIds(messages), (std::vector<std::int32_t>{1803, 1808}));
    EXPECT_EQ(P(0).trs[7], 0x80u);
    EXPECT_EQ(P(1).trs[7], 0x80u);
    EXPECT_EQ(GameWork::World().unionTreasures[1][7], 0u);
    for (const int p : {0, 1})
        EXPECT_EQ(P(p).union_p, -1) << p;
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_FALSE(QXFramework::Main::GetWindow(slot)) << slot;
}

// What the deal's windows showed while an event ran: the widest treasure and list windows, the most
// marks a list held and the rows and marks of the fullest list of the first side.
struct WindowWatch {
    WindowWatch() {
        GameHarness::beforeFrame = [this] {
            const auto various = [](int slot) {
                return std::dynamic_pointer_cast<QXFramework::VariousWindow>(QXFramework::Main::GetWindow(slot));
            };
            if (auto w = various(1)) treasureWidth = int(w->GetWidth());
            if (auto w = various(4)) {
                listWidth = int(w->GetWidth());
                if (w->GetMarks().size() >= firstList.size()) {
                    firstList.clear();
                    for (const auto& m : w->GetMarks())
                        firstList.push_back({int(m.y), m.mark});
                }
            }
            if (auto w = various(5)) mostSecond = std::max(mostSecond, int(w->GetMarks().size()));
        };
    }
    ~WindowWatch() { GameHarness::beforeFrame = nullptr; }
    int treasureWidth = 0;
    int listWidth = 0;
    int mostSecond = 0;
    std::vector<std::pair<int, int>> firstList;
};

// Fourteen treasures of kind 0: each side gets seven, and each list shows the last six, one row of
// 48 apiece with the treasure's category mark. Event 11 sizes its windows by language (English:
// 312 wide), the split keeps the fixed 288.
TEST_F(AllianceEnd, EachListShowsTheLastSixAndEvent11SizesItsWindowsByLanguage) {
    const int savedLanguage = CurrentLanguage;
    const int mark = 50 + GameWork::TreasureTable[0].kind;
    std::vector<std::pair<int, int>> sixRows;
    for (int row = 0; row < 6; ++row)
        sixRows.push_back({48 * row, mark});
    struct Case {
        int event, width;
    };
    for (const Case c : {Case{kAllianceEnd, 312}, Case{kClosingEvent, 288}}) {
        SCOPED_TRACE(c.event);
        CurrentLanguage = 1;
        WindowWatch watch;
        Run(c.event, [] {
            GameWork::World().currentPlayer = 0;
            HandWorkedAlliance(0, 1);
            GameWork::World().unionTreasures[1][2] = 0;
            GameWork::World().unionTreasures[1][7] = 0;
            GameWork::World().unionTreasures[1][0] = 14;
            Game::CpuAnswerNo = 0;
            Game::SelectActingPad();
        }, 20000);
        EXPECT_EQ(watch.treasureWidth, c.width);
        EXPECT_EQ(watch.listWidth, c.width);
        EXPECT_EQ(watch.firstList, sixRows);
        EXPECT_EQ(watch.mostSecond, 6);
        EXPECT_EQ(P(0).trs[0], 0x87u);
        EXPECT_EQ(P(1).trs[0], 0x87u);
        LeaveBoard();
    }
    CurrentLanguage = savedLanguage;
}

// The C library generator only decorates: another seed leaves the same records and CRandom state.
TEST_F(AllianceEnd, AnotherCRandSeedChangesNothing) {
    struct Result {
        std::array<unsigned, 100> a, b;
        CRandom::State random;
    };
    const auto runWith = [&](unsigned seed) {
        Run(kAllianceEnd, [seed] {
            std::srand(seed);
            GameWork::World().currentPlayer = 0;
            HandWorkedAlliance(0, 1);
            GameWork::World().unionTreasures[1][40] = 9;
            Game::SelectActingPad();
            NextRandIs5();
        }, 12000);
        Result r{P(0).trs, P(1).trs, {}};
        CRandom::GetInstance()->GetState(r.random);
        LeaveBoard();
        return r;
    };
    const Result first = runWith(1);
    const Result second = runWith(2024);
    EXPECT_EQ(first.a, second.a);
    EXPECT_EQ(first.b, second.b);
    EXPECT_EQ(first.random.state, second.random.state);
    EXPECT_EQ(first.random.counter, second.random.counter);
}

// The god's scene file cannot be read: it is reported with its path, the deal still runs and the
// event ends.
TEST_F(AllianceEnd, AMissingGodFileIsReportedAndTheEventEnds) {
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope missing(
        Event::readGodFile, [](const std::string& path) { return QX2D::ReadResource(path + ".absent"); });
    testing::internal::CaptureStderr();
    const Outcome out = Run(kAllianceEnd, [] {
        GameWork::World().currentPlayer = 0;
        HandWorkedAlliance(0, 2);
        Game::SelectActingPad();
        NextRandIs5();
    }, 8000);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("EVGOD_00.spranm.absent"), std::string::npos) << errors;
    EXPECT_EQ(out.draws, 14);
    ExpectHandWorkedResult(0, 2);
}

// The closing event's split (the real unEnd): the god's split lines, the lower member first.
TEST_F(AllianceEnd, TheClosingEventSplitsWithTheSameDeal) {
    TestSupport::MessageRecorder messages;
    const Outcome out = Run(kClosingEvent, [] {
        GameWork::World().currentPlayer = 1;
        HandWorkedAlliance(2, 0);
        Game::CpuAnswerNo = 0;
        Game::SelectActingPad();
        NextRandIs5();
    }, 8000);
    EXPECT_EQ(out.draws, 14);
    EXPECT_EQ(TextIds(messages), (std::vector<std::int32_t>{2303, 1735, 1725, 1779, 1786, 1786, 1786, 1791}));
    EXPECT_EQ(ArgsOf(messages, 1725), (std::vector<std::string>{"P0", "P2"})) << "the lower member is the first side";
    EXPECT_EQ(ArgsOf(messages, 1786), (std::vector<std::string>{"P2", "P0", "P0"}));
    P(0).trs[2] &= 0xFF;
    // The first side is player 0 here, who did not hold the 98: it got both of kind 2.
    EXPECT_EQ(P(0).trs[2], 0x82u);
    EXPECT_EQ(P(2).trs[2], 0x80u | 98u);
    EXPECT_EQ(P(2).trs[7], 0x81u);
    for (const int p : {0, 2})
        EXPECT_EQ(P(p).union_p, -1) << p;
}

// The alliance event's halving: a test event of the alliance event's class brings the god or the
// goddess in, as its two versions do, runs halve1 or halve2 for (first, second) and ends.
class HalvingEvent : public Event::Event_40 {
public:
    HalvingEvent(int eventNo, bool goddess, int first, int second)
        : Event_40(eventNo), m_goddess(goddess), m_first(first), m_second(second) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        switch (m_resume) {
        case kStart:
            m_resume = 1;
            return m_goddess ? GodesIN(1, 1) : GodIN(1, 1);
        case 1:
            m_resume = 2;
            return m_goddess ? halve2(self, m_first, m_second) : halve1(self, m_first, m_second);
        default:
            m_resume = kFinished;
            return false;
        }
    }

private:
    bool m_goddess;
    int m_first;
    int m_second;
};

TEST_F(AllianceEnd, TheHalvingsDealWithTheSameDrawsAndDifferInTheirLines) {
    struct Case {
        bool goddess;
        std::vector<std::int32_t> lines;
    };
    const Case cases[] = {
        {false, {2182, 2192, 2199, 2199, 2199, 2202}},
        {true, {2206, 2193, 2199, 2199, 2199, 2203}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goddess ? "halve2" : "halve1");
        TestSupport::MessageRecorder messages;
        EntryScope entry(Event::EventFactoryTable[kHalvingEntry], [&c](int eventNo, int, int) -> std::shared_ptr<Event::EventBehaviour> {
            return QXFramework::Behaviour::Create<HalvingEvent>(eventNo, c.goddess, 1, 2);
        });
        const Outcome out = Run(kHalvingEntry, [] {
            GameWork::World().currentPlayer = 0;
            HandWorkedAlliance(1, 2);
            Game::SelectActingPad();
            NextRandIs5();
        }, 8000);
        EXPECT_EQ(out.draws, 14);
        EXPECT_EQ(TextIds(messages), c.lines);
        if (!c.goddess) {
            EXPECT_EQ(ArgsOf(messages, 2182), (std::vector<std::string>{"P1", "P2"}));
        }
        EXPECT_EQ(ArgsOf(messages, 2199), (std::vector<std::string>{"P2", "P1", "P1"}));
        ExpectHandWorkedResult(1, 2);
        LeaveBoard();
    }
}

// A halving of an empty pool says nothing and draws nothing; the marked kinds become appraised.
TEST_F(AllianceEnd, HalvingAnEmptyPoolEndsTheAllianceSilently) {
    TestSupport::MessageRecorder messages;
    EntryScope entry(Event::EventFactoryTable[kHalvingEntry], [](int eventNo, int, int) -> std::shared_ptr<Event::EventBehaviour> {
        return QXFramework::Behaviour::Create<HalvingEvent>(eventNo, false, 0, 1);
    });
    const Outcome out = Run(kHalvingEntry, [] {
        HandWorkedAlliance(0, 1);
        GameWork::World().unionTreasures[1][2] = 0;
        GameWork::World().unionTreasures[1][7] = 0x80;
        NextRandIs5();
    }, 4000);
    EXPECT_EQ(out.draws, 0);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(P(1).trs[7], 0x80u);
    EXPECT_EQ(P(0).union_p, -1);
    EXPECT_EQ(P(1).union_p, -1);
}

// A split asked for without an event to speak through: the deal still runs, unseen, with the same
// draws, and no treasure stays behind in the pool.
class UnseenSplitEvent : public Event::EventBehaviour {
public:
    UnseenSplitEvent(int eventNo, int player) : EventBehaviour(eventNo), m_player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == kStart) {
            m_resume = 1;
            Event::Event_12::unEnd(self, nullptr, m_player);
            return true;
        }
        m_resume = kFinished;
        return false;
    }

private:
    int m_player;
};

TEST_F(AllianceEnd, ASplitWithoutAnEventDealsUnseenWithTheSameDraws) {
    TestSupport::MessageRecorder messages;
    EntryScope entry(Event::EventFactoryTable[kHalvingEntry], [](int eventNo, int, int) -> std::shared_ptr<Event::EventBehaviour> {
        return QXFramework::Behaviour::Create<UnseenSplitEvent>(eventNo, 1);
    });
    const Outcome out = Run(kHalvingEntry, [] {
        GameWork::World().currentPlayer = 0;
        HandWorkedAlliance(1, 2);
        NextRandIs5();
    }, 4000);
    EXPECT_EQ(out.draws, 14);
    EXPECT_TRUE(messages.messages.empty());
    ExpectHandWorkedResult(1, 2);
}

} // namespace AllianceEndTestLocal

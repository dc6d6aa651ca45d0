// The dark merchant (event 29): the rules worked out by hand, and the scene through the real game
// loop with computer players, from a landing and after the item, with and without a partner.
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_37.h"
#include "event/rules/DarkMerchantRules.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "support/BoardRecord.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace DarkMerchantTestLocal {

namespace R = Event::DarkMerchantRules;
using TestSupport::BoardRecord;

GameWork::PlayerParam& P(int i) {
    return GameWork::GetPlayerParam(i);
}

BoardRecord Players() {
    BoardRecord board;
    board.Computer().Computer().Computer().CurrentPlayer(0).Seed(11).Calendar(6, 2).Story(4);
    return board;
}

// Player 0 allied with player 2 on pool 1 for `days` days; the others have no partner.
void Ally(unsigned days) {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        P(i).union_p = -1;
    P(0).union_p = 2;
    P(2).union_p = 0;
    P(0).union_t = P(2).union_t = 1;
    P(0).union_d = P(2).union_d = days;
}

void NoPartners() {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
        P(i).union_p = -1;
}

TEST(DarkMerchantEvent, ContractDaysTable) {
    struct Case {
        bool landing;
        int week, devilDays, days;
    };
    for (const Case c : {Case{true, 6, 3, 10}, Case{true, 1, 0, 10}, Case{false, 6, 0, 6}, Case{false, 6, 3, 3},
                         Case{false, 6, 8, 6}, Case{false, 6, 6, 6}, Case{false, 6, -1, 6}})
        EXPECT_EQ(R::ContractDays(c.landing, c.week, c.devilDays), c.days)
            << c.landing << " week " << c.week << " devil days " << c.devilDays;
}

TEST(DarkMerchantEvent, SoulSaleEndsTheAllianceAndPaysThePoolCapped) {
    BoardRecord::Scope scope(Players());
    Ally(5);
    auto& pool = GameWork::World().unionTreasures[1];
    auto& other = GameWork::World().unionTreasures[0];
    pool[3] = 20;                 // 90 + 20: capped at 99, own mark kept
    P(0).trs[3] = 0x80 | 90;
    pool[4] = 0x80;               // only a mark: nothing added, still cleared
    P(0).trs[4] = 2;
    pool[7] = 0x80 | 5;           // the pool's mark is not taken over
    other[3] = 9;                 // the other pool is not touched
    P(2).trs[3] = 1;
    R::SellSoul(0);
    EXPECT_EQ(P(0).trs[3], 0x80u | 99u);
    EXPECT_EQ(P(0).trs[4], 2u);
    EXPECT_EQ(P(0).trs[7], 5u);
    for (unsigned e : pool)
        EXPECT_EQ(e, 0u);
    EXPECT_EQ(other[3], 9u);
    EXPECT_EQ(P(2).trs[3], 1u);
    EXPECT_EQ(P(0).union_p, -1);
    EXPECT_EQ(P(2).union_p, -1);
    EXPECT_EQ(P(0).union_d, 0u);
    EXPECT_EQ(P(2).union_d, 0u);
    EXPECT_EQ(P(0).union_t, 1u);
}

TEST(DarkMerchantEvent, TornFanMovesItsSidesAndMiddlesButNeverItsCorners) {
    R::Fan fan = R::MakeFan(640, 480);
    const R::Fan start = fan;
    // Triangle 0 is (0, 80), the centre (320, 201.33), (0, 201.33); texture = position / size.
    EXPECT_FLOAT_EQ(fan[0].y, 80.0f);
    EXPECT_FLOAT_EQ(fan[1].x, 320.0f);
    EXPECT_NEAR(fan[1].y, 0.41944444 * 480, 1e-3);
    EXPECT_FLOAT_EQ(fan[11].x, 640.0f);
    EXPECT_FLOAT_EQ(fan[11].u, 1.0f);
    EXPECT_FLOAT_EQ(fan[8].v, 0.7f);
    R::TearSides(fan, 3);
    R::TearMiddles(fan, 0.5f);
    for (std::size_t i = 0; i < fan.size(); ++i) {
        const bool corner = (start[i].x == 0 || start[i].x == 640) && start[i].y != start[1].y;
        if (corner) {
            EXPECT_EQ(fan[i].x, start[i].x) << "corner copy " << i;
        }
        EXPECT_EQ(fan[i].y, start[i].y) << i;
        EXPECT_EQ(fan[i].u, start[i].u) << "the picture stays on the triangles " << i;
    }
    for (int k : {0, 1, 2, 7})
        EXPECT_FLOAT_EQ(fan[std::size_t(3 * k + 1)].x, 317.0f) << "left centre copy of triangle " << k;
    for (int k : {3, 4, 5, 6})
        EXPECT_FLOAT_EQ(fan[std::size_t(3 * k + 1)].x, 323.0f) << "right centre copy of triangle " << k;
    EXPECT_FLOAT_EQ(fan[2].x, -3.0f);
    EXPECT_FLOAT_EQ(fan[3].x, -3.0f);
    EXPECT_FLOAT_EQ(fan[14].x, 643.0f);
    EXPECT_FLOAT_EQ(fan[15].x, 643.0f);
    EXPECT_FLOAT_EQ(fan[8].x, 319.5f);
    EXPECT_FLOAT_EQ(fan[21].x, 319.5f);
    EXPECT_FLOAT_EQ(fan[9].x, 320.5f);
    EXPECT_FLOAT_EQ(fan[20].x, 320.5f);
}

// The merchant's own lines, the questions and the lines that close a refusal: what the player is
// told and what decides the course of the scene.
bool Recorded(int textId) {
    for (int id : {2134, 2136, 2137, 2138, 2141, 2143, 2144, 2145, 2146, 2147, 2148, 2150, 2152, 2153, 2155})
        if (textId == id) return true;
    return false;
}

class DarkMerchantScene : public TravellerEvents {
protected:
    struct Course {
        Event::EventNo followUp = 0;
        int draws = 0;
        int days = 0;
        std::vector<int> lines;
        CRandom::State after{};
    };

    // Runs event 29 (made by its factory entry) for player 0 of Players(); setup changes the records
    // first, then the generator takes `state`.
    Course Run(bool landing, const std::function<void()>& setup, std::optional<CRandom::State> state = {},
               std::shared_ptr<Event::EventBehaviour> made = {}) {
        auto event = made ? made : Event::CreateEvent(29, 23, 0);
        EXPECT_NE(std::dynamic_pointer_cast<Event::Event_37>(event), nullptr) << "factory entry 29";
        TestSupport::MessageRecorder messages;
        Course course;
        std::optional<DrawCounter> counter;
        RunEvent(
            Players(), event,
            [&] {
                GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
                Event::Work.notRequest29 = landing ? 1 : 0;
                if (setup) setup();
                if (state) CRandom::GetInstance()->SetState(*state);
                counter.emplace();
            },
            {}, 20000);
        course.followUp = event->FollowUp();
        course.draws = counter ? counter->Draws() : -1;
        if (auto merchant = std::dynamic_pointer_cast<Event::Event_37>(event)) course.days = merchant->GetDays();
        for (const Game::ShownMessage& m : messages.messages)
            if (Recorded(m.textId)) course.lines.push_back(m.textId);
        course.after = TestSupport::Random();
        return course;
    }

    // The first state whose next draws are even (true) or odd (false) as wanted.
    static CRandom::State Draws(std::vector<bool> even) {
        return TestSupport::StateWhere([even](const std::vector<std::uint32_t>& d) {
            for (std::size_t i = 0; i < even.size() && i < d.size(); ++i)
                if ((d[i] % 2 == 0) != even[i]) return false;
            return true;
        });
    }
};

// The computer says yes to the first two questions, so it never hears the explanation; from a
// landing one draw decides the deal, after the item it always accepts.
TEST_F(DarkMerchantScene, TheDarklingContractWithAComputer) {
    const std::vector<int> opening{2141, 2143, 2144, 2146, 2155};
    struct Case {
        const char* name;
        bool landing;
        bool evenDraw;
        int devilDays;
        Event::EventNo followUp;
        int draws, days;
        std::vector<int> lastLines;
    };
    for (const Case& c : {Case{"landing, accepted", true, true, 0, Event::kBecomeDevilEnd, 1, 10, {2153, 2145}},
                         Case{"landing, refused", true, false, 0, Event::kNoFollowUp, 1, 0, {2153, 2150}},
                         Case{"item, week 6", false, false, 0, Event::kBecomeDevilEnd, 0, 6, {2152, 2145}},
                         Case{"item, devil days 3", false, false, 3, Event::kBecomeDevilEnd, 0, 3, {2152, 2145}}}) {
        const Course course = Run(c.landing, [&c] {
            NoPartners();
            GameWork::PevInstance().m_DevilDay = c.devilDays;
        }, Draws({c.evenDraw}));
        std::vector<int> lines = opening;
        lines.insert(lines.end(), c.lastLines.begin(), c.lastLines.end());
        EXPECT_EQ(course.lines, lines) << c.name;
        EXPECT_EQ(course.followUp, c.followUp) << c.name;
        EXPECT_EQ(course.draws, c.draws) << c.name;
        EXPECT_EQ(course.days, c.days) << c.name;
        EXPECT_EQ(P(0).union_p, -1) << c.name;
    }
    GameWork::PevInstance().m_DevilDay = 0;
}

void AllyWithPool() {
    Ally(4);
    GameWork::World().unionTreasures[1][10] = 3;
    P(0).trs[10] = 1;
}

// In an alliance two draws decide: both even and the soul is sold: the pool is paid out and the
// player dies on the board (whose death draws on after the event's two).
TEST_F(DarkMerchantScene, TheSoulSaleWithAComputer) {
    const Course sold = Run(true, AllyWithPool, Draws({true, true}));
    EXPECT_EQ(sold.lines, (std::vector<int>{2134, 2143, 2136, 2138}));
    EXPECT_GE(sold.draws, 2);
    EXPECT_EQ(sold.followUp, Event::kNoFollowUp);
    EXPECT_EQ(P(0).trs[10], 4u);
    EXPECT_EQ(GameWork::World().unionTreasures[1][10], 0u);
    EXPECT_EQ(P(0).union_p, -1);
    EXPECT_EQ(P(2).union_p, -1);
    EXPECT_EQ(P(0).union_d, 0u);
    EXPECT_EQ(P(0).p.hp, 0) << "the seller dies on the board";
}

// An odd first draw ends after one draw, an odd second after two; nothing changes.
TEST_F(DarkMerchantScene, TheSoulKeptWithAComputer) {
    struct Case {
        std::vector<bool> even;
        std::vector<int> lines;
        int draws;
    };
    for (const Case& c : {Case{{false}, {2134, 2143, 2136, 2137}, 1}, Case{{true, false}, {2134, 2143, 2136, 2138, 2137}, 2}}) {
        const Course kept = Run(true, AllyWithPool, Draws(c.even));
        EXPECT_EQ(kept.lines, c.lines);
        EXPECT_EQ(kept.draws, c.draws);
        EXPECT_EQ(kept.followUp, Event::kNoFollowUp);
        EXPECT_EQ(P(0).trs[10], 1u);
        EXPECT_EQ(P(0).union_p, 2);
        EXPECT_EQ(P(2).union_p, 0);
        EXPECT_GT(P(0).p.hp, 0);
    }
}

// The C library generator only decorates: another seed leaves the same records and CRandom.
TEST_F(DarkMerchantScene, AnotherCRandSeedChangesNothing) {
    auto setup = [] {
        Ally(4);
        GameWork::World().unionTreasures[1][10] = 3;
    };
    const CRandom::State start = Draws({true, true});
    std::srand(1);
    const Course a = Run(true, setup, start);
    const std::vector<std::string> recordA = GameWork::SaveState(GameWork::CurrentState());
    std::srand(977);
    const Course b = Run(true, setup, start);
    const std::vector<std::string> recordB = GameWork::SaveState(GameWork::CurrentState());
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(a.after.counter, b.after.counter);
    EXPECT_EQ(a.after.state, b.after.state);
    EXPECT_EQ(recordA, recordB);
}

// Made for another event's folder, where his sheet is not: the path is reported and the scene ends
// instead of waiting for a merchant who never comes.
TEST_F(DarkMerchantScene, WithoutHisSheetThePathIsReportedAndTheEventEnds) {
    testing::internal::CaptureStderr();
    auto event = Event::Event_37::Create(13, 23, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string path(Event::MakeEventPath(13, "N_O_23.spranm", true, false));
    EXPECT_NE(log.find(path), std::string::npos) << path << " in: " << log;
    const Course course = Run(true, NoPartners, std::nullopt, event);
    EXPECT_EQ(course.followUp, Event::kNoFollowUp);
    EXPECT_EQ(course.draws, 0);
}

} // namespace DarkMerchantTestLocal

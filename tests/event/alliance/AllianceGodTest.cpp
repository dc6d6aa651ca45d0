// The god's alliance gathering through the real game loop: the computer's button drawn from
// CRandom until it is usable, mutual matches, the auto-pairing of the leftover pair, the reveal draw
// with four participants, the settlements (swap, take-over, re-formed pair, end with halving), and
// that neither another C rand() seed nor a missing result-screen file changes a record.
#include "event/alliance/AllianceFixture.h"
#include "event/character/TravellerPerson.h"

#include "event/alliance/Event_40.h"
#include "event/alliance/Event_40CoGod.h"
#include "event/alliance/Event_40CoResult.h"
#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/rules/AllianceRules.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/mode/GameFlags.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/ResourceFile.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace AllianceGodTestLocal {

using TestSupport::TextIds;
using TestSupport::ArgsOf;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;
using Draws = std::vector<std::uint32_t>;
using Person = TestSupport::TravellerPerson;
using Choices = std::array<int, 4>;
using namespace AllianceTest;

constexpr int kBudget = 20000;
constexpr int kHuman = -1;

// Players 0.. as listed: a computer, or a person at the keyboard (kHuman); player 0 acts.
BoardRecord Board(const std::vector<int>& kinds) {
    BoardRecord board;
    for (const int kind : kinds) {
        if (kind == kHuman) {
            board.Human(Person::kKeyboard);
        } else {
            board.Computer();
        }
    }
    board.CurrentPlayer(0).Calendar(2, 2).Seed(7);
    return board;
}

// No alliances, fast text, the god's version.
void Clean() {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    Event::Work.bgmRoll = 0;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.union_p = -1;
        p.union_d = 0;
        p.union_t = 0;
        p.flg = 0;
    }
    for (auto& pool : GameWork::World().unionTreasures)
        for (unsigned& entry : pool)
            entry = 0;
}

// The choices of computer choosers (in list order, each naming from its candidates) from the draws
// of `state`: the button b % 4 gives candidate 1 (64), 2 (16) or, with four, 3 (128); 32, and 128
// with three, are drawn again. Humans take their candidate from `human` and draw nothing.
struct Choosing {
    Choices choice{-1, -1, -1, -1};
    int draws = 0;
};
Choosing ExpectedChoices(const CRandom::State& state, const std::vector<int>& kinds,
                         const std::vector<int>& human = {}) {
    const int n = int(kinds.size());
    const Draws d = DrawsFrom(state, 64);
    Choosing out;
    std::size_t humanAt = 0;
    for (int c = 0; c < n; ++c) {
        std::vector<int> candidates;
        for (int o = 0; o < n; ++o)
            if (o != c) candidates.push_back(o);
        if (kinds[std::size_t(c)] == kHuman) {
            out.choice[std::size_t(c)] = candidates[std::size_t(human.at(humanAt++) - 1)];
            continue;
        }
        for (;;) {
            const std::uint32_t b = d.at(std::size_t(out.draws++)) % 4;
            const int candidate = b == 2 ? 1 : b == 0 ? 2 : (b == 3 && n == 4) ? 3 : 0;
            if (candidate == 0) continue;
            out.choice[std::size_t(c)] = candidates[std::size_t(candidate - 1)];
            break;
        }
    }
    return out;
}

// The first state of a fixed grid whose choosing gives `wanted` (and, when asked, whose draw after
// the choosing satisfies `after`).
CRandom::State StateFor(const std::vector<int>& kinds, const Choices& wanted, const std::vector<int>& human = {},
                        const std::function<bool(const Draws&, int)>& extra = {}) {
    for (std::int32_t v = 1; v < 200000; ++v) {
        const CRandom::State state{v, 8};
        const Choosing c = ExpectedChoices(state, kinds, human);
        if (c.choice != wanted) continue;
        if (extra && !extra(DrawsFrom(state, c.draws + 1), c.draws)) continue;
        return state;
    }
    ADD_FAILURE() << "no such state";
    return {};
}

bool Shown(const TestSupport::MessageRecorder& messages, int id) {
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId == id) return true;
    return false;
}

std::string Name(int player) {
    return GameWork::GetPlayerParam(player).p.name;
}

Choices ChoicesOf(const Event::Event_40& e) {
    return {e.choice[0], e.choice[1], e.choice[2], e.choice[3]};
}

// A person at the keyboard who presses the planned buttons, one per choosing step of a human,
// and answers the yes/no with no.
struct Chooser {
    std::shared_ptr<Event::Event_40> event;
    Person person;
    std::vector<std::uint32_t> buttons;
    std::size_t next = 0;
    bool pressed = false;

    void Frame() {
        person.Frame();
        if (pressed) {
            pressed = false;
            return;
        }
        const auto top = event->GetCoroutines().Empty() ? nullptr : event->GetCoroutines().Top();
        const auto* god = dynamic_cast<const Event::Event_40::CoGod*>(top.get());
        if (god == nullptr || !god->WaitsForButton() || next >= buttons.size()) return;
        if (GameWork::GetPlayerParam(god->Chooser()).com != 0) return;
        person.Press(buttons[next++]);
        pressed = true;
    }
};

struct Gathering {
    std::shared_ptr<Event::Event_40> event;
    TestSupport::MessageRecorder messages;
    int draws = 0;
    CRandom::State end{};
};

using Runner = std::function<int(const BoardRecord&, int, CRandom::State, const std::function<void()>&,
                                  const std::function<void()>&, int)>;

// Runs the god's gathering (through the fixture's runner) on the board from `state`, with
// `prepare` after the clean-up and the planned buttons of the people at the keyboard.
void Gather(const Runner& runner, const std::function<std::shared_ptr<Event::Event_40>()>& current, Gathering& run, const std::vector<int>& kinds, const CRandom::State& state,
            const std::function<void()>& prepare = {}, std::vector<std::uint32_t> buttons = {}) {
    Chooser chooser{nullptr, Person{}, std::move(buttons)};
    chooser.person.answers = {false};
    run.draws = runner(
        Board(kinds), 0, state,
        [&] {
            Clean();
            if (prepare) prepare();
        },
        [&] {
            run.event = current();
            chooser.event = run.event;
            chooser.person.event = run.event;
            chooser.Frame();
        },
        kBudget);
    run.event = current();
    run.end = TestSupport::Random();
    EXPECT_EQ(Game::GameFlags & Game::Flag::kSkipButtonMode, 0u);
}

#define MASU_ALLIANCE_RUNNER [this](auto&&... args) { return Run(args...); }, [this] { return event; }

// Three computer players: each chooser's button is drawn once a frame until it names one of its
// two candidates (a draw of 32 or 128 is drawn again); nothing else draws.
TEST_F(AllianceEvent, GodComputerButtonsDrawnUntilUsable) {
    const std::vector<int> kinds{1, 1, 1};
    // The first chooser draws 32, then 128, then 64 (its first candidate, player 1); the second
    // names player 0 at once.
    CRandom::State state{};
    for (std::int32_t v = 1; v < 200000; ++v) {
        const Draws d = DrawsFrom({v, 8}, 4);
        if (d[0] % 4 == 1 && d[1] % 4 == 3 && d[2] % 4 == 2 && d[3] % 4 == 2) {
            state = {v, 8};
            break;
        }
    }
    ASSERT_NE(state.state, 0);
    const Choosing expected = ExpectedChoices(state, kinds);
    ASSERT_EQ(expected.choice[0], 1);
    ASSERT_EQ(expected.choice[1], 0);
    Gathering run;
    Gather(MASU_ALLIANCE_RUNNER, run, kinds, state);
    EXPECT_EQ(ChoicesOf(*run.event), expected.choice);
    EXPECT_EQ(run.draws, expected.draws) << "the buttons only: no reveal with three";
    EXPECT_GE(expected.draws, 5);
    EXPECT_EQ(run.event->mutualMatches, 1);
    EXPECT_EQ(run.event->participantCount, 3);
    // The god asks, no one asks for the explanation, three results without a reveal.
    const std::vector<int> texts = TextIds(run.messages);
    EXPECT_FALSE(Shown(run.messages, 2178));
    EXPECT_FALSE(Shown(run.messages, 2196));
    for (const int id : {2184, 2170, 2171, 2197, 2176, 2195, 2179, 2173})
        EXPECT_TRUE(Shown(run.messages, id)) << id;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), 2197), 3) << "one call per chooser";
    LeaveBoard();
}

// Four participants with one mutual pair: a free computer player is paired with the next free
// participant when that one is a computer or named it; a person who named another is left alone.
// After the choosing one player is drawn (CRandom % 4) and its choice revealed.
TEST_F(AllianceEvent, GodMutualMatchesAutoPairingAndReveal) {
    struct Case {
        const char* name;
        std::vector<int> kinds;
        Choices chosen;              // what the choosers name
        std::vector<std::uint32_t> buttons; // the people's buttons
        std::vector<int> humanCandidates;   // the same as candidate numbers
        Choices paired;              // the choices after the auto-pairing
        int matches;
    };
    const std::vector<Case> cases{
        {"two free computers are paired", {1, 1, 1, 1}, {1, 0, 0, 1}, {}, {}, {1, 0, 3, 2}, 2},
        {"a person, then a computer: no pairing", {1, 1, kHuman, 1}, {1, 0, 0, 0}, {0x40}, {1}, {1, 0, 0, 0}, 1},
        {"a computer, then a person who named it", {1, 1, 1, kHuman}, {1, 0, 0, 2}, {0x80}, {3}, {1, 0, 3, 2}, 2},
        {"a computer, then a person who named another", {1, 1, 1, kHuman}, {1, 0, 0, 0}, {0x40}, {1}, {1, 0, 0, 0}, 1},
        {"no mutual pair: no pairing", {1, 1, 1, 1}, {1, 2, 3, 0}, {}, {}, {1, 2, 3, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State state = StateFor(c.kinds, c.chosen, c.humanCandidates);
        const Choosing expected = ExpectedChoices(state, c.kinds, c.humanCandidates);
        const int revealed = int(DrawsFrom(state, expected.draws + 1)[std::size_t(expected.draws)] % 4);
        Gathering run;
        Gather(MASU_ALLIANCE_RUNNER, run, c.kinds, state, {}, c.buttons);
        EXPECT_EQ(ChoicesOf(*run.event), c.paired);
        EXPECT_EQ(run.event->mutualMatches, c.matches);
        EXPECT_EQ(run.draws, expected.draws + 1) << "the buttons and the reveal";
        EXPECT_EQ(ArgsOf(run.messages, 2196), std::vector<std::string>{Name(revealed)});
        const int named = c.paired[std::size_t(revealed)];
        if (c.paired[std::size_t(named)] == revealed) {
            EXPECT_EQ(ArgsOf(run.messages, 2177), (std::vector<std::string>{Name(revealed), Name(named)}));
            EXPECT_FALSE(Shown(run.messages, 2172));
        } else {
            EXPECT_EQ(ArgsOf(run.messages, 2172), std::vector<std::string>{Name(revealed)});
            EXPECT_FALSE(Shown(run.messages, 2177));
        }
        EXPECT_TRUE(Shown(run.messages, 2190));
        EXPECT_FALSE(Shown(run.messages, 2195));
        LeaveBoard();
    }
}

// Draws of unLeave taking a quarter of a pool that holds `count` of one kind only: one draw per
// look at the kind, a multiple of 8 picks it.
int QuarterDraws(const Draws& d, std::size_t from, int count) {
    int draws = 0;
    for (int n = count / 4; n > 0; --n)
        while (d.at(from + std::size_t(draws++)) % 8 != 0) {
        }
    return draws;
}

int Days(int player) {
    return Event::Event_40::allianceLength + (player == GameWork::World().currentPlayer ? 0 : 1);
}

// The settlements that keep or take over a pool. A re-formed pair extends its alliance: pool and
// slot kept, the days start over; the auto-paired computers start theirs in the other slot. One old
// pair (0, 1) with two new pairs (0, 2) and (1, 3): 0 takes over the pool with 2 after message 2180
// and a quarter for itself (unLeave's draws after the reveal), 1 and 3 start afresh.
TEST_F(AllianceEvent, GodSettlementReformedPairAndTakeOver) {
    const std::vector<int> kinds{1, 1, 1, 1};
    constexpr int kKind = 5;
    {
        SCOPED_TRACE("re-formed pair");
        const CRandom::State state = StateFor(kinds, {1, 0, 0, 0});
        const Choosing expected = ExpectedChoices(state, kinds);
        Gathering run;
        Gather(MASU_ALLIANCE_RUNNER, run, kinds, state, [] {
            Ally(0, 1, 1, 3);
            GameWork::World().unionTreasures[1][kKind] = 4;
        });
        EXPECT_EQ(run.draws, expected.draws + 1) << "the buttons and the reveal only";
        EXPECT_EQ(Partners(), (std::vector<int>{1, 0, 3, 2}));
        EXPECT_EQ(GameWork::GetPlayerParam(0).union_t, 1u);
        EXPECT_EQ(GameWork::GetPlayerParam(1).union_t, 1u);
        EXPECT_EQ(GameWork::GetPlayerParam(2).union_t, 0u);
        EXPECT_EQ(GameWork::GetPlayerParam(3).union_t, 0u);
        EXPECT_EQ(GameWork::World().unionTreasures[1][kKind], 4u | 0x80u);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(int(GameWork::GetPlayerParam(p).union_d), Days(p)) << p;
            EXPECT_NE(GameWork::GetPlayerParam(p).flg & kJoined, 0u) << p;
        }
        EXPECT_FALSE(Shown(run.messages, 2180));
        EXPECT_FALSE(Shown(run.messages, 2181));
        EXPECT_TRUE(Shown(run.messages, 2173));
        LeaveBoard();
    }
    {
        SCOPED_TRACE("take-over");
        const CRandom::State state = StateFor(kinds, {2, 3, 0, 1});
        const Choosing expected = ExpectedChoices(state, kinds);
        const Draws d = DrawsFrom(state, expected.draws + 200);
        const int quarter = QuarterDraws(d, std::size_t(expected.draws + 1), 8);
        Gathering run;
        Gather(MASU_ALLIANCE_RUNNER, run, kinds, state, [] {
            Ally(0, 1, 0);
            GameWork::World().unionTreasures[0][kKind] = 8;
        });
        EXPECT_EQ(run.draws, expected.draws + 1 + quarter) << "the buttons, the reveal and the quarter";
        EXPECT_EQ(ArgsOf(run.messages, 2180), (std::vector<std::string>{Name(0), Name(1), Name(0)}));
        EXPECT_EQ(Partners(), (std::vector<int>{2, 3, 0, 1}));
        EXPECT_EQ(GameWork::GetPlayerParam(0).union_t, 0u);
        EXPECT_EQ(GameWork::GetPlayerParam(2).union_t, 0u);
        EXPECT_EQ(GameWork::GetPlayerParam(1).union_t, 1u);
        EXPECT_EQ(GameWork::GetPlayerParam(3).union_t, 1u);
        EXPECT_EQ(GameWork::World().unionTreasures[0][kKind], 6u | 0x80u);
        EXPECT_EQ(GameWork::World().unionTreasures[1][kKind], 0u);
        EXPECT_EQ(GameWork::GetPlayerParam(0).trs[kKind], 2u | 0x80u);
        EXPECT_EQ(GameWork::GetPlayerParam(1).trs[kKind] & 0x7Fu, 0u);
        EXPECT_NE(GameWork::GetPlayerParam(0).flg & kLeft, 0u);
        EXPECT_NE(GameWork::GetPlayerParam(1).flg & kWasLeft, 0u);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(int(GameWork::GetPlayerParam(p).union_d), Days(p)) << p;
        const std::vector<int> texts = TextIds(run.messages);
        EXPECT_LT(std::find(texts.begin(), texts.end(), 2180) - texts.begin(),
                  std::find(texts.begin(), texts.end(), 2173) - texts.begin());
        LeaveBoard();
    }
}

// The draws of dealing out each pool in turn (pool slot, first side, second side), from `from`,
// and each deal's result.
struct Deals {
    int draws = 0;
    std::vector<Event::AllianceRules::AllianceDeal> deals;
};
Deals DealOut(const CRandom::State& from, const std::vector<std::array<int, 3>>& halvings) {
    using Table = Event::AllianceRules::AllianceDeal::Table;
    const CRandom::State saved = TestSupport::Random();
    CRandom::GetInstance()->SetState(from);
    Deals out;
    for (const auto& [slot, first, second] : halvings) {
        Table pool{}, a{}, b{};
        std::copy(std::begin(GameWork::World().unionTreasures[slot]), std::end(GameWork::World().unionTreasures[slot]),
                  pool.begin());
        std::copy(GameWork::GetPlayerParam(first).trs.begin(), GameWork::GetPlayerParam(first).trs.end(), a.begin());
        std::copy(GameWork::GetPlayerParam(second).trs.begin(), GameWork::GetPlayerParam(second).trs.end(), b.begin());
        Event::AllianceRules::AllianceDeal deal(pool, a, b);
        deal.DrawShares();
        while (deal.Total() > 0)
            deal.Next();
        out.deals.push_back(deal);
    }
    out.draws = TestSupport::Random().counter - from.counter;
    CRandom::GetInstance()->SetState(saved);
    return out;
}

// The counts each side was dealt, with their marks (a new alliance may mark more kinds later).
void ExpectDealt(const Event::AllianceRules::AllianceDeal& deal, int first, int second) {
    for (std::size_t kind = 0; kind < 100; ++kind)
        for (const auto& [side, player] : {std::pair{0, first}, std::pair{1, second}}) {
            const unsigned held = GameWork::GetPlayerParam(player).trs[kind], dealt = deal.Side(side)[kind];
            EXPECT_EQ(held & 0x7Fu, dealt & 0x7Fu) << player << " kind " << kind;
            EXPECT_EQ(held & dealt & 0x80u, dealt & 0x80u) << player << " kind " << kind;
        }
}

// The settlements that halve. Two old pairs crossing into two new pairs: both pools are dealt out
// (0 with its old partner, then 2 with its), and both new alliances start with empty pools. An old
// pair neither of whom forms a new pair ends with its pool dealt out, while the new pair starts.
TEST_F(AllianceEvent, GodSettlementSwapAndEndWithHalving) {
    {
        SCOPED_TRACE("swap");
        const std::vector<int> kinds{1, 1, 1, 1};
        const CRandom::State state = StateFor(kinds, {2, 3, 0, 1});
        const Choosing expected = ExpectedChoices(state, kinds);
        CRandom::State afterReveal{};
        DrawsFrom(state, expected.draws + 1, &afterReveal);
        std::optional<Deals> deals;
        Gathering run;
        Gather(MASU_ALLIANCE_RUNNER, run, kinds, state, [&] {
            Ally(0, 1, 0);
            Ally(2, 3, 1);
            GameWork::World().unionTreasures[0][5] = 3;
            GameWork::World().unionTreasures[1][9] = 0x83;
            GameWork::GetPlayerParam(1).trs[5] = 1;
            deals = DealOut(afterReveal, {{0, 0, 1}, {1, 2, 3}});
        });
        ASSERT_TRUE(deals);
        EXPECT_EQ(run.draws, expected.draws + 1 + deals->draws) << "the buttons, the reveal and both deals";
        ExpectDealt(deals->deals[0], 0, 1);
        ExpectDealt(deals->deals[1], 2, 3);
        EXPECT_EQ(Partners(), (std::vector<int>{2, 3, 0, 1}));
        EXPECT_EQ(GameWork::GetPlayerParam(0).union_t, 0u);
        EXPECT_EQ(GameWork::GetPlayerParam(1).union_t, 1u);
        for (int kind = 0; kind < 100; ++kind)
            for (int slot = 0; slot < 2; ++slot)
                EXPECT_EQ(GameWork::World().unionTreasures[slot][kind] & 0x7Fu, 0u) << slot << " kind " << kind;
        EXPECT_FALSE(Shown(run.messages, 2180));
        EXPECT_FALSE(Shown(run.messages, 2181));
        LeaveBoard();
    }
    {
        SCOPED_TRACE("end with halving");
        // Player 1, at the keyboard, names 2 (its second candidate), so no one pairs 0 with it.
        const std::vector<int> kinds{1, kHuman, 1, 1};
        const CRandom::State state = StateFor(kinds, {2, 2, 3, 2}, {2});
        const Choosing expected = ExpectedChoices(state, kinds, {2});
        CRandom::State afterReveal{};
        DrawsFrom(state, expected.draws + 1, &afterReveal);
        std::optional<Deals> deals;
        Gathering run;
        Gather(
            MASU_ALLIANCE_RUNNER, run, kinds, state,
            [&] {
                Ally(0, 1, 1);
                GameWork::World().unionTreasures[1][12] = 5;
                deals = DealOut(afterReveal, {{1, 0, 1}});
            },
            {0x10});
        ASSERT_TRUE(deals);
        EXPECT_EQ(ChoicesOf(*run.event), (Choices{2, 2, 3, 2}));
        EXPECT_EQ(run.event->mutualMatches, 1);
        EXPECT_EQ(run.draws, expected.draws + 1 + deals->draws) << "the buttons, the reveal and the deal";
        ExpectDealt(deals->deals[0], 0, 1);
        EXPECT_EQ(Partners(), (std::vector<int>{-1, -1, 3, 2}));
        EXPECT_EQ(GameWork::GetPlayerParam(0).union_d, 0u);
        EXPECT_EQ(GameWork::GetPlayerParam(1).union_d, 0u);
        EXPECT_EQ(GameWork::GetPlayerParam(2).union_t, 0u);
        EXPECT_EQ(GameWork::World().unionTreasures[1][12] & 0x7Fu, 0u);
        LeaveBoard();
    }
}

// The twinkles, blinks and sparkles draw from rand() only: another seed ends with the same records
// and generator. A result-screen file that cannot be read is reported with its path, and the
// gathering still runs its course to the same end.
TEST_F(AllianceEvent, GodRandSeedAndMissingResultFileChangeNothing) {
    const std::vector<int> kinds{1, 1, 1, 1};
    const CRandom::State state = StateFor(kinds, {1, 0, 0, 1});
    std::vector<std::array<std::uint8_t, 16>> digests;
    std::vector<CRandom::State> ends;
    for (const unsigned seed : {1u, 977u}) {
        std::srand(seed);
        Gathering run;
        Gather(MASU_ALLIANCE_RUNNER, run, kinds, state);
        digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
        ends.push_back(run.end);
        LeaveBoard();
    }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_EQ(ends[0].state, ends[1].state);
    EXPECT_EQ(ends[0].counter, ends[1].counter);

    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope missing(
        Event::readUnionFile, [](const std::string&) { return QX2D::ResourceBytes{}; });
    testing::internal::CaptureStderr();
    Gathering run;
    Gather(MASU_ALLIANCE_RUNNER, run, kinds, state);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("/Event/EVUNION/EVUNION_00.mpd"), std::string::npos) << log;
    EXPECT_NE(log.find("EVUNION_00.spranm"), std::string::npos) << log;
    EXPECT_EQ(GameWork::StateDigest(GameWork::CurrentState()), digests[0]);
    EXPECT_EQ(run.end.counter, ends[0].counter);
    EXPECT_TRUE(Shown(run.messages, 2173));
    LeaveBoard();
}

// The result screen's sheet, in every language folder, holds the four sequences it shows.
TEST_F(AllianceEvent, GodResultSheetHoldsFourSequences) {
    const int language = CurrentLanguage;
    for (const int lang : {0, 1, 2, 3}) {
        CurrentLanguage = lang;
        const std::string path(std::string_view(Event::MakeEventDirPath("EVUNION", "EVUNION_00.spranm", false, true)));
        const auto sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (std::uint32_t sequence = 0; sequence < 4; ++sequence)
            EXPECT_FALSE(sheet->FindSequence(sequence).empty()) << path << " sequence " << sequence;
    }
    CurrentLanguage = language;
    EXPECT_TRUE(QX2D::ReadResource("/Event/EVUNION/EVUNION_00.mpd")) << "the screen's background";
}

#undef MASU_ALLIANCE_RUNNER

} // namespace AllianceGodTestLocal

// The stray dog (event 28) through the real game loop: each outcome of a computer player's dig and
// refusal with its exact draws, a person at the keyboard answering, another C rand() seed, a missing
// sheet, and the landing chooser picking the dog through the real square dispatch.
#include "event/character/EventFrameFixture.h"
#include "event/character/TravellerPerson.h"

#include "event/LandingReach.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/landing/Event_36.h"
#include "event/manager/EventManager.h"
#include "event/rules/StrayDogRules.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "random/CRandom.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class StrayDogEvent : public EventFrameTest {
protected:
    void SetUp() override {
        EventFrameTest::SetUp();
        CRandom::GetInstance()->GetState(m_saved);
    }
    void TearDown() override {
        EventFrameTest::TearDown();
        CRandom::GetInstance()->SetState(m_saved);
    }

private:
    CRandom::State m_saved{};
};

namespace StrayDogTestLocal {

using TestSupport::TextIds;
using TestSupport::BoardRecord;
using TestSupport::DrawsFrom;
using Wanted = std::function<bool(const std::vector<std::uint32_t>&)>;
namespace Rules = Event::StrayDogRules;

constexpr int kEvent = 28;
constexpr int kBackground = 23;
constexpr int kBudget = 8000;
constexpr int kJunk = Rules::kUnwantedItem;

// The first state of a fixed grid whose next n draws satisfy wanted.
CRandom::State StateWhere(int n, const Wanted& wanted) {
    for (std::int32_t v = 1; v < 20000; ++v)
        for (std::int32_t counter = 8; counter < 40; ++counter) {
            const CRandom::State state{v, counter};
            if (wanted(DrawsFrom(state, n))) return state;
        }
    ADD_FAILURE() << "no such state";
    return {};
}

std::shared_ptr<Event::Event_36> MakeDog(int eventNo = kEvent) {
    return std::static_pointer_cast<Event::Event_36>(Event::Event_36::Create(eventNo, kBackground, 0));
}

// Player 0 acting (a computer, or a person at the keyboard) beside two computers.
BoardRecord Board(bool computer) {
    BoardRecord board;
    if (computer) {
        board.Computer();
    } else {
        board.Human(TestSupport::TravellerPerson::kKeyboard);
    }
    board.Computer().Computer().CurrentPlayer(0).Calendar(3, 4).Seed(7);
    return board;
}

// The acting player's record as a case sets it up: fast lines, the acting pad, money, hit points
// and level, and who holds the unwanted item.
struct Acting {
    int money = 1000;
    int hp = 40;
    unsigned lv = 10;
    int junkHolder = -1;
};

void Prepare(const Acting& a) {
    GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    Game::SelectActingPad();
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
        player.n_item = 0;
        player.item.fill(0);
        player.trs.fill(0);
    }
    if (a.junkHolder >= 0) {
        GameWork::PlayerParam& holder = GameWork::GetPlayerParam(a.junkHolder);
        holder.item[0] = kJunk;
        holder.n_item = 1;
    }
    GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    p.money = a.money;
    p.hp = a.hp;
    p.max_hp = std::max(p.max_hp, a.hp);
    p.lv = a.lv;
    p.status[11] = p.status[12] = 0;
}

bool Holds(int player, int item) {
    const GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
    for (unsigned i = 0; i < p.n_item; ++i)
        if (p.item[i] == unsigned(item)) return true;
    return false;
}

// --- A computer player's dig ---

// The answer draw (0: dig), the found-good coin unless the item is held, the outcome loop, and the
// treasure draw when one comes up.
TEST_F(StrayDogEvent, AComputerLetsTheDogDigAndGetsWhatTheDrawsSay) {
    struct Case {
        const char* name;
        Acting acting;
        int draws;
        Wanted wanted;
        std::vector<int> texts;
        std::function<void(const Event::Event_36&, const std::vector<std::uint32_t>&)> check;
    };
    const Case cases[] = {
        {"treasure, the item held elsewhere: no coin", {1000, 40, 10, 2}, 3,
         [](const auto& d) { return d[0] % 2 == 0 && d[1] % 9 <= 1; }, {2131, 2126, 2132, 2127},
         [](const Event::Event_36& dog, const auto& d) {
             const int t = Rules::kRewardTreasures[d[2] & 3];
             EXPECT_EQ(dog.GetTreasure(), t);
             EXPECT_EQ(GameWork::GetPlayerParam(0).trs[std::size_t(t)], 1u);
             EXPECT_FALSE(Holds(0, kJunk));
         }},
        {"the unwanted item", {1000, 40, 10, -1}, 3,
         [](const auto& d) { return d[0] % 2 == 0 && d[1] % 2 == 0 && d[2] % 9 <= 1; },
         {2131, 2126, 2132, 2129},
         [](const Event::Event_36& dog, const auto&) {
             EXPECT_EQ(dog.GetTreasure(), -1);
             EXPECT_TRUE(Holds(0, kJunk));
         }},
        {"a bone", {1000, 40, 10, -1}, 3,
         [](const auto& d) { return d[0] % 2 == 0 && d[2] % 9 >= 2 && d[2] % 9 <= 4; }, {2131, 2126, 2120},
         [](const Event::Event_36& dog, const auto&) {
             EXPECT_EQ(dog.GetTreasure(), -1);
             EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 1000);
             EXPECT_EQ(GameWork::GetPlayerParam(0).p.hp, 40);
         }},
        {"the money fall takes half, rounded down", {999, 40, 10, -1}, 3,
         [](const auto& d) { return d[0] % 2 == 0 && d[1] % 2 == 1 && d[2] % 9 == 8; },
         {2131, 2126, 2119, 2125},
         [](const Event::Event_36& dog, const auto&) {
             EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 500);
             EXPECT_EQ(dog.GetShake(), -1) << "the shake has run out";
         }},
        {"the hurting fall leaves one hit point", {0, 15, 10, 1}, 2,
         [](const auto& d) { return d[0] % 2 == 0 && d[1] % 9 >= 5 && d[1] % 9 <= 7; },
         {2131, 2126, 2119, 2122},
         [](const Event::Event_36&, const auto&) { EXPECT_EQ(GameWork::GetPlayerParam(0).p.hp, 1); }},
        {"at 1 hit point and no money the falls are drawn again", {0, 1, 10, 2}, 4,
         [](const auto& d) { return d[0] % 2 == 0 && d[1] % 9 == 8 && d[2] % 9 == 6 && d[3] % 9 == 3; },
         {2131, 2126, 2120},
         [](const Event::Event_36&, const auto&) {
             EXPECT_EQ(GameWork::GetPlayerParam(0).p.hp, 1);
             EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State start = StateWhere(c.draws, c.wanted);
        const std::vector<std::uint32_t> d = DrawsFrom(start, c.draws);
        auto dog = MakeDog();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(true), dog,
            [&] {
                Prepare(c.acting);
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_EQ(draws->Draws(), c.draws);
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.status[11], 0);
        c.check(*dog, d);
        LeaveBoard();
    }
}

// --- A refusal ---

TEST_F(StrayDogEvent, RefusedTheDogWandersOffOrPeesAndLowersAttackAndDefenceAlike) {
    // Wanders off: the answer (odd: no) and the roll (a multiple of 4), nothing else.
    {
        const CRandom::State start = StateWhere(2, [](const auto& d) { return d[0] % 2 == 1 && d[1] % 4 == 0; });
        auto dog = MakeDog();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        std::array<std::uint8_t, 16> before{};
        RunEvent(
            Board(true), dog,
            [&] {
                Prepare({});
                CRandom::GetInstance()->SetState(start);
                before = TestSupport::RecordDigest(start);
                draws.emplace();
            },
            {}, kBudget);
        EXPECT_EQ(draws->Draws(), 2);
        EXPECT_EQ(TextIds(messages), (std::vector<int>{2131, 2121}));
        EXPECT_LT(dog->GetDogX(), -273) << "he walked off the screen";
        EXPECT_EQ(TestSupport::RecordDigest(start), before) << "no record changed";
        LeaveBoard();
    }
    // Pees: after the roll, 120 frames of spray draws, then one draw for both statuses.
    for (int days = 4; days <= 6; ++days) {
        SCOPED_TRACE(days);
        CRandom::State afterRoll{};
        std::optional<CRandom::State> found;
        int sprayDraws = 0;
        for (std::int32_t v = 1; v < 5000 && !found; ++v) {
            const CRandom::State s{v, 8};
            const auto d = DrawsFrom(s, 2, &afterRoll);
            if (d[0] % 2 != 1 || d[1] % 4 == 0) continue;
            CRandom::GetInstance()->SetState(afterRoll);
            Rules::Spray spray{};
            for (int f = 0; f < 120; ++f)
                Rules::StepSpray(spray);
            const CRandom::State sprayed = TestSupport::Random();
            if (int(DrawsFrom(sprayed, 1)[0] % 3) + 4 != days) continue;
            found = s;
            sprayDraws = sprayed.counter - afterRoll.counter;
        }
        ASSERT_TRUE(found);
        auto dog = MakeDog();
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        int sprayFrames = 0, shownLines = 0;
        RunEvent(
            Board(true), dog,
            [&] {
                Prepare({});
                CRandom::GetInstance()->SetState(*found);
                draws.emplace();
            },
            [&] {
                if (!dog->SprayShown()) return;
                ++sprayFrames;
                for (const Rules::SprayLine& line : dog->GetSpray())
                    shownLines += line.active;
            },
            kBudget);
        EXPECT_EQ(draws->Draws(), 2 + sprayDraws + 1);
        EXPECT_GT(sprayDraws, 120 * 150) << "one draw per free line and frame at least";
        EXPECT_GE(sprayFrames, 119);
        EXPECT_GT(shownLines, 0);
        EXPECT_EQ(TextIds(messages), (std::vector<int>{2131, 2124, 2133, 2123}));
        const GameWork::Param& p = GameWork::GetPlayerParam(0).p;
        EXPECT_EQ(p.status[Rules::kAttackDownStatus], days);
        EXPECT_EQ(p.status[Rules::kDefenceDownStatus], days);
        LeaveBoard();
    }
}

// --- A person at the keyboard ---

// The computer's answer is drawn for a person too, and the person's own answer decides.
TEST_F(StrayDogEvent, APersonAnswersAndTheComputersDrawIsStillMade) {
    struct Case {
        bool yes;
        Wanted wanted;
        int draws;
        std::vector<int> texts;
    };
    const Case cases[] = {
        // The draw says dig; the person refuses and the dog wanders off.
        {false, [](const auto& d) { return d[0] % 2 == 0 && d[1] % 4 == 0; }, 2, {2131, 2121}},
        // The draw says no; the person lets him dig up a bone.
        {true, [](const auto& d) { return d[0] % 2 == 1 && d[2] % 9 >= 2 && d[2] % 9 <= 4; }, 3,
         {2131, 2126, 2120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yes);
        const CRandom::State start = StateWhere(c.draws, c.wanted);
        auto dog = MakeDog();
        TestSupport::TravellerPerson person{dog, {c.yes}};
        TestSupport::MessageRecorder messages;
        std::optional<DrawCounter> draws;
        RunEvent(
            Board(false), dog,
            [&] {
                Prepare({});
                CRandom::GetInstance()->SetState(start);
                draws.emplace();
            },
            [&] { person.Frame(); }, kBudget);
        EXPECT_EQ(draws->Draws(), c.draws);
        EXPECT_EQ(TextIds(messages), c.texts);
        EXPECT_TRUE(person.answers.empty()) << "the question was answered";
        LeaveBoard();
    }
}

// --- Decoration and damaged data ---

// The tail's wag is chosen by the C generator: another seed changes no record and no CRandom state.
// A missing sheet is reported with its path; every wait on the dog then counts as ended, and the
// scene plays to the same end.
TEST_F(StrayDogEvent, AnotherRandSeedOrAMissingSheetChangesNothingThatCounts) {
    const CRandom::State start = StateWhere(3, [](const auto& d) { return d[0] % 2 == 0 && d[1] % 2 == 1 && d[2] % 9 == 8; });
    std::vector<std::array<std::uint8_t, 16>> digests;
    const auto run = [&](const std::shared_ptr<Event::Event_36>& dog) {
        RunEvent(
            Board(true), dog,
            [&] {
                Prepare({999, 40, 10, -1});
                CRandom::GetInstance()->SetState(start);
            },
            {}, kBudget);
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 500);
        digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
        LeaveBoard();
    };
    for (const unsigned seed : {1u, 977u}) {
        std::srand(seed);
        run(MakeDog());
    }
    // Event 27's folder has no dog.
    testing::internal::CaptureStderr();
    auto lost = MakeDog(27);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("EV35PI/N_O_21.spranm"), std::string::npos) << log;
    run(lost);
    ASSERT_EQ(digests.size(), 3u);
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_EQ(digests[0], digests[2]);
}

// The generated sheet, classic and "H_", holds the eleven sequences, each playing a while; the
// sniffing and the tail, which the scene waits on, are finite.
TEST_F(StrayDogEvent, TheDogsSheetHoldsElevenSequencesInBothVariants) {
    const auto illust = GameWork::EstInstance().m_illustEffect;
    for (const auto mode : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
        GameWork::EstInstance().SetIllustEffect(mode);
        const std::string path(std::string_view(Event::MakeEventPath(kEvent, "N_O_21.spranm", true, false)));
        const auto sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (std::uint32_t sequence = 0; sequence <= 10; ++sequence) {
            std::uint32_t ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(sequence))
                ticks += frame.time;
            EXPECT_GT(ticks, 0u) << path << " sequence " << sequence;
            EXPECT_LT(ticks, 1000u) << path << " sequence " << sequence;
        }
    }
    GameWork::EstInstance().SetIllustEffect(illust);
}

// --- Reached through the board ---

// A computer player stops on an ordinary square of the main board in week 8; the real square
// dispatch asks for a landing event, the chooser draws the dog, and factory entry 28 makes him.
TEST_F(StrayDogEvent, TheChooserPicksTheDogThroughTheSquareDispatch) {
    using EntryScope = Game::Maker<Event::EventCreator>::Scope;
    std::mutex mutex;
    std::vector<int> made;
    EntryScope entry(Event::EventFactoryTable[kEvent],
                     [&, real = Event::EventFactoryTable[kEvent].Get()](int eventNo, int bgNo, int extra) {
                         std::lock_guard<std::mutex> lock(mutex);
                         made.push_back(eventNo);
                         return real(eventNo, bgNo, extra);
                     });
    UseRecord(BoardRecord().Computer().Computer().Calendar(8, 2).Story(3));
    std::optional<CRandom::State> found;
    std::int32_t masuResult = -7;
    auto scene = TestSupport::BoardScene::Steps({
        [](TestSupport::BoardScene& s) { s.ReadMap(0); },
        [&](TestSupport::BoardScene& s) {
            GameWork::World().currentPlayer = 0;
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            ASSERT_TRUE(LandingReach::StandOnFreeSquare(s, 0, 0));
            player.p.money = 30000;
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
            const auto reach = LandingReach::FindChoosingState({.eventNo = kEvent});
            ASSERT_TRUE(reach) << "no generator state makes the chooser pick the dog";
            found = reach->before;
            CRandom::GetInstance()->SetState(*found);
            Game::MasuResult = -7;
            s.StartCo(Game::Makers::disMasu(&player.p, &player));
        },
        [&](TestSupport::BoardScene&) { masuResult = Game::MasuResult; },
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000, "the dog's landing"));
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(made, std::vector<int>{kEvent});
    EXPECT_EQ(masuResult, 1) << "the dispatch ends on the landing event that ran";
    LeaveBoard();
}

} // namespace StrayDogTestLocal

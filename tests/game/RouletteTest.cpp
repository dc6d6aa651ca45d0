// The movement roulette in the board mode: started from a board scene through its starter, spun by
// a computer player's queued decide (fed by the scene's hook 1, as the board's per-frame update
// does) or by a human's keyboard, with its sprites in the scene's Main.
#include "game/BoardModeFixture.h"

#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/window/SelectWindow.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/roulette/CoRoulette.h"
#include "game/roulette/Roulette.h"
#include "game/rules/Treasures.h"
#include "game/script/KeyWait.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/cpu/Cpu.h"
#include "framework/display/S2DObject.h"

#include <string>
#include <vector>

namespace RouletteTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20;
constexpr std::int32_t kFirstDraw = 4321;

// What one roulette left.
struct Spin {
    // The roulette that ran (its coroutine goes with the board scene).
    std::shared_ptr<Game::Roulette> roulette;
    std::int32_t result = 0;
    CRandom::State randomAfter{};
    // The roulette's objects seen in its first spinning frame: script id -> sequence, and the
    // ring's position.
    std::map<int, int> sequences;
    std::pair<int, int> ring0{};
    bool menuShown = false;
    std::vector<std::pair<int, std::int32_t>> unlocked;
};

class RouletteTest : public BoardModeTest {
protected:
    void TearDown() override {
        BoardModeTest::TearDown();
        QXFramework::Main::ClearWindows();
        Game::ClearComKeyQueue();
        Game::AutoChoice = -1;
        Game::AutoChoicePending = 0;
        Game::LuckyRollFlag = 0;
        Game::ForcedRouletteValues.fill(-1);
        Game::CurrentSquareKind = 0;
        GameWork::Cpu::GetInstance().preferredMoveCount = 0;
    }

    // Starts a roulette from a fresh board scene with a known next draw and runs it to its end.
    // The kind of the square the acting player stands on in Run; below 0 no map is shown.
    int squareKind = -1;

    Spin Run(int wheels, int style, int budget = 600) {
        Spin spin;
        std::shared_ptr<Game::CoRoulette> co;
        Game::Maker<void(int, int)>::Scope unlock{
            Game::Makers::unlockRouletteAchievement,
            [&spin](int player, int n) { spin.unlocked.emplace_back(player, n); }};
        auto scene = BoardScene::Steps({
            [this](BoardScene& s) {
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                if (squareKind >= 0) {
                    // The square under the acting player becomes of that kind on the shown map.
                    s.ReadMap(0);
                    const GameWork::Param& p = GameWork::GetPlayerParam(GameWork::World().currentPlayer).p;
                    Game::LoadedBoardCells(s.GetMain())
                        .Set(static_cast<int>(p.cx), static_cast<int>(p.cy),
                             static_cast<std::uint16_t>(squareKind));
                }
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                CRandom::GetInstance()->SetState({2 * kFirstDraw, 8});
            },
            [&](BoardScene& s) {
                co = s.StartRouletteHandle(wheels, style);
                spin.roulette = co->GetRoulette();
            },
            [&](BoardScene&) { CRandom::GetInstance()->GetState(spin.randomAfter); },
        });
        if (!Enter(scene)) return spin;
        TestSupport::FrameWatchdog().RunUntil(
            [&] {
                Watch(spin);
                return scene->Finished();
            },
            budget, "the roulette");
        spin.result = Game::RouletteResult;
        co.reset();
        return spin;
    }

    static void Watch(Spin& spin) {
        if (QXFramework::Main::GetWindow(Game::Roulette::kMenuSlot)) spin.menuShown = true;
        if (!spin.roulette || !spin.sequences.empty()) return;
        const auto& roulette = spin.roulette;
        for (int id = Game::Roulette::kFirstId; id <= Game::Roulette::kLastId; ++id)
            if (auto o = std::dynamic_pointer_cast<QXFramework::S2DObject>(roulette->GetObject(id))) {
                spin.sequences[id] = o->GetSequence();
                if (id == Game::Roulette::kRingId) spin.ring0 = {o->GetX(), o->GetY()};
            }
    }

    static int Sum(const Spin& spin, int wheels) {
        int total = 0;
        for (int k = 0; k < wheels; ++k)
            total += spin.roulette->value[std::size_t(k)];
        return total;
    }
};

TEST_F(RouletteTest, AComputersRouletteStopsEveryNeedleOnItsValueAndTwoWheelsDrawAsFiveDo) {
    std::vector<Spin> spins;
    for (const int wheels : {2, 5}) {
        UseRecord(BoardRecord().Computer());
        spins.push_back(Run(wheels, 0));
        const Spin& spin = spins.back();
        ASSERT_NE(spin.roulette, nullptr);
        const auto& roulette = spin.roulette;
        EXPECT_EQ(spin.result, Sum(spin, wheels)) << wheels;
        for (int k = 0; k < wheels; ++k) {
            EXPECT_EQ(roulette->needle[std::size_t(k)].index, roulette->value[std::size_t(k)]) << k;
            EXPECT_EQ(roulette->needle[std::size_t(k)].speed, 0) << k;
        }
        // The sprites: ring, needle and seven numbers per wheel, all gone afterwards.
        EXPECT_EQ(spin.sequences.size(), std::size_t(9 * wheels)) << wheels;
        for (int id = Game::Roulette::kFirstId; id <= Game::Roulette::kLastId; ++id)
            EXPECT_EQ(roulette->GetObject(id), nullptr) << id;
        EXPECT_EQ(roulette->GetMain(), nullptr) << "the roulette left the Main";
        LeaveBoard();
    }
    EXPECT_EQ(spins[0].randomAfter.state, spins[1].randomAfter.state);
    EXPECT_EQ(spins[0].randomAfter.counter, spins[1].randomAfter.counter);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(spins[0].roulette->value[std::size_t(k)], spins[1].roulette->value[std::size_t(k)]);
}

TEST_F(RouletteTest, OneWheelStandsAtTheTopOfLayoutRow0) {
    UseRecord(BoardRecord().Computer());
    const Spin spin = Run(1, 0);
    EXPECT_EQ(spin.ring0, (std::pair<int, int>{0, 64}));
    EXPECT_EQ(spin.sequences.at(Game::Roulette::kNeedleId), 8);
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(spin.sequences.at(Game::Roulette::kNumberId + n), 1 + n) << n;
}

TEST_F(RouletteTest, CancelCountsOnlyBeforeTheDecidePress) {
    // Cancel held from the start: the roulette backs out with -1 and leaves no sprite behind.
    UseRecord(BoardRecord().Human(4));
    Hold({{4, kCancel}});
    Spin cancelled = Run(3, 0);
    EXPECT_EQ(cancelled.result, -1);
    EXPECT_EQ(cancelled.sequences.size(), std::size_t(27));
    for (int id = Game::Roulette::kFirstId; id <= Game::Roulette::kLastId; ++id)
        EXPECT_EQ(cancelled.roulette->GetObject(id), nullptr) << id;
    LeaveBoard();

    // Decide held until well after the needles spin, then cancel in every frame: the total comes.
    UseRecord(BoardRecord().Human(4));
    int frame = 0;
    GameHarness::beforeFrame = [&frame] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        words.hold = words.trigger = frame++ < 40 ? kDecide : kCancel;
    };
    const Spin stopped = Run(3, 0);
    EXPECT_GT(frame, 100) << "cancel was held while the needles slowed";
    EXPECT_EQ(stopped.result, Sum(stopped, 3));
}

TEST_F(RouletteTest, ForcedValuesHalvingAndTheGloves) {
    struct Case {
        const char* name;
        std::array<std::int32_t, 5> forced;
        int wheels;
        int squareKind;
        int worldEvent;
        bool gloves;
        bool halved;
        int total;
    };
    const std::vector<Case> cases{
        {"forced", {4, 5, 6, 0, 3}, 5, 0, 0, false, false, 18},
        {"halved on kind 16", {4, 5, 6, 0, 3}, 5, 16, 0, false, true, 1 + 2 + 3 + 0 + 3},
        {"halved in the heavy snow", {6, 6, 6, 6, 6}, 5, 0, 4, false, true, 15},
        {"the gloves keep it whole", {4, 5, 6, 0, 3}, 5, 16, 4, true, false, 18},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Computer());
        Game::ForcedRouletteValues = c.forced;
        squareKind = c.squareKind;
        GameWork::World().turn.w_event = c.worldEvent;
        if (c.gloves) Game::AddTreasure(0, Game::kSnowGlovesTreasure, 1);
        const Spin spin = Run(c.wheels, 0);
        EXPECT_EQ(spin.result, c.total) << c.name;
        // Halved, the small numbers 4, 5 and 6 read 1, 2 and 3.
        for (int n = 4; n < 7; ++n)
            EXPECT_EQ(spin.sequences.at(Game::Roulette::kNumberId + n), c.halved ? n - 2 : n + 1)
                << c.name << " " << n;
        LeaveBoard();
    }
}

TEST_F(RouletteTest, Achievement41OnlyForTheNormalLookAt25OrMore) {
    struct Case {
        std::int32_t value;
        int wheels, style;
        bool unlocked;
    };
    for (const Case& c : {Case{5, 5, 0, true}, Case{6, 5, 0, true}, Case{6, 4, 0, false},
                          Case{6, 5, 1, false}, Case{4, 5, 0, false}}) {
        UseRecord(BoardRecord().Computer().Computer().CurrentPlayer(1));
        Game::ForcedRouletteValues.fill(c.value);
        const Spin spin = Run(c.wheels, c.style);
        const std::string name =
            std::to_string(c.wheels) + " x " + std::to_string(c.value) + " style " + std::to_string(c.style);
        EXPECT_EQ(spin.result, c.wheels * c.value) << name;
        using Unlocks = std::vector<std::pair<int, std::int32_t>>;
        const Unlocks expected = c.unlocked ? Unlocks{{1, 41}} : Unlocks{};
        EXPECT_EQ(spin.unlocked, expected) << name;
        LeaveBoard();
    }
}

TEST_F(RouletteTest, TheCalledRollMenuShowsForOneWheelAndAComputerWalksToItsPlannedRoll) {
    Game::LuckyRollFlag = 1;
    for (const int planned : {0, 4, 6}) {
        UseRecord(BoardRecord().Computer());
        GameWork::Cpu::GetInstance().preferredMoveCount = planned;
        const Spin spin = Run(1, 0);
        EXPECT_TRUE(spin.menuShown) << planned;
        EXPECT_EQ(spin.result, planned);
        EXPECT_TRUE(spin.sequences.empty()) << "no wheel is shown";
        EXPECT_EQ(spin.randomAfter.counter, 8) << "nothing is drawn";
        LeaveBoard();
    }
    // Two wheels spin as ever.
    UseRecord(BoardRecord().Computer());
    const Spin two = Run(2, 0);
    EXPECT_FALSE(two.menuShown);
    EXPECT_EQ(two.result, Sum(two, 2));
    LeaveBoard();

    // A human backs out of the menu: -1.
    UseRecord(BoardRecord().Human(4));
    Hold({{4, kCancel}});
    const Spin cancelled = Run(1, 0);
    EXPECT_TRUE(cancelled.menuShown);
    EXPECT_EQ(cancelled.result, -1);
}

} // namespace RouletteTestLocal

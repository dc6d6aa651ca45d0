// The level-up of a player fighter after a won battle: the points rules alone, and the direction in
// a battle held on the board (the real battle behaviour, its windows, key waits and pads), for a
// computer player that distributes by virtual presses and a human at a scripted pad. The messages
// end at once and answer the question from a script; every CRandom draw is checked against a
// replay of the expected draws.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/LevelUpSprite.h"
#include "battle/aftermath/LevelupStats.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/load/SceneLoaders.h"
#include "battle/rules/aftermath/LevelupRules.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "game/rules/Treasures.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"
#include "support/GameLanguage.h"
#include "support/HeldBattle.h"
#include "support/InEachLanguage.h"
#include "support/NoGraphicsDevice.h"
#include "support/PngFile.h"
#include "support/TextLayoutWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LevelupTestLocal {

using Battle::LevelupValues;

CRandom::State RandomState() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s;
}

bool SameState(const CRandom::State& a, const CRandom::State& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- The rules alone ----

TEST(BattleAftermathTablesLevelup, PointsPerLevelByBonusRuleHandicapAndMiracleCubes) {
    struct Case {
        int bonus, handicap, cubes, points;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 0, 4},
                                           {1, 1, 0, 5},
                                           {2, 1, 0, 6},
                                           {7, 1, 0, 4}, // an unknown rule counts as 0
                                           {0, 0, 0, 5}, // no handicap: one point more
                                           {2, 0, 2, 9},
                                           {1, 1, 3, 8}})
        EXPECT_EQ(Battle::LevelupPointsPerLevel(c.bonus, c.handicap, c.cubes), c.points)
            << "bonus " << c.bonus << " handicap " << c.handicap << " cubes " << c.cubes;
}

TEST(BattleAftermathTablesLevelup, PointsNeverTakeTheStatsPastTheirSum) {
    EXPECT_EQ(Battle::LevelupCapPoints({999, 999, 999, 999, 994}, 9), 5);
    EXPECT_EQ(Battle::LevelupCapPoints({999, 999, 999, 999, 994}, 3), 3);
    EXPECT_EQ(Battle::LevelupCapPoints({999, 999, 999, 999, 999}, 9), 0);
    EXPECT_EQ(Battle::LevelupCapPoints({10, 20, 30, 40, 50}, 18), 18);
}

TEST(BattleAftermathTablesLevelup, RandomStatDrawsOnceAmongStatsBelowTheMaximum) {
    CRandom::GetInstance()->SetState({1, 4242});
    const CRandom::State before = RandomState();
    EXPECT_EQ(Battle::LevelupPickRandomStat({999, 999, 999, 999, 999}), -1);
    EXPECT_TRUE(SameState(before, RandomState())) << "no draw when every stat is at 999";

    for (int seed = 1; seed < 40; ++seed) {
        CRandom::GetInstance()->SetState({1, seed});
        const int open[] = {1, 4};
        const int expected = Battle::PickRandom(open, 2);
        const CRandom::State after = RandomState();
        CRandom::GetInstance()->SetState({1, seed});
        EXPECT_EQ(Battle::LevelupPickRandomStat({999, 5, 999, 999, 998}), expected);
        EXPECT_TRUE(SameState(after, RandomState())) << "exactly one draw";
    }
}

TEST(BattleAftermathTablesLevelup, ComputerAvoidsItsStrongestStatAndStatsAtTheMaximum) {
    static constexpr int kWeights[] = {0, 1, 2, 2, 3, 3, 4, 4};
    struct Case {
        LevelupValues value;
        int strongest, weakest;
    };
    // The strongest and the weakest are the last of equals.
    for (const Case& c : std::vector<Case>{{{100, 300, 300, 50, 50}, 2, 4},
                                           {{10, 50, 20, 20, 999}, 4, 0},
                                           {{500, 999, 20, 999, 30}, 3, 2},
                                           {{7, 7, 7, 7, 7}, 4, 4}}) {
        for (int seed = 1; seed < 60; ++seed) {
            CRandom::GetInstance()->SetState({1, seed});
            const int r = Battle::PickRandom(kWeights, 8);
            const CRandom::State after = RandomState();
            CRandom::GetInstance()->SetState({1, seed});
            const int pick = Battle::LevelupCpuPick(c.value);
            EXPECT_TRUE(SameState(after, RandomState())) << "exactly one draw";
            const int expected = r == c.strongest || c.value[std::size_t(r)] >= 999 ? c.weakest : r;
            EXPECT_EQ(pick, expected) << "seed " << seed << " drew " << r;
        }
    }
}

// ---- The direction in a held battle ----

constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20, kRestart = 0x80;
constexpr int kKeyboard = 4;

class BattleAftermathLevelup : public BattleAftermath {
protected:
    void TearDown() override {
        if (auto b = m_held ? m_held->Behaviour() : nullptr)
            b->RemoveFrameCallback(&Battle::LevelUpSpriteFrame);
        m_held.reset();
        BattleAftermath::TearDown();
    }

    // A battle of player 0 (human at the keyboard or a computer player, of class type) against
    // player 1, held after its introduction with player 0 acting and the level sign's sprite in
    // place.
    std::shared_ptr<Battle::BattleBehaviour> Start(bool computer, int type) {
        TestSupport::BoardRecord board;
        if (computer)
            board.Computer(1, GameWork::PlayerParam::ComType::Normal, type);
        else
            board.Human(kKeyboard, type);
        UseRecord(board.Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        m_held.emplace(std::vector<std::int32_t>{0, 1}, false);
        auto b = m_held->Start([this](const auto& s) { return Enter(s); });
        if (!b) return nullptr;
        // What the aftermath does before its sequences: the level sign's sprite is entry 5 and the
        // winner is the acting player.
        Battle::StartMojiRead();
        if (!TestSupport::FrameWatchdog().RunUntil(
                [] { return Battle::BattleBehaviour::IsReadDone(Battle::ReadId::Moji); }, 300,
                "the aftermath's sprites"))
            return nullptr;
        while (b->SpriteAnimeCount() <= std::size_t(Battle::kLevelUpSpriteEntry))
            b->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(1));
        b->SetSpriteAnime(std::size_t(Battle::kLevelUpSpriteEntry), Battle::Resources().levelSprite);
        GameWork::World().currentPlayer = 0;
        Game::UpdateCpuInputFlag(0);
        Game::SelectActingPad();
        for (int n = 0; n < Battle::kBattleSlots; ++n)
            if (const Battle::BattleSlot* s = Battle::GetSlot(n);
                s && s->param && s->kind == 1 && s->fighter == 0)
                slot = n;
        return b;
    }

    static void SetStats(const LevelupValues& v) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        p.p.b_atk = v[0];
        p.p.b_def = v[1];
        p.p.b_spd = v[2];
        p.p.b_mgc = v[3];
        p.b_phy = v[4];
    }
    static LevelupValues Stats() {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        return {p.p.b_atk, p.p.b_def, p.p.b_spd, p.p.b_mgc, p.b_phy};
    }
    static void Rules(int bonus, int handicap) {
        GameWork::PevInstance().m_LvUpBonus = GameWork::Pev::LvUpBonus(bonus);
        GameWork::PevInstance().m_handi[0] = GameWork::Pev::SW(handicap);
    }

    // Runs the level-up of levels to its end, pressing the scripted buttons on the keyboard, one
    // each time a key wait is on top of the battle's stack (released in between).
    bool RunLevelup(const std::shared_ptr<Battle::BattleBehaviour>& b, int levels, int budget = 3000) {
        bool released = true;
        GameHarness::beforeFrame = [this, b, &released] {
            Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
            words = {};
            const auto& stack = b->GetCoroutines();
            const bool waiting = !stack.Empty() && dynamic_cast<Game::CoCommandKeyWait*>(stack.Top().get());
            if (!released || !waiting || presses.empty()) {
                released = true;
                return;
            }
            words.hold = words.trigger = words.repeat = presses.front();
            presses.pop_front();
            released = false;
        };
        const bool pushed = Battle::CoBedMain::LevelupDrctn(b, slot, levels);
        const bool ended = !pushed || TestSupport::FrameWatchdog().RunUntil(
                                          [this] { return m_held->BackToHold(); }, budget, "the level-up");
        GameHarness::beforeFrame = nullptr;
        return ended;
    }

    // The texts shown, with their arguments, in order.
    std::vector<std::string> shown;
    // The answers to the yes/no questions, in order (0 yes, 1 no); yes once they run out.
    std::deque<int> answers;
    std::deque<std::uint32_t> presses;
    // The player's stats when each question was asked.
    std::vector<LevelupValues> atQuestion;
    int slot = -1;

    static std::string Line(TextID id, std::vector<std::string> args = {}) {
        std::string line = GetText(id);
        for (const auto& a : args)
            line += " [" + a + "]";
        return line;
    }

    // Made without the battle's own instant messages: the fixture's message maker answers.
    std::optional<TestSupport::HeldBattle> m_held;

private:
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_messages{
        Game::Makers::messageWait,
        [this](std::string_view text, int flags, const std::vector<QXFramework::String_Arg>& args, int) {
            std::string line(text);
            for (const auto& a : args)
                line += " [" + a.value + "]";
            shown.push_back(line);
            if (flags & 0x40) {
                atQuestion.push_back(Stats());
                Game::YesNoResult = answers.empty() ? 0 : answers.front();
                if (!answers.empty()) answers.pop_front();
            }
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        }};
};

TEST_F(BattleAftermathLevelup, ComputerRaisesByClassCompanionAndPointsWithTheExactDraws) {
    auto b = Start(true, 0);
    ASSERT_TRUE(b);
    ASSERT_GE(slot, 0);
    // Class 0: Attack and a random stat per level. Bonus rule 2, no handicap and two Miracle Cubes:
    // 6 + 1 + 2 = 9 points per level. The companion travels with the player.
    const LevelupValues start = {400, 50, 80, 90, 60};
    SetStats(start);
    Rules(2, 0);
    Game::AddTreasure(0, 13, 2);
    GameWork::GetPlayerParam(0).flg |= 0x40;
    GameWork::GetPlayerParam(0).p.lv = 7;
    GameWork::GetPlayerParam(0).p.hp = 1;

    const CRandom::State before = RandomState();
    ASSERT_TRUE(RunLevelup(b, 2));
    const CRandom::State after = RandomState();

    // The replay: the class's two random rows, the companion's stat, one computer draw per point.
    CRandom::GetInstance()->SetState(before);
    LevelupValues v = start;
    const auto drawOpen = [&v] {
        std::vector<int> open;
        for (int i = 0; i < 5; ++i)
            if (v[std::size_t(i)] < 999) open.push_back(i);
        return Battle::PickRandom(open.data(), int(open.size()));
    };
    for (int level = 0; level < 2; ++level) {
        ++v[0];
        ++v[std::size_t(drawOpen())];
    }
    const int companion = drawOpen();
    int extra = 0;
    for (int k = 0; k < 2 && v[std::size_t(companion)] < 999; ++k, ++extra)
        ++v[std::size_t(companion)];
    static constexpr int kWeights[] = {0, 1, 2, 2, 3, 3, 4, 4};
    for (int point = 0; point < 18; ++point) {
        int hi = 0, lo = 0;
        for (int i = 0; i < 5; ++i) {
            if (v[std::size_t(i)] >= v[std::size_t(hi)]) hi = i;
            if (v[std::size_t(i)] <= v[std::size_t(lo)]) lo = i;
        }
        const int r = Battle::PickRandom(kWeights, 8);
        ++v[std::size_t(r == hi || v[std::size_t(r)] >= 999 ? lo : r)];
    }
    EXPECT_TRUE(SameState(after, RandomState())) << "the draws are those of the replay, no more";
    CRandom::GetInstance()->SetState(after);

    EXPECT_EQ(Stats(), v);
    const GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    EXPECT_EQ(p.hp, p.max_hp);
    const std::string name = p.name;
    const std::vector<std::string> expected = {
        Line(473, {name, "2", "7"}),
        Line(462),
        Line(456,
             {name, GetText(Battle::LevelupStatNameTable[std::size_t(companion)]), std::to_string(extra)}),
        Line(470),
        Line(471),
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(BattleAftermathLevelup, HumanAddsTakesBackRestartsRefusesAndConfirmsAtThePad) {
    auto b = Start(false, 3);
    ASSERT_TRUE(b);
    ASSERT_GE(slot, 0);
    // Class 3 raises Speed twice per level: the first raise takes it to 999 and the other three are
    // skipped. Bonus rule 0 with the handicap: 4 points per level, 8 for two.
    SetStats({200, 100, 998, 150, 300});
    Rules(0, 1);
    answers = {1, 0};
    // clang-format off
    presses = {
        kDecide, kDecide, kCancel, // Attack +2, then one back: 201
        kRestart,                  // all back: cursor on Attack, 8 points
        kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, kDecide, // Attack +8: "No"
        kDown, kCancel,            // Defense is at its start value: no point back
        kDecide, kDecide, kDecide, // Defense +3
        kDown, kDecide, kCancel,   // Speed at 999 takes no point and keeps its automatic raise
        kDown, kDecide, kDecide, kDecide, kDecide, kDecide, // Magic +5: "Yes"
    };
    // clang-format on
    const CRandom::State before = RandomState();
    ASSERT_TRUE(RunLevelup(b, 2));

    EXPECT_TRUE(presses.empty()) << presses.size() << " presses were not taken";
    EXPECT_EQ(Stats(), (LevelupValues{200, 103, 999, 155, 300}));
    EXPECT_TRUE(SameState(before, RandomState())) << "a human's level-up of class 3 draws nothing";
    // Nothing of the distribution is written before it is confirmed.
    const std::vector<LevelupValues> asked = {{200, 100, 999, 150, 300}, {200, 100, 999, 150, 300}};
    EXPECT_EQ(atQuestion, asked);
    const std::string name = GameWork::GetPlayerParam(0).p.name;
    const std::vector<std::string> expected = {
        Line(473, {name, "2", std::to_string(GameWork::GetPlayerParam(0).p.lv)}),
        Line(470),
        Line(471),
        Line(470),
        Line(471),
    };
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(QXFramework::Main::GetWindow(Battle::kLevelupStatusWindow))
        << "the status window is released";
    EXPECT_FALSE(QXFramework::Main::GetWindow(Battle::kLevelupPointsWindow))
        << "the points window is released";
}

TEST_F(BattleAftermathLevelup, StatsAtTheCapGetOnlyWhatFitsAndNoDrawWithoutAStatToRaise) {
    struct Case {
        const char* what;
        int type;
        LevelupValues start;
        bool companion;
        int computerDraws;
        LevelupValues end;
        bool distributes;
    };
    // Class 1 raises Attack and Speed, class 7 two random stats; the companion raises a random one.
    for (const Case& c : std::vector<Case>{
             {"every stat at 999", 7, {999, 999, 999, 999, 999}, true, 0, {999, 999, 999, 999, 999}, false},
             {"a sum of 4990 takes 5 of its 7 points",
              1,
              {999, 999, 999, 999, 994},
              false,
              5,
              {999, 999, 999, 999, 999},
              true},
         }) {
        SCOPED_TRACE(c.what);
        auto b = Start(true, c.type);
        ASSERT_TRUE(b);
        SetStats(c.start);
        Rules(2, 0);
        if (c.companion) GameWork::GetPlayerParam(0).flg |= 0x40;
        const CRandom::State before = RandomState();
        ASSERT_TRUE(RunLevelup(b, 1));
        const CRandom::State after = RandomState();
        CRandom::GetInstance()->SetState(before);
        static constexpr int kWeights[] = {0, 1, 2, 2, 3, 3, 4, 4};
        for (int k = 0; k < c.computerDraws; ++k)
            Battle::PickRandom(kWeights, 8);
        EXPECT_TRUE(SameState(after, RandomState()));
        CRandom::GetInstance()->SetState(after);
        EXPECT_EQ(Stats(), c.end);
        const bool asked = std::find(shown.begin(), shown.end(), Line(470)) != shown.end();
        EXPECT_EQ(asked, c.distributes);
        shown.clear();
        m_held.reset();
        LeaveBoard();
    }
}

TEST_F(BattleAftermathLevelup, NoLevelsShowNothing) {
    auto b = Start(true, 0);
    ASSERT_TRUE(b);
    const CRandom::State before = RandomState();
    EXPECT_FALSE(Battle::CoBedMain::LevelupDrctn(b, slot, 0));
    EXPECT_TRUE(m_held->BackToHold());
    EXPECT_TRUE(SameState(before, RandomState()));
    EXPECT_FALSE(b->GetObject(Battle::kLevelUpSpriteId));
}

TEST_F(BattleAftermathLevelup, ComputerLevelUpEndsWithNoGraphicsDevice) {
    auto b = Start(true, 5);
    ASSERT_TRUE(b);
    SetStats({100, 100, 100, 100, 100});
    Rules(0, 1);
    std::optional<TestSupport::NoGraphicsDevice> none;
    none.emplace();
    const bool ended = RunLevelup(b, 1);
    none.reset();
    ASSERT_TRUE(ended);
    // Class 5: Defense and Stamina, then 4 points by the computer.
    const LevelupValues v = Stats();
    EXPECT_EQ(v[0] + v[1] + v[2] + v[3] + v[4], 500 + 2 + 4);
    EXPECT_GE(v[1], 101);
    EXPECT_GE(v[4], 101);
}

TEST_F(BattleAftermathLevelup, LevelSignRisesFadesAndGoesWithItsCallback) {
    auto b = Start(true, 0);
    ASSERT_TRUE(b);
    ASSERT_TRUE(Battle::Resources().levelSprite) << "the data kit has the level sign";
    Battle::ShowLevelUpSprite(b);
    auto sign = std::dynamic_pointer_cast<QXFramework::S2DObject>(b->GetObject(Battle::kLevelUpSpriteId));
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->GetSequence(), Battle::kLevelUpSpriteSequence);
    const auto& callbacks = b->FrameCallbacks();
    EXPECT_EQ(std::count(callbacks.begin(), callbacks.end(), &Battle::LevelUpSpriteFrame), 1);
    Battle::ShowLevelUpSprite(b);
    EXPECT_EQ(std::count(callbacks.begin(), callbacks.end(), &Battle::LevelUpSpriteFrame), 1)
        << "registered once";

    // It rises once it has turned into its loop, and fades until it goes.
    std::vector<int> heights;
    std::vector<std::uint32_t> alphas;
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] {
            auto now =
                std::dynamic_pointer_cast<QXFramework::S2DObject>(b->GetObject(Battle::kLevelUpSpriteId));
            if (!now) return true;
            heights.push_back(now->GetY());
            alphas.push_back(now->GetColor() >> 24);
            return false;
        },
        200, "the level sign to go"));
    const auto& after = b->FrameCallbacks();
    EXPECT_EQ(std::count(after.begin(), after.end(), &Battle::LevelUpSpriteFrame), 0)
        << "the callback went with it";
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.front(), 0);
    EXPECT_LT(heights.back(), 0) << "it rose";
    EXPECT_LE(alphas.back(), 12u + 12u) << "it faded out";
    EXPECT_TRUE(std::is_sorted(heights.rbegin(), heights.rend()));
}

// The level-up on the real renderer, in English and in Japanese (whose data shows the English texts of
// the level-up in place of its own): while the person reads the distribution, its texts stand inside
// their windows and nothing lies over them; the frame is written to build/battle-frames/.
class BattleAftermathLevelupOnScreen : public BattleAftermathLevelup,
                                       public ::testing::WithParamInterface<int> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    TestSupport::GameLanguage language{GetParam()};
};

TEST_P(BattleAftermathLevelupOnScreen, TheDistributionHoldsItsTexts) {
    auto b = Start(false, 3);
    ASSERT_TRUE(b);
    ASSERT_GE(slot, 0);
    SetStats({200, 100, 300, 150, 300});
    Rules(0, 1);
    // The introduction's status windows go, as the exchange that follows it closes them.
    QXFramework::Main::ClearWindow(1);
    QXFramework::Main::ClearWindow(2);
    // The person reads the first key wait for 30 frames, then gives the three levels' twelve points (two
    // digits to show) to Attack and confirms.
    std::shared_ptr<QXFramework::Behaviour::Co> first;
    int looked = 0, presses = 12;
    bool released = true;
    std::vector<std::uint8_t> picture;
    Kernel::Graphics::Size size{};
    TestSupport::TextLayoutWatch layout;
    layout.overlapsWhen = [&] { return first && looked >= 10 && looked <= 30; };
    GameHarness::beforeFrame = [&] {
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words = {};
        const auto& stack = b->GetCoroutines();
        const auto top =
            stack.Empty() ? nullptr : std::dynamic_pointer_cast<Game::CoCommandKeyWait>(stack.Top());
        if (!top) return;
        if (!first) first = top;
        if (looked <= 30 && ++looked == 25) Kernel::Graphics::CaptureNextPresent(&picture, &size);
        if (looked <= 30) return;
        if (!released || presses == 0) {
            released = true;
            return;
        }
        words.hold = words.trigger = words.repeat = kDecide;
        --presses;
        released = false;
    };
    ASSERT_TRUE(Battle::CoBedMain::LevelupDrctn(b, slot, 3));
    EXPECT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([this] { return m_held->BackToHold(); }, 3000, "the level-up"));
    GameHarness::beforeFrame = nullptr;
    Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(Stats()[0], 212) << "the points went to Attack";
    EXPECT_EQ(layout.Faults(), "");
    ASSERT_FALSE(picture.empty());
    const std::filesystem::path folder = std::filesystem::path(MASU_BUILD_DIR) / "battle-frames";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(TestSupport::WritePng(
        folder / (std::string("level-up-") + TestSupport::LanguageName({GetParam(), 0}) + ".png"), picture,
        size.width, size.height));
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleAftermathLevelupOnScreen,
                         ::testing::Values(TestSupport::kEnglishGame, TestSupport::kJapaneseGame,
                                           TestSupport::kTraditionalChineseGame),
                         TestSupport::LanguageName);

} // namespace LevelupTestLocal

// The stat-raising ability scenes and the absorbing defence magics, played by the effect player's
// control records in a battle held on the board (the real battle behaviour, its camera, models and
// coroutine stack), stepped by the running game's frames.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"
#include "battle/magic/InstantMessages.h"

#include "battle/effects/Recover.h"
#include "battle/effects/Tame.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/BT_STAT.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/graphics/Graphics.h"
#include "support/NoGraphicsDevice.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TameAndRecoverTestLocal {

using Battle::BtMagic;
using Battle::MGC_CNTRL;
using Battle::Recover;
using Battle::Tame;

// A battle between players 0 and 1, held once its introduction has run, with the effect player's
// update among its per-frame callbacks as an action has it.
class HeldBattle : public BoardModeTest {
protected:
    // Declared first: the fixture's own maker scopes come after it and win.
    TestSupport::HeldEffectBattle m_battle;

    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        Hold({{4, 0x10}});
    }
    void TearDown() override {
        if (auto b = m_battle.Behaviour()) BtMagic::Instance().ResetEffects(b);
        BoardModeTest::TearDown();
    }

    std::shared_ptr<Battle::BattleBehaviour> StartHeld() {
        auto b = m_battle.Start([this](const auto& s) { return Enter(s); });
        if (b) b->AddFrameCallback(&BtMagic::UpdateAll);
        return b;
    }

    // Frames until the record's state is -1 (at most limit); the frames the hit phase was found
    // at 4 are collected (and the phase put back to 0, as the direction does when it answers).
    int RunToEnd(MGC_CNTRL* control, int limit) {
        int frames = 0;
        while (control->state != -1 && frames < limit) {
            GameHarness::Frame();
            ++frames;
            if (Battle::Direction.hitPhase == 4) {
                impacts.push_back(frames);
                Battle::Direction.hitPhase = 0;
            }
        }
        return frames;
    }

    // Ends the record as the player does once its scene is over, then runs the frames the
    // coroutines it pushed need.
    void Finish(const std::shared_ptr<Battle::BattleBehaviour>& b, MGC_CNTRL* control) {
        const std::size_t depth = b->GetCoroutines().Size();
        control->active = 0;
        control->script(b, control);
        for (int i = 0; i < 30 && b->GetCoroutines().Size() > depth; ++i)
            GameHarness::Frame();
        EXPECT_EQ(b->GetCoroutines().Size(), depth) << "the closing coroutines have ended";
    }

    static CRandom::State RandomState() {
        CRandom::State s{};
        CRandom::GetInstance()->GetState(s);
        return s;
    }

    std::vector<int> impacts;
    std::vector<std::string> shown;

private:
    TestSupport::InstantMessages m_messages{shown};
};

class BattleMagicTame : public HeldBattle {
protected:
    MGC_CNTRL* StartRow(const std::shared_ptr<Battle::BattleBehaviour>& b, int row) {
        // The camera starts from the command view, so that the turn to the fighter takes its time.
        Battle::ApplyStandardCamera();
        GameHarness::Frame();
        Tame::LoadResource(0);
        return BtMagic::Instance().StartControl(b, 1, 0, 0, row, &Tame::InitStatUp, &Tame::UpdateStatUp,
                                                &Tame::ScriptStatUp);
    }
    static std::string Line(int text) {
        return std::string(GetText(text)) + " [" + Battle::GetSlot(0)->param->name + "]";
    }
};

// Each stat row: the opponent leaves the view, the scene waits for the camera's two-second turn,
// ends with the impact (hit code 4) once, and after the scene the closing coroutine shows the
// row's message and raises the stat, never above 7.
TEST_F(BattleMagicTame, EachStatRowEndsAfterTheCameraTurnAndItsCoroutineRaisesTheStatUpToSeven) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    struct Row {
        int ability;
        int GameWork::BT_STAT::*field;
        int message;
    };
    const Row rows[] = {{1, &GameWork::BT_STAT::accum, 491},
                        {3, &GameWork::BT_STAT::concent, 514},
                        {10, &GameWork::BT_STAT::stood, 499},
                        {11, &GameWork::BT_STAT::footwork, 534}};
    GameWork::BT_STAT& stat = Battle::GetSlot(0)->param->bt_stat;
    const auto opponent = Battle::SlotModelObject(1);
    ASSERT_TRUE(opponent);
    for (const Row& row : rows) {
        for (const int before : {2, 7}) {
            SCOPED_TRACE(testing::Message() << "ability " << row.ability << " from " << before);
            stat.*row.field = before;
            shown.clear();
            impacts.clear();
            const CRandom::State random = RandomState();
            MGC_CNTRL* control = StartRow(b, row.ability);
            EXPECT_GT(opponent->hideCounter, 0) << "the opponent is out of view during the scene";
            const int frames = RunToEnd(control, 400);
            EXPECT_GE(frames, 120) << "the scene waits for the camera's turn";
            EXPECT_LT(frames, 130);
            EXPECT_EQ(impacts, std::vector<int>{frames}) << "one impact, in the frame the scene ends";
            // Still -1 and nothing more while the player has not ended the record.
            GameHarness::Frame();
            EXPECT_EQ(control->state, -1);
            EXPECT_EQ(Battle::Direction.hitPhase, 0);
            EXPECT_EQ(stat.*row.field, before) << "nothing is given before the scene's end";
            Finish(b, control);
            EXPECT_EQ(Tame::GetInstancePointer(), nullptr) << "the Script released the instance";
            EXPECT_EQ(opponent->hideCounter, 0);
            EXPECT_EQ(stat.*row.field, before == 7 ? 7 : before + 1);
            EXPECT_EQ(shown, std::vector<std::string>{Line(row.message)});
            const CRandom::State after = RandomState();
            EXPECT_EQ(std::make_pair(after.state, after.counter),
                      std::make_pair(random.state, random.counter))
                << "the scene and the raise draw nothing from the game's generator";
        }
    }
}

// Solidify draws one number for a fresh hardness of 2, 3 or 4, whatever the fighter had.
TEST_F(BattleMagicTame, SolidifyGivesAFreshHardnessWithOneDraw) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    GameWork::BT_STAT& stat = Battle::GetSlot(0)->param->bt_stat;
    std::vector<int> seen;
    for (const std::int32_t seed : {3, 4, 5, 6, 7, 8}) {
        stat.hard = 4;
        shown.clear();
        CRandom::GetInstance()->SetState({seed * 7919, seed});
        MGC_CNTRL* control = StartRow(b, 6);
        RunToEnd(control, 400);
        ASSERT_EQ(control->state, -1);
        const CRandom::State before = RandomState();
        CRandom replay(0);
        replay.SetState(before);
        const std::uint32_t drawn = replay.Next(2147483647u);
        Finish(b, control);
        EXPECT_EQ(stat.hard, 2 + int((drawn & 511) % 3));
        seen.push_back(stat.hard);
        CRandom::State expected{}, after = RandomState();
        replay.GetState(expected);
        EXPECT_EQ(std::make_pair(after.state, after.counter),
                  std::make_pair(expected.state, expected.counter))
            << "exactly one draw";
        EXPECT_EQ(shown, std::vector<std::string>{Line(507)});
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), 4), std::ptrdiff_t(seen.size()))
        << "the old value is not kept";
}

// Row 16 plays the whole scene in row 0's colour and gives nothing.
TEST_F(BattleMagicTame, RowSixteenPlaysTheSceneAndSetsNothing) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    EXPECT_EQ(Tame::GetInstance().ColourOf(16).animation, Tame::GetInstance().ColourOf(0).animation);
    EXPECT_EQ(Tame::GetInstance().ColourOf(16).g, 208);
    Tame::Release();
    const GameWork::BT_STAT stat = Battle::GetSlot(0)->param->bt_stat;
    shown.clear();
    MGC_CNTRL* control = StartRow(b, 16);
    const int frames = RunToEnd(control, 400);
    EXPECT_EQ(control->state, -1);
    EXPECT_EQ(impacts, std::vector<int>{frames});
    Finish(b, control);
    EXPECT_TRUE(shown.empty());
    const GameWork::BT_STAT& now = Battle::GetSlot(0)->param->bt_stat;
    EXPECT_EQ(now.accum, stat.accum);
    EXPECT_EQ(now.concent, stat.concent);
    EXPECT_EQ(now.stood, stat.stood);
    EXPECT_EQ(now.footwork, stat.footwork);
    EXPECT_EQ(now.hard, stat.hard);
}

// The loader entries: the stat rows load nothing; Caltrops and Sing read their model files on the
// loader thread and the game thread builds them.
TEST_F(BattleMagicTame, TheLoaderEntriesReadTheirModelsForTheGameThreadToBuild) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    Tame::LoadResource(0);
    EXPECT_TRUE(Tame::GetInstance().readModels.empty());
    EXPECT_TRUE(Tame::GetInstance().models.empty());
    struct Entry {
        void (*load)(int);
        const char* path;
    };
    for (const Entry& e : {Entry{&Tame::LoadResourceCaltrops, "/Battle/Ability/MAKI_00.mdl"},
                           Entry{&Tame::LoadResourceSing, "/Battle/Ability/SP26_00.mdl"}}) {
        SCOPED_TRACE(e.path);
        e.load(0);
        ASSERT_EQ(Tame::GetInstance().readModels.size(), 1u);
        EXPECT_EQ(Tame::GetInstance().readModels[0].file.path, e.path);
        EXPECT_TRUE(Tame::GetInstance().readModels[0].file) << "the generated data holds the file";
        EXPECT_TRUE(Tame::GetInstance().models.empty()) << "nothing is built on the loader thread";
        Tame::InstallResources(b);
        EXPECT_EQ(Tame::GetInstance().models.size(), 1u);
        EXPECT_TRUE(Tame::GetInstance().readModels.empty());
    }
    Tame::Release();
}

class BattleMagicRecover : public HeldBattle {
protected:
    MGC_CNTRL* StartRow(const std::shared_ptr<Battle::BattleBehaviour>& b, int side, int row) {
        Recover::LoadResource();
        return BtMagic::Instance().StartControl(b, 3, side, 50, row, &Recover::Init, &Recover::Update,
                                                &Recover::Script);
    }
};

// Every row in control record 3: the orb rises until it is the defender's height and 100 above
// it, spirals in for 20 frames and bursts (hit code 4, once) into the row's number of sparks,
// three draws of the game's generator each; the scene ends when the last spark has landed.
TEST_F(BattleMagicRecover, EachRowRisesBurstsWithItsDrawsAndEndsWhenTheSparksHaveLanded) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    struct Row {
        int row, colour, burst;
    };
    const Row rows[] = {{4, 1, 10}, {5, 1, 15}, {6, 0, 10}, {7, 0, 15}, {8, 0, 20}, {9, 2, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << row.row);
        const int side = row.row % 2;
        const int height = Battle::GetSlotModelHeight(side);
        impacts.clear();
        const CRandom::State before = RandomState();
        MGC_CNTRL* control = StartRow(b, side, row.row);
        EXPECT_EQ(Recover::GetInstance().ColourIndexOf(row.row), row.colour);
        EXPECT_EQ(Recover::GetInstance().BurstSizeOf(row.row), row.burst);
        EXPECT_EQ(&BtMagic::Instance().Controls()[3], control);
        int rise = 0, spiral = 0;
        while (control->state == 0 && rise < 1000) {
            GameHarness::Frame();
            ++rise;
        }
        while (control->state == 1 && spiral < 100) {
            GameHarness::Frame();
            ++spiral;
            if (Battle::Direction.hitPhase == 4) {
                impacts.push_back(spiral);
                Battle::Direction.hitPhase = 0;
            }
        }
        const int step = height / 90;
        EXPECT_EQ(rise, (height + 100) / step + 1) << "height " << height;
        EXPECT_EQ(spiral, 20);
        EXPECT_EQ(impacts, std::vector<int>{20}) << "the burst is the impact";
        CRandom replay(0);
        replay.SetState(before);
        for (int i = 0; i < 3 * row.burst; ++i)
            replay.Step();
        CRandom::State expected{}, after = RandomState();
        replay.GetState(expected);
        EXPECT_EQ(std::make_pair(after.state, after.counter),
                  std::make_pair(expected.state, expected.counter))
            << "three draws a spark of the burst, no others";
        const int landing = RunToEnd(control, 300);
        EXPECT_EQ(control->state, -1);
        EXPECT_LT(landing, 300);
        EXPECT_TRUE(impacts.size() == 1u) << "no second impact";
        EXPECT_EQ(Recover::GetInstance().ActiveParticles(), 0);
        control->active = 0;
        control->script(b, control);
        EXPECT_EQ(Recover::GetInstancePointer(), nullptr);
        if (auto model = Battle::SlotModelObject(side)) {
            EXPECT_EQ(model->GetAttr() & QXFramework::S3DObject::kBattleLights, 0u)
                << "the defender is lit normally";
        }
    }
}

// A burst larger than the free records loses sparks silently; the draws are made all the same and
// the scene still ends once the live sparks have landed.
TEST_F(BattleMagicRecover, AFullSparkPoolDropsSparksButKeepsTheDrawsAndEnds) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    MGC_CNTRL* control = StartRow(b, 1, 8);
    Recover& recover = Recover::GetInstance();
    const CRandom::State before = RandomState();
    Recover::SpawnBurst(b, {0, -300, 0, 1}, 80, 0);
    CRandom replay(0);
    replay.SetState(before);
    for (int i = 0; i < 3 * 80; ++i)
        replay.Step();
    CRandom::State expected{}, after = RandomState();
    replay.GetState(expected);
    EXPECT_EQ(std::make_pair(after.state, after.counter), std::make_pair(expected.state, expected.counter));
    EXPECT_LE(recover.ActiveParticles(), Recover::kParticles);
    // Whatever could be made lands; the scene then ends.
    RunToEnd(control, 1500);
    EXPECT_EQ(control->state, -1);
    EXPECT_EQ(recover.ActiveParticles(), 0);
    control->active = 0;
    control->script(b, control);
}

// The player's finish step may end the scene early: its Script takes the orb, its light and the
// sparks down.
TEST_F(BattleMagicRecover, AScriptBeforeTheEndLeavesNothingBehind) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    const std::size_t lights = Battle::SfWorks().size();
    const std::size_t objects = b->GetMain()->GetObjects3D().size();
    MGC_CNTRL* control = StartRow(b, 0, 9);
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame();
    EXPECT_EQ(control->state, 0);
    control->active = 0;
    control->script(b, control);
    GameHarness::Frame();
    EXPECT_EQ(Battle::SfWorks().size(), lights);
    EXPECT_EQ(b->GetMain()->GetObjects3D().size(), objects);
    EXPECT_EQ(Recover::GetInstancePointer(), nullptr);
}

// With no graphics device and a draw layer that draws nothing the scenes run frame for frame as
// with a device: the sparks land, the draws are the same, and the stat is raised.
TEST_F(BattleMagicRecover, TheScenesRunTheSameWithNoGraphicsDevice) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    struct Run {
        int frames = 0;
        std::vector<int> impacts;
        int draws = 0;
        int accum = 0;
    };
    // Both runs start from one generator state: the sparks' speeds, and so their landing, follow it.
    const CRandom::State start = RandomState();
    const auto play = [&](bool device) {
        CRandom::GetInstance()->SetState(start);
        Run run;
        std::optional<TestSupport::NoGraphicsDevice> none;
        if (!device) none.emplace();
        EXPECT_EQ(Kernel::Graphics::GetObject() != nullptr, device);
        impacts.clear();
        const CRandom::State before = RandomState();
        MGC_CNTRL* control = StartRow(b, 1, 7);
        run.frames = RunToEnd(control, 1000);
        run.impacts = impacts;
        run.draws = RandomState().counter - before.counter;
        control->active = 0;
        control->script(b, control);
        Battle::GetSlot(0)->param->bt_stat.accum = 0;
        Tame::LoadResource(0);
        control = BtMagic::Instance().StartControl(b, 1, 0, 0, 1, &Tame::InitStatUp, &Tame::UpdateStatUp,
                                                   &Tame::ScriptStatUp);
        RunToEnd(control, 400);
        Finish(b, control);
        run.accum = Battle::GetSlot(0)->param->bt_stat.accum;
        return run;
    };
    const Run drawn = play(true);
    const Run blind = play(false);
    EXPECT_LT(drawn.frames, 1000);
    EXPECT_EQ(blind.frames, drawn.frames);
    EXPECT_EQ(blind.impacts, drawn.impacts);
    EXPECT_EQ(blind.draws, drawn.draws);
    EXPECT_EQ(drawn.accum, 1);
    EXPECT_EQ(blind.accum, 1);
}

// A real battle with set commands: player 0 (class 0, whose ability is Power Bide) uses its special
// skill against a monster, then the monster attacks. When the skill succeeds the scene plays and,
// after it, the closing coroutine shows the raise of AT naming the player (and only it gives it).
class BattleMagicTameBattle : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        GameWork::GetPlayerParam(0).p.type = 0;
        GameWork::GetPlayerParam(0).p.name = "Bider";
        const int at[2] = {5, 5};
        GameWork::EnemyParam& e = GameWork::World().enemies[0].m_param;
        GameWork::EnemyParam::InitFromMonster(12, &e, 0, at);
        e.p.hp = e.p.max_hp = 999;
        e.p.atk = e.p.b_atk = 1;
        Hold({{4, 0x10}});
    }

    void Fight() {
        auto scene = TestSupport::BoardScene::Steps({[](TestSupport::BoardScene& s) {
            const std::int32_t fighters[] = {0, 4};
            Battle::BtStartBattle(s, 2, fighters);
        }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4000, "the battle");
    }

    std::vector<std::string> shown;
    int selections = 0;

private:
    using Commands = std::array<std::int32_t, 2>;
    static constexpr std::int32_t kSkill = 3, kAttack = 2, kDefend = 2;
    using BattleMaker =
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    Game::Maker<int()>::Scope m_first{Battle::Makers::firstMove, [] { return 0; }};
    Game::Maker<std::uint8_t()>::Scope m_fight{Battle::Makers::skipFight, [] { return std::uint8_t(0); }};
    Game::Maker<std::optional<Commands>(int)>::Scope m_commands{
        Battle::Makers::commands, [this](int) -> std::optional<Commands> {
            return ++selections == 1 ? Commands{kSkill, kDefend} : Commands{kAttack, kDefend};
        }};
    TestSupport::InstantMessages m_messages{shown};
};

TEST_F(BattleMagicTameBattle, PowerBideRaisesAttackThroughItsClosingCoroutine) {
    // The skill succeeds 95 times in 100: one of three seeds shows the scene.
    bool raised = false;
    for (const std::int32_t seed : {101, 202, 303}) {
        SCOPED_TRACE(seed);
        SetUp();
        CRandom::GetInstance()->SetState({seed, 17});
        shown.clear();
        selections = 0;
        Fight();
        const std::string line = std::string(GetText(491)) + " [Bider]";
        const auto raises = std::count(shown.begin(), shown.end(), line);
        EXPECT_LE(raises, 1);
        if (raises == 1) {
            raised = true;
            break;
        }
        LeaveBoard();
    }
    EXPECT_TRUE(raised);
}

} // namespace TameAndRecoverTestLocal

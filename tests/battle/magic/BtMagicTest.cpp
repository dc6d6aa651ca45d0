// The battle's effect player in a battle held on the board: the steps of an effect start their
// programs in the control records as the battle's direction asks for them, the waits of the
// direction, the end of all programs, the pool of effect pieces and its per-frame pass, and the
// effect loader that the waiting steps wait for.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectTables.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleMakers.h"
#include "battle/flow/BattleScene.h"
#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectLoader.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/UnionMagicTable.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DirectionState.h"
#include "battle/state/SlotModels.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"
#include "support/FrameWatchdog.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace BtMagicTestLocal {

using Battle::BtMagic;
using Battle::MGC_CNTRL;
using Ptr = std::shared_ptr<QXFramework::Behaviour>;

// Scripts and steps that only count their calls.
int g_scriptCalls = 0;
void CountingScript(Ptr, MGC_CNTRL* control) {
    ++g_scriptCalls;
    control->active = 0;
}
int g_stepCalls = 0;
void CountingStep(Ptr, BtMagic::EffectSlot*) { ++g_stepCalls; }
// Adds one counting piece in its first call.
bool g_spawned = false;
void SpawningStep(Ptr, BtMagic::EffectSlot*) {
    if (g_spawned) return;
    g_spawned = true;
    BtMagic::Instance().AddEffect(Battle::kEffectPlain, nullptr, &CountingStep);
}
int g_passes = 0;
int g_firstMagicPass = -1;
void CountPasses(Ptr) {
    ++g_passes;
    if (g_firstMagicPass < 0 && BtMagic::Instance().Controls()[1].active) g_firstMagicPass = g_passes;
}

bool Shown(int slot) {
    const auto model = Battle::SlotModelObject(slot);
    return model && (model->GetAttr() & QXFramework::S3DObject::kVisible) != 0;
}

// A battle between players 0 and 1, held once its introduction has run: the test plays the effect
// steps on its behaviour as the direction does.
class BattleMagicPlayer : public BoardModeTest {
protected:
    // Declared first: the fixture's own maker scopes come after it and win.
    TestSupport::HeldEffectBattle m_battle;

    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p) {
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
            GameWork::GetPlayerParam(p).p.m_atk = 2;
            GameWork::GetPlayerParam(p).p.m_def = 6;
        }
        Hold({{4, 0x10}});
        g_scriptCalls = g_stepCalls = 0;
        g_spawned = false;
        g_passes = 0;
        g_firstMagicPass = -1;
        speed = ::SpeedSetting;
    }
    void TearDown() override {
        if (auto b = m_battle.Behaviour()) Battle::ResetActionEffects(b);
        Battle::State().effectCode = 0;
        ::SpeedSetting = speed;
        BoardModeTest::TearDown();
    }

    std::shared_ptr<Battle::BattleBehaviour> StartHeld() {
        auto b = m_battle.Start([this](const auto& s) { return Enter(s); });
        if (b) Battle::ResetActionEffects(b);
        return b;
    }

    // Runs frames until the coroutines started over the m_battle.Holder() have ended; false when they do not
    // within the bound. Frames in which the effect loader thread works do not count (up to half a
    // minute of them): the thread's speed is the machine's.
    bool RunSteps(const Ptr& b, int bound = 600) {
        int loading = 0;
        for (int i = 0; i < bound; ++i) {
            if (b->GetCoroutines().Top() == m_battle.Holder()) return true;
            if (BtMagic::Instance().LoaderRunning() && loading < 30000) {
                ++loading;
                --i;
            }
            GameHarness::Frame();
            TestSupport::WaitForWorkers();
        }
        return b->GetCoroutines().Top() == m_battle.Holder();
    }
    bool StepRunning(const Ptr& b) { return b->GetCoroutines().Top() != m_battle.Holder(); }

    std::int32_t speed = 0;

private:
    Game::Maker<void(int, int, int)>::Scope m_voices{Battle::Makers::slotVoice, [](int, int, int) {}};
};

// What a step leaves in its control record.
struct StepCase {
    const char* name;
    int kind;
    int record;
    MGC_CNTRL::Function update;
    MGC_CNTRL::Function script;
    int index;                 // -2: not checked
    bool finishesCharge;       // record 0's Script is called first
    std::int32_t speed;        // the speed setting after the step; 0: not checked
};

TEST_F(BattleMagicPlayer, EachStepStartsItsProgramInItsControlRecord) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    const Battle::EffectEntry& meteora = Battle::MagicEffectTable[2];
    const Battle::EffectEntry& absorb = Battle::DefenceEffectTable[6].entry;
    const Battle::EffectEntry& special = Battle::ExtraEffectTable[1];
    const Battle::AbilityEntry& ability = Battle::AbilityEffectTable[2];
    const StepCase cases[] = {
        {"charge", Battle::MC_CHARGE, 0, &BtMagic::ChargeUpdate, &BtMagic::ChargeEnd, 2, false,
         Battle::kEffectSpeed},
        {"barrier", Battle::MC_BARRIER, 2, &BtMagic::BarrierUpdate, &BtMagic::BarrierEnd, 0,
         false, 0},
        {"magic", Battle::MC_MAGIC, 1, meteora.update, meteora.script, 2, true, 0},
        {"magic at once", Battle::MC_MAGIC_AT_ONCE, 1, meteora.update, meteora.script, 2, false, 0},
        {"defence magic", Battle::MC_DEFENCE_MAGIC, 3, absorb.update, absorb.script, 6, false, 0},
        {"union charge", Battle::MC_UNION_CHARGE, 0, &BtMagic::UnionChargeUpdate,
         &BtMagic::MC_UnionMgcPrprtn, Battle::UnionMagicTable[2], false, Battle::kEffectSpeed},
        {"union magic", Battle::MC_UNION_MAGIC, 1, meteora.update, meteora.script, 2, true, 0},
        {"no effect", Battle::MC_NO_EFFECT, 1, &BtMagic::NoEffectUpdate, nullptr, 0, true,
         Battle::kBattleSpeed},
        {"wind-up", Battle::MC_SPECIAL_WINDUP, 0, &BtMagic::SpecialUpdate, &BtMagic::SpecialScript, -2, false, 0},
        {"ability", Battle::MC_ABILITY, 1, ability.update, ability.script, 2, false, 0},
        {"special miss", Battle::MC_SPECIAL_MISS, 1, &BtMagic::SpecialMissUpdate, nullptr,
         0, true, 0},
        {"weapon special", Battle::MC_WEAPON_SPECIAL, 1, special.update, special.script, 1, false,
         Battle::kEffectSpeed},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Battle::ResetActionEffects(b);
        Battle::State().effectCode = 4;
        ::SpeedSetting = 0x101;
        // What the steps before this one left: record 0 holds the caster's charge or wind-up with
        // its magic or ability number, record 2 the barrier.
        MGC_CNTRL* charge = BtMagic::Instance().StartControl(b, 0, 0, 30, 2, nullptr, nullptr, &CountingScript);
        ASSERT_TRUE(charge);
        if (c.kind == Battle::MC_DEFENCE_MAGIC)
            BtMagic::Instance().StartControl(b, 2, 1, 0, 0, nullptr, nullptr, &CountingScript);
        g_scriptCalls = 0;
        const int slot = c.kind == Battle::MC_DEFENCE_MAGIC ? 1 : 0;
        BtMagic::Instance().BmMagicEntry(b, slot, c.kind, 30);
        EXPECT_TRUE(StepRunning(b)) << "the step runs as a coroutine of the behaviour";
        ASSERT_TRUE(RunSteps(b));
        const MGC_CNTRL& r = BtMagic::Instance().Controls()[std::size_t(c.record)];
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(r.side, slot);
        EXPECT_EQ(r.otherSide, ~slot & 1);
        EXPECT_EQ(r.value, 30);
        EXPECT_EQ(r.update, c.update);
        EXPECT_EQ(r.script, c.script);
        if (c.index != -2) {
            EXPECT_EQ(r.index, c.index);
        }
        EXPECT_EQ(g_scriptCalls, c.finishesCharge || c.kind == Battle::MC_DEFENCE_MAGIC ? 1 : 0);
        if (c.speed != 0) {
            EXPECT_EQ(::SpeedSetting, c.speed);
        }
    }
}

TEST_F(BattleMagicPlayer, TheBlowAlreadyHandledEndsTheChargeAndWritesHitPhaseEight) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    BtMagic::Instance().StartControl(b, 0, 0, 30, 2, nullptr, nullptr, &CountingScript);
    Battle::Direction.hitPhase = 0;
    BtMagic::Instance().BmMagicEntry(b, 0, Battle::MC_HANDLED, 30);
    ASSERT_TRUE(RunSteps(b));
    EXPECT_EQ(Battle::Direction.hitPhase, 8);
    EXPECT_EQ(g_scriptCalls, 1);
    EXPECT_EQ(BtMagic::Instance().Controls()[1].active, 0);
    // A kind outside the table changes nothing.
    Battle::Direction.hitPhase = 0;
    const std::array<MGC_CNTRL, 4> before = BtMagic::Instance().Controls();
    BtMagic::Instance().BmMagicEntry(b, 0, 7, 30);
    ASSERT_TRUE(RunSteps(b));
    EXPECT_EQ(Battle::Direction.hitPhase, 0);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(BtMagic::Instance().Controls()[i].script, before[i].script);
}

// An ability number outside 1-35 (a fighter without an ability) plays the special-miss ending
// instead of a row of the table.
TEST_F(BattleMagicPlayer, AnAbilityOutsideTheTablePlaysTheSpecialMiss) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    for (int index : {-1, 0, 36}) {
        SCOPED_TRACE(index);
        Battle::ResetActionEffects(b);
        BtMagic::Instance().StartControl(b, 0, 0, 30, index, nullptr, nullptr, nullptr);
        BtMagic::Instance().BmMagicEntry(b, 0, Battle::MC_ABILITY, 30);
        ASSERT_TRUE(RunSteps(b));
        const MGC_CNTRL& r = BtMagic::Instance().Controls()[1];
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(r.update, &BtMagic::SpecialMissUpdate);
    }
    EXPECT_FALSE(BtMagic::Instance().LoaderRunning());
}

TEST_F(BattleMagicPlayer, AUnionMagicPlayedAtOnceHidesTheOthersModels) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    // Mega Plasma (33) leaves its target shown; Mega Meteor would hide it for its own scene.
    for (int magic : {30, 33}) {
        SCOPED_TRACE(magic);
        Battle::ResetActionEffects(b);
        Battle::ShowSlotModels(0, true);
        Battle::ShowSlotModels(1, true);
        ASSERT_TRUE(Shown(0));
        BtMagic::Instance().StartControl(b, 0, 0, 30, magic, nullptr, nullptr, nullptr);
        BtMagic::Instance().BmMagicEntry(b, 0, Battle::MC_MAGIC_AT_ONCE, 30);
        ASSERT_TRUE(RunSteps(b));
        EXPECT_EQ(BtMagic::Instance().Controls()[1].index, magic);
        // A union magic shows its target alone.
        EXPECT_EQ(Shown(0), magic <= 30);
        EXPECT_TRUE(Shown(1));
    }
    Battle::ShowSlotModels(0, true);
}

// After a union charge the magic starts one frame later than after a plain charge: the union
// charge ends in a coroutine of its own.
TEST_F(BattleMagicPlayer, AUnionMagicStartsAFrameAfterTheUnionChargeHasEnded) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    b->AddFrameCallback(&CountPasses);
    int passes[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        Battle::ResetActionEffects(b);
        g_firstMagicPass = -1;
        const MGC_CNTRL::Function script = i == 0 ? &CountingScript : &BtMagic::MC_UnionMgcPrprtn;
        BtMagic::Instance().StartControl(b, 0, 0, 30, 2, nullptr, nullptr, script);
        const int start = g_passes;
        BtMagic::Instance().BmMagicEntry(b, 0, i == 0 ? Battle::MC_MAGIC : Battle::MC_UNION_MAGIC, 30);
        ASSERT_TRUE(RunSteps(b));
        ASSERT_GE(g_firstMagicPass, 0);
        passes[i] = g_firstMagicPass - start;
    }
    b->RemoveFrameCallback(&CountPasses);
    EXPECT_GE(passes[1], passes[0] + 1);
}

TEST_F(BattleMagicPlayer, TheAbilityWaitsForARunningLoaderAndPlaysInTheFirstFrameAfterIt) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    ASSERT_NE(Kernel::g_Thread, nullptr) << "the game runs its loaders on threads";
    // No loader: the ability plays in the frame the step runs.
    BtMagic::Instance().StartControl(b, 0, 0, 30, 2, nullptr, nullptr, nullptr);
    BtMagic::Instance().BmMagicEntry(b, 0, Battle::MC_ABILITY, 30);
    GameHarness::Frame();
    EXPECT_FALSE(StepRunning(b));
    EXPECT_EQ(BtMagic::Instance().Controls()[1].update, Battle::AbilityEffectTable[2].update);

    Battle::ResetActionEffects(b);
    std::atomic<int> loads{0};
    {
        Battle::LoaderHold hold({Battle::kEffectLoaderHold});
        Battle::StartEffectLoaderThread("Read Special", [&loads] { ++loads; });
        ASSERT_TRUE(BtMagic::Instance().LoaderRunning());
        BtMagic::Instance().StartControl(b, 0, 0, 30, 2, nullptr, nullptr, nullptr);
        BtMagic::Instance().BmMagicEntry(b, 0, Battle::MC_ABILITY, 30);
        for (int i = 0; i < 5; ++i) GameHarness::Frame();
        EXPECT_TRUE(StepRunning(b));
        EXPECT_EQ(BtMagic::Instance().Controls()[1].active, 0) << "nothing plays while the loader runs";
        EXPECT_EQ(loads.load(), 0);
        std::shared_ptr<Utility::Thread> loader = BtMagic::Instance().Loader();
        ASSERT_TRUE(loader);
        hold.Release();
        while (loader->IsRunning()) Kernel::SleepTicks(1);
    }
    EXPECT_EQ(loads.load(), 1);
    GameHarness::Frame();
    EXPECT_FALSE(StepRunning(b));
    EXPECT_EQ(BtMagic::Instance().Controls()[1].active, 1);
    EXPECT_EQ(BtMagic::Instance().Controls()[1].update, Battle::AbilityEffectTable[2].update);
    EXPECT_FALSE(BtMagic::Instance().Loader()) << "the ended loader's record is dropped";
}

// A loader start waits until the recorded loader has ended: two loads never overlap.
TEST_F(BattleMagicPlayer, ALoaderStartWaitsForThePreviousLoader) {
    ASSERT_TRUE(StartHeld());
    std::atomic<bool> firstDone{false};
    std::atomic<bool> overlapped{false};
    Battle::StartEffectLoaderThread("Read Magic", [&] {
        Kernel::SleepTicks(30);
        firstDone = true;
    });
    Battle::StartEffectLoaderThread("Read Magic", [&] { overlapped = !firstDone.load(); });
    Battle::JoinEffectLoader();
    EXPECT_TRUE(firstDone.load());
    EXPECT_FALSE(overlapped.load());
    EXPECT_FALSE(BtMagic::Instance().LoaderRunning());
}

TEST_F(BattleMagicPlayer, TheWaitForTheProgramsTakesAtLeastOneFrame) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    // All records idle: still on the stack after the call, over one frame later.
    EXPECT_TRUE(BtMagic::Instance().BmWaitMagic(b));
    EXPECT_TRUE(StepRunning(b));
    GameHarness::Frame();
    EXPECT_FALSE(StepRunning(b));
    // A running program holds it until its state reads -1.
    MGC_CNTRL* magic = BtMagic::Instance().StartControl(b, 1, 0, 30, 2, nullptr, nullptr, nullptr);
    EXPECT_TRUE(BtMagic::Instance().BmWaitMagic(b));
    for (int i = 0; i < 3; ++i) GameHarness::Frame();
    EXPECT_TRUE(StepRunning(b));
    magic->state = -1;
    GameHarness::Frame();
    EXPECT_FALSE(StepRunning(b));
}

TEST_F(BattleMagicPlayer, PiecesOfTheHoldingTypesHoldTheDirectionUp) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    BtMagic& player = BtMagic::Instance();
    for (int type : {Battle::kEffectSmoke, Battle::kEffectFadeColour, Battle::kEffectFaded, Battle::kEffectParticle,
                     Battle::kEffectFadingSprite}) {
        SCOPED_TRACE(type);
        Battle::ResetActionEffects(b);
        BtMagic::EffectSlot* slot = player.AddEffect(type, nullptr, nullptr);
        ASSERT_TRUE(slot);
        if (type == Battle::kEffectParticle) slot->record = std::make_shared<Battle::MGC_PRTCL>();
        if (type == Battle::kEffectFadeColour || type == Battle::kEffectFaded)
            slot->record = std::make_shared<Battle::MGC_FD_CLR>();
        if (type == Battle::kEffectSmoke) slot->record = std::make_shared<Battle::MGC_SMOKE>();
        EXPECT_FALSE(player.IsEffectPlayDone(b));
        EXPECT_EQ(slot->used, 1);
        slot->used = 0;
    }
    // Absorb clouds do not hold it: they are freed, their sprites stay in the scene for their list
    // to take down.
    Battle::ResetActionEffects(b);
    auto sprite = Battle::SlotModelObject(1);
    ASSERT_TRUE(sprite);
    BtMagic::EffectSlot* cloud = player.AddEffect(Battle::kEffectAbsorb, nullptr, nullptr);
    BtMagic::EffectSlot* particle = player.AddEffect(Battle::kEffectAbsorbParticle, sprite, nullptr);
    ASSERT_TRUE(cloud && particle);
    EXPECT_TRUE(player.IsEffectPlayDone(b));
    EXPECT_EQ(cloud->used, 0);
    EXPECT_EQ(particle->used, 0);
    EXPECT_NE(b->GetMain()->FindRegistered3D(sprite), nullptr);
    // The magic's program holds it until its state reads -1; then its Script ends it.
    MGC_CNTRL* magic = player.StartControl(b, 1, 0, 30, 2, nullptr, nullptr, &CountingScript);
    EXPECT_FALSE(player.IsEffectPlayDone(b));
    magic->state = -1;
    EXPECT_TRUE(player.IsEffectPlayDone(b));
    EXPECT_EQ(magic->active, 0);
    EXPECT_EQ(g_scriptCalls, 1);
}

TEST_F(BattleMagicPlayer, FinishingAllProgramsReportsAClosingCoroutineOnlyForTheFlaggedAbilities) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    BtMagic& player = BtMagic::Instance();
    auto model = Battle::SlotModelObject(0);
    ASSERT_TRUE(model);
    model->SetAttr(model->GetAttr() | 0x800);
    ::SpeedSetting = 0x103;
    player.StartControl(b, 0, 0, 30, 2, nullptr, nullptr, &CountingScript);
    player.StartControl(b, 2, 1, 0, 0, nullptr, nullptr, &CountingScript);
    MGC_CNTRL* idle = player.StartControl(b, 3, 1, 0, 0, nullptr, nullptr, &CountingScript);
    idle->active = 0;
    EXPECT_FALSE(player.FinishAllControls(b));
    EXPECT_EQ(g_scriptCalls, 2) << "only the active records are finished";
    for (const MGC_CNTRL& r : player.Controls()) EXPECT_EQ(r.active, 0);
    EXPECT_EQ(::SpeedSetting, Battle::kBattleSpeed);
    EXPECT_EQ(model->GetAttr() & 0x800, 0u);

    // A stat-raising ability's Script pushes its closing coroutine.
    ASSERT_TRUE(Battle::AbilityEffectTable[1].closingCoroutine);
    ASSERT_FALSE(Battle::AbilityEffectTable[2].closingCoroutine);
    for (int ability : {2, 1}) {
        SCOPED_TRACE(ability);
        Battle::ResetActionEffects(b);
        const Battle::AbilityEntry& row = Battle::AbilityEffectTable[std::size_t(ability)];
        if (row.loadResource) {
            Battle::StartEffectLoaderThread("Read Special", [&row] { row.loadResource(0); });
            Battle::JoinEffectLoader();
        }
        player.StartControl(b, 0, 0, 30, ability, nullptr, nullptr, nullptr);
        player.BmMagicEntry(b, 0, Battle::MC_ABILITY, 30);
        ASSERT_TRUE(RunSteps(b));
        EXPECT_EQ(player.FinishAllControls(b), row.closingCoroutine);
        // The closing coroutine runs on and ends by itself.
        EXPECT_TRUE(RunSteps(b, 600));
    }
}

TEST_F(BattleMagicPlayer, ThePoolHoldsOneHundredAndSixtyPieces) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    BtMagic& player = BtMagic::Instance();
    for (int i = 0; i < Battle::kEffectSlots; ++i) {
        BtMagic::EffectSlot* slot = player.AddEffect(Battle::kEffectPlain, nullptr, nullptr);
        ASSERT_EQ(slot, &player.Slots()[std::size_t(i)]) << "the lowest free slot";
    }
    auto object = std::shared_ptr<QXFramework::Object>(Battle::SlotModelObject(1));
    const long uses = object.use_count();
    EXPECT_EQ(player.AddEffect(Battle::kEffectPlain, object, &CountingStep), nullptr);
    EXPECT_EQ(object.use_count(), uses) << "a full pool keeps no reference";
    // A freed slot is taken again, emptied of its last record.
    BtMagic::EffectSlot& freed = player.Slots()[7];
    freed.record = std::make_shared<int>(5);
    freed.used = 0;
    BtMagic::EffectSlot* again = player.AddEffect(Battle::kEffectTarget, nullptr, &CountingStep);
    EXPECT_EQ(again, &freed);
    EXPECT_FALSE(again->record);
    EXPECT_EQ(again->type, Battle::kEffectTarget);
    Battle::ResetActionEffects(b);
    for (const BtMagic::EffectSlot& slot : player.Slots()) EXPECT_EQ(slot.used, 0);
}

// A piece added during the per-frame pass runs in the same pass when its slot is higher than the
// adder's, else from the next frame on.
TEST_F(BattleMagicPlayer, APieceAddedDuringThePassRunsInTheSamePassOnlyWhenItsSlotIsHigher) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    b->AddFrameCallback(&BtMagic::UpdateAll);
    BtMagic& player = BtMagic::Instance();
    for (bool lower : {false, true}) {
        SCOPED_TRACE(lower);
        Battle::ResetActionEffects(b);
        g_spawned = false;
        g_stepCalls = 0;
        player.AddEffect(Battle::kEffectPlain, nullptr, nullptr);
        player.AddEffect(Battle::kEffectPlain, nullptr, nullptr);
        player.AddEffect(Battle::kEffectPlain, nullptr, &SpawningStep);
        if (lower) player.Slots()[0].used = 0;
        const int before = g_passes;
        b->AddFrameCallback(&CountPasses);
        GameHarness::Frame();
        const int passes = g_passes - before;
        b->RemoveFrameCallback(&CountPasses);
        ASSERT_GE(passes, 1);
        EXPECT_TRUE(g_spawned);
        EXPECT_EQ(player.Slots()[lower ? 0 : 3].update, &CountingStep);
        EXPECT_EQ(g_stepCalls, lower ? passes - 1 : passes);
    }
    b->RemoveFrameCallback(&BtMagic::UpdateAll);
}

TEST_F(BattleMagicPlayer, KeptControlsAndTheBarrierComeBackAfterAReset) {
    auto b = StartHeld();
    ASSERT_TRUE(b);
    BtMagic& player = BtMagic::Instance();
    player.StartControl(b, 2, 1, 0, 0, nullptr, &BtMagic::BarrierUpdate, &BtMagic::BarrierEnd);
    MGC_CNTRL* magic = player.StartControl(b, 1, 0, 30, 2, nullptr, nullptr, &CountingScript);
    magic->state = 5;
    auto barrier = Battle::SlotModelObject(1);
    player.Barrier().object = barrier;
    player.KeepControls(false);
    Battle::ResetActionEffects(b);
    player.Barrier() = {};
    EXPECT_EQ(player.Controls()[1].active, 0);
    player.KeepControls(true);
    EXPECT_EQ(player.Controls()[1].active, 1);
    EXPECT_EQ(player.Controls()[1].state, 5);
    EXPECT_EQ(player.Controls()[1].script, &CountingScript);
    EXPECT_EQ(player.Controls()[2].script, &BtMagic::BarrierEnd);
    EXPECT_EQ(player.Barrier().object, barrier);
    player.Barrier() = {};
    player.Controls() = {};
}

} // namespace BtMagicTestLocal

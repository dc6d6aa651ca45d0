// The frame every effect class lives in: one instance made by its loader and released by its
// Script, a fresh one for every use, the finaliser at shutdown; the speed rule of the effect counts;
// the impact writers; and the shared steps on a battle held on the board.
#include "battle/magic/BattleMagicFixture.h"
#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectClass.h"
#include "battle/effects/EffectSteps.h"
#include "battle/effects/EffectTables.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/flow/BattleMakers.h"
#include "battle/flow/BattleScene.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/stage/BattleMap.h"
#include "battle/state/DirectionState.h"
#include "foundation/core/FinalizerList.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"
#include "support/FrameWatchdog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace EffectFrameTestLocal {

using Battle::BtMagic;
using Battle::MGC_CNTRL;
using QXFramework::S3DObject;

// Puts the speed setting back (with the model speed factor) when the scope ends.
class SpeedScope {
public:
    SpeedScope() = default;
    ~SpeedScope() {
        SpeedSetting = m_speed;
        Battle::ModelSpeedFactor = m_model;
        QX3D::AnimeModel::SetTimeUnit(m_timeUnit);
    }
    SpeedScope(const SpeedScope&) = delete;
    SpeedScope& operator=(const SpeedScope&) = delete;

private:
    std::int32_t m_speed = SpeedSetting;
    std::int32_t m_model = Battle::ModelSpeedFactor;
    std::uint32_t m_timeUnit = QX3D::AnimeModel::TimeUnit();
};

// Puts the hit phase and the weapon special's effect code back when the scope ends.
class ImpactScope {
public:
    ImpactScope() = default;
    ~ImpactScope() {
        Battle::Direction.hitPhase = m_phase;
        Battle::State().effectCode = m_code;
    }
    ImpactScope(const ImpactScope&) = delete;
    ImpactScope& operator=(const ImpactScope&) = delete;

private:
    std::int32_t m_phase = Battle::Direction.hitPhase;
    std::int32_t m_code = Battle::State().effectCode;
};

// An effect class that stages nothing: it counts its lives and entry calls, notes the thread its
// loader ran on, and strikes once after `frames` updates.
class FrameProbe : public Battle::EffectClass<FrameProbe> {
public:
    struct Tally {
        int made = 0, destroyed = 0, inits = 0, updates = 0, scripts = 0;
    };
    static Tally& Counts() {
        static Tally tally;
        return tally;
    }

    FrameProbe() { ++Counts().made; }
    ~FrameProbe() override { ++Counts().destroyed; }

    // The members and their constructor defaults.
    int frames = 3;
    bool struck = false;
    bool loaded = false;
    std::string loadedOn;

    static void LoadResource() {
        FrameProbe& self = GetInstance();
        self.loaded = true;
        if (Kernel::g_Thread)
            if (Kernel::ThreadRecord* record = Kernel::g_Thread->GetCurrentThreadRecord())
                self.loadedOn = record->name.c_str();
    }
    static void Init(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {
        GetInstance();
        ++Counts().inits;
    }
    static void Update(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL* control) {
        FrameProbe& self = GetInstance();
        ++Counts().updates;
        if (control->state != 0) return;
        if (--self.frames > 0) return;
        Battle::WriteMagicImpact();
        self.struck = true;
        control->state = -1;
    }
    static void Script(std::shared_ptr<QXFramework::Behaviour>, MGC_CNTRL*) {
        ++Counts().scripts;
        Release();
    }
};

// Frames until the loader thread has ended, one poll a frame; each frame waits for it.
bool LoaderEnds(Utility::Thread& loader) {
    return TestSupport::FrameWatchdog().RunUntil([&] { return !loader.IsRunning(); }, 5000, "the loader");
}

// A battle between players 0 and 1 held once its introduction has run, with the effect player's
// update among its frame callbacks as an action has it.
class BattleMagicFrame : public BattleMagic {
protected:
    // Declared first: the fixture's own maker scopes come after it and win.
    TestSupport::HeldEffectBattle m_battle;

    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        Hold({{4, 0x10}});
        FrameProbe::Counts() = {};
    }
    void TearDown() override {
        if (auto b = m_battle.Behaviour()) BtMagic::Instance().ResetEffects(b);
        BattleMagic::TearDown();
    }

    std::shared_ptr<Battle::BattleBehaviour> StartHeld(bool withPlayer) {
        auto b = m_battle.Start([this](const auto& s) { return Enter(s); });
        if (b && withPlayer) b->AddFrameCallback(&BtMagic::UpdateAll);
        return b;
    }

    // One use of the probe as the player plays a magic row: its loader thread "Read Magic" one
    // priority step after the game thread, polled once a frame; the start in control record 1;
    // frames until the scene is over; the end of the main effect and the finish step.
    void PlayProbe(const std::shared_ptr<Battle::BattleBehaviour>& b, int& framesToEnd) {
        auto loader = Utility::Thread::Create([] { FrameProbe::LoadResource(); });
        BtMagic::Instance().RecordLoader(loader);
        loader->Start("Read Magic", Kernel::CThread::GetCurrentThreadPriority() + 1);
        ASSERT_TRUE(LoaderEnds(*loader));
        BtMagic::Instance().RecordLoader(nullptr);

        FrameProbe* instance = FrameProbe::GetInstancePointer();
        ASSERT_NE(instance, nullptr) << "the loader made the instance";
        EXPECT_TRUE(instance->loaded);
        EXPECT_EQ(instance->loadedOn, "Read Magic");
        EXPECT_EQ(instance->frames, 3) << "a fresh instance has its constructor's defaults";
        EXPECT_FALSE(instance->struck);

        const int inits = FrameProbe::Counts().inits;
        MGC_CNTRL* control = BtMagic::Instance().StartControl(b, 1, 0, 123, 2, &FrameProbe::Init,
                                                               &FrameProbe::Update, &FrameProbe::Script);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(FrameProbe::Counts().inits, inits + 1) << "Init runs inside the start";
        EXPECT_EQ(control->active, 1);
        EXPECT_EQ(control->side, 0);
        EXPECT_EQ(control->otherSide, 1);
        EXPECT_EQ(control->value, 123);
        EXPECT_EQ(control->index, 2);
        EXPECT_EQ(control->state, 0);

        Battle::Direction.hitPhase = 0;
        framesToEnd = 0;
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
            [&] { return control->state == -1 || (++framesToEnd, false); }, 30, "the scene's end"));
        EXPECT_EQ(Battle::Direction.hitPhase, 3) << "the single blow of an attack magic";
        EXPECT_TRUE(FrameProbe::GetInstancePointer()->struck);

        // The direction's wait for the main effect, then its finish step: Script runs once.
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return BtMagic::Instance().IsEffectPlayDone(b); }, 30,
                                                          "the main effect's end"));
        BtMagic::Instance().FinishAllControls(b);
    }

};

TEST_F(BattleMagicFrame, AnEffectClassLivesFromItsLoaderToItsScriptAndEachUseIsAFreshInstance) {
    ImpactScope impact;
    auto b = StartHeld(true);
    ASSERT_TRUE(b);
    ASSERT_EQ(FrameProbe::GetInstancePointer(), nullptr);
    // The player registers its own finaliser when it is made; count from after that.
    BtMagic::Instance();
    const std::size_t finalisers = FinalizerCount();

    int framesToEnd = 0;
    PlayProbe(b, framesToEnd);
    EXPECT_EQ(FrameProbe::Counts().made, 1);
    EXPECT_EQ(FrameProbe::Counts().scripts, 1) << "Script runs once";
    EXPECT_EQ(FrameProbe::Counts().destroyed, 1) << "Script released the instance";
    EXPECT_EQ(FrameProbe::GetInstancePointer(), nullptr);
    EXPECT_EQ(FinalizerCount(), finalisers) << "the release took the finaliser out again";
    EXPECT_GE(FrameProbe::Counts().updates, 3);
    EXPECT_LE(framesToEnd, 4) << "one update a frame";

    // The second use: nothing of the first survives.
    PlayProbe(b, framesToEnd);
    EXPECT_EQ(FrameProbe::Counts().made, 2);
    EXPECT_EQ(FrameProbe::Counts().scripts, 2);
    EXPECT_EQ(FrameProbe::Counts().destroyed, 2);
    EXPECT_EQ(FrameProbe::GetInstancePointer(), nullptr);
    EXPECT_EQ(FinalizerCount(), finalisers);
}

// Starts and stops the game itself: the effect is loaded and the game shuts down before it plays.
class BattleMagicShutdown : public BattleMagic {
protected:
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
};

TEST_F(BattleMagicShutdown, AnInstanceLoadedButNeverStartedIsDestroyedAtShutdown) {
    FrameProbe::Counts() = {};
    ASSERT_TRUE(TestSupport::StartGame());
    const std::size_t finalisers = FinalizerCount();
    auto loader = Utility::Thread::Create([] { FrameProbe::LoadResource(); });
    loader->Start("Read Magic", Kernel::CThread::GetCurrentThreadPriority() + 1);
    ASSERT_TRUE(LoaderEnds(*loader));
    loader.reset();
    ASSERT_NE(FrameProbe::GetInstancePointer(), nullptr);
    EXPECT_GT(FinalizerCount(), finalisers) << "the instance registered its finaliser";
    EXPECT_EQ(FrameProbe::Counts().destroyed, 0);
    TestSupport::StopGame();
    EXPECT_EQ(FrameProbe::Counts().made, 1);
    EXPECT_EQ(FrameProbe::Counts().destroyed, 1) << "the finaliser destroyed it";
    EXPECT_EQ(FrameProbe::GetInstancePointer(), nullptr);
}

// The counts of the effects under each speed setting: 1 outside battles, 4 a slowed plain mode,
// 0x102 a battle, 0x103 an attack magic.
TEST_F(BattleMagic, EffectCountsFollowTheSpeedRule) {
    SpeedScope speed;
    struct Case {
        std::int32_t setting;
        int scaled;     // SpeedScale(10)
        float divided;  // SpeedDivide(9)
        int dividedInt; // SpeedDivideInt(10)
        int perFrame;   // PerFrame(30), PerFrameReal(30)
        int negative;   // PerFrame(-30)
        int divisor;
        int modelFactor;
    };
    const Case cases[] = {
        {1, 10, 9.0f, 10, 30, -30, 1, 1},
        {4, 10, 9.0f, 10, 7, -7, 4, 1},
        {0x102, 20, 4.5f, 5, 30, -30, 1, 2},
        {0x103, 30, 3.0f, 3, 30, -30, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << std::hex << c.setting);
        Battle::SetBattleSpeed(c.setting);
        EXPECT_EQ(SpeedSetting, c.setting);
        EXPECT_EQ(Battle::SpeedScale(10), c.scaled);
        EXPECT_FLOAT_EQ(Battle::SpeedDivide(9.0f), c.divided);
        EXPECT_EQ(Battle::SpeedDivideInt(10), c.dividedInt);
        EXPECT_EQ(Battle::FrameDivisor(), c.divisor);
        EXPECT_EQ(Battle::PerFrame(30), c.perFrame);
        EXPECT_EQ(Battle::PerFrameReal(30), c.perFrame);
        EXPECT_EQ(Battle::PerFrame(-30), c.negative) << "truncated toward zero";
        EXPECT_EQ(Battle::ModelSpeedFactor, c.modelFactor);
        EXPECT_EQ(QX3D::AnimeModel::TimeUnit(), std::uint32_t(c.modelFactor)) << "the models' animation ticks follow";
    }
}

TEST_F(BattleMagic, AnAttackMagicsImpactIsTheWeaponBlowWhileAWeaponSpecialPlays) {
    ImpactScope impact;
    Battle::State().effectCode = 0;
    Battle::WriteMagicImpact();
    EXPECT_EQ(Battle::Direction.hitPhase, 3);
    for (int code : {3, 4, 5}) {
        Battle::Direction.hitPhase = 0;
        Battle::State().effectCode = code;
        Battle::WriteMagicImpact();
        EXPECT_EQ(Battle::Direction.hitPhase, 2) << "effect code " << code;
    }
    Battle::WriteHitCode(7);
    EXPECT_EQ(Battle::Direction.hitPhase, 7);
}

bool InMain3D(const std::shared_ptr<QXFramework::Behaviour>& b, const std::shared_ptr<QXFramework::Object>& o) {
    return b->GetMain()->FindRegistered3D(o) != nullptr;
}

std::shared_ptr<S3DObject> SceneObject(const std::shared_ptr<QXFramework::Behaviour>& b, int id = -1) {
    auto model = QX3D::Model::Create(QX3D::ModelData::Load(0));
    if (!model) return nullptr;
    auto object = S3DObject::Create(model);
    b->GetMain()->AddObject3D(object, id, 0x40000);
    return object;
}

TEST_F(BattleMagicFrame, TheSharedStepsActOnTheBattlesScene) {
    auto b = StartHeld(false);
    ASSERT_TRUE(b);

    // First free object id: the lowest id 0-31 no 3D object of the scene uses.
    const auto usedIds = [&] {
        std::uint32_t used = 0;
        for (const auto& o : b->GetMain()->GetObjects3D())
            if (o->id >= 0 && o->id < 32) used |= 1u << o->id;
        return used;
    };
    const int free = Battle::FirstFreeObjectId(b);
    ASSERT_GE(free, 0);
    EXPECT_EQ(usedIds() & (1u << free), 0u);
    EXPECT_EQ(usedIds() & ((1u << free) - 1u), (1u << free) - 1u) << "every lower id is taken";
    ASSERT_TRUE(SceneObject(b, free));
    EXPECT_GT(Battle::FirstFreeObjectId(b), free);
    EXPECT_EQ(Battle::FirstFreeObjectId(nullptr), 0);

    // Point-light lighting on the four slots' models: the bit alone changes.
    std::vector<std::pair<std::shared_ptr<S3DObject>, std::uint32_t>> models;
    for (int slot = 0; slot < Battle::kBattleSlots; ++slot)
        if (auto object = Battle::SlotModelObject(slot)) models.emplace_back(object, object->GetAttr());
    ASSERT_EQ(models.size(), 2u) << "the two fighters have models";
    Battle::SetSlotPointLight(true);
    for (const auto& [object, attr] : models)
        EXPECT_EQ(object->GetAttr(), attr | S3DObject::kBattleLights);
    Battle::SetSlotPointLight(false);
    for (const auto& [object, attr] : models)
        EXPECT_EQ(object->GetAttr(), attr & ~S3DObject::kBattleLights);

    // Stage draw mode: hidden, then normal again; the frames go on without the stage.
    auto stage = std::dynamic_pointer_cast<Battle::BattleMap>(b->GetMain()->GetStage());
    if (!stage) {
        // The board's battle reads its stage only when the board preloads it: the first one.
        stage = Battle::BattleMap::Create(0);
        ASSERT_TRUE(stage);
        b->GetMain()->SetStage(stage);
    }
    Battle::SetStageDrawMode(b, 0);
    EXPECT_EQ(stage->drawFlags, 0);
    GameHarness::Frame();
    Battle::SetStageDrawMode(b, 2);
    EXPECT_EQ(stage->drawFlags, Battle::BattleMap::kDrawModel);
    Battle::SetStageDrawMode(b, 3);
    EXPECT_EQ(stage->drawFlags, Battle::BattleMap::kDrawBackground | Battle::BattleMap::kDrawModel);

    // Depth word and blend override: only their own bits.
    auto object = SceneObject(b);
    ASSERT_TRUE(object);
    object->depthFlags = 7;
    object->overrides = 1;
    Battle::SetDepthBits(object, 0);
    EXPECT_EQ(object->depthFlags, 4u) << "the clear-after-drawing bit stays";
    Battle::SetDepthBits(object, 2);
    EXPECT_EQ(object->depthFlags, 6u);
    Battle::SetBlendOverride(object, 2);
    EXPECT_EQ(object->overrides, 3u);
    EXPECT_EQ(object->blendOverride, 2);
    GameHarness::Frame();
    Battle::SetDepthBits(nullptr, 0);
    Battle::SetBlendOverride(nullptr, 1);

    // The animation-finished bit of a one-shot animation (mode 6); an object that does not exist
    // has nothing to wait for.
    auto fighter = Battle::SlotModelObject(0);
    ASSERT_TRUE(fighter);
    Battle::PlayModelAnime(b, fighter, 36, 6);
    EXPECT_FALSE(Battle::IsAnimeFinished(fighter));
    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return Battle::IsAnimeFinished(fighter); }, 600,
                                                      "the one-shot animation"));
    EXPECT_TRUE(Battle::IsAnimeFinished(nullptr));
}

TEST_F(BattleMagicFrame, TheCameraShakeDiesDownFrameByFrame) {
    auto b = StartHeld(false);
    ASSERT_TRUE(b);
    Battle::StartCameraShake(4.0f, -6.0f, 2.0f);
    Battle::BattleCamera& camera = Battle::GetBattleCamera();
    EXPECT_TRUE(camera.shakeActive);
    EXPECT_EQ(camera.shake, (std::array<float, 3>{4.0f, -6.0f, 2.0f}));
    GameHarness::Frame();
    EXPECT_LT(std::abs(camera.shake[1]), 6.0f) << "the amplitude comes nearer 0";
    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return !camera.shakeActive; }, 100, "the shake's end"));
    EXPECT_EQ(camera.shake, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(BattleMagicFrame, AFadeOutKeepsItsObjectInAHoldingSlotUntilItIsHidden) {
    auto b = StartHeld(false);
    ASSERT_TRUE(b);
    auto object = SceneObject(b);
    ASSERT_TRUE(object);
    Battle::TaWork* work = Battle::FadeOutAndRemove(b, object, 10);
    ASSERT_NE(work, nullptr);
    const auto& works = Battle::TaWorks();
    EXPECT_TRUE(std::any_of(works.begin(), works.end(), [&](const auto& w) { return w.get() == work; }));
    EXPECT_EQ(work->object, object);
    EXPECT_NE(work->flags & Battle::TaWork::kFadeOut, 0);

    BtMagic::EffectSlot* slot = nullptr;
    for (BtMagic::EffectSlot& s : BtMagic::Instance().Slots())
        if (s.used && s.object == object) slot = &s;
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->type, Battle::kEffectFaded) << "a type that holds the end of the magic";
    EXPECT_EQ(slot->update, &Battle::RemoveWhenHidden);
    auto record = std::static_pointer_cast<Battle::MGC_FD_CLR>(slot->record);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->fade, work);

    EXPECT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] { return (object->GetAttr() & S3DObject::kVisible) == 0; }, 60, "the fade-out"));
    slot->update(b, slot);
    EXPECT_EQ(slot->used, 0) << "the step frees the slot of a hidden object";
}

TEST_F(BattleMagicFrame, AFadeOutWithEveryEffectSlotTakenTakesItsObjectDownAtOnce) {
    auto b = StartHeld(false);
    ASSERT_TRUE(b);
    while (BtMagic::Instance().AddEffect(Battle::kEffectTarget, nullptr, nullptr)) {
    }
    auto object = SceneObject(b);
    ASSERT_TRUE(object);
    EXPECT_EQ(Battle::FadeOutAndRemove(b, object, 10), nullptr);
    EXPECT_FALSE(InMain3D(b, object));
    EXPECT_EQ(object->GetAttr() & S3DObject::kVisible, 0u) << "whoever waits for it to vanish goes on";
    for (const auto& w : Battle::TaWorks())
        EXPECT_NE(w->object, object) << "no fade of an object that has gone";
    EXPECT_EQ(Battle::FadeOutAndRemove(b, nullptr, 10), nullptr);
}

} // namespace EffectFrameTestLocal

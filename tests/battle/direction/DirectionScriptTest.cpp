// The direction of an action through the real interpreter, with small hand-written scripts: the
// wait and action codes, the blow meeting the receiving script, the finishing replay, the counter,
// a spell against magic defence, misses, a blow on oneself and thrown objects with their draws.
// The fighters stand in a board scene's battle state (no battle behaviour, no model objects unless
// a test gives one).
#include "battle/influence/InfluenceFixture.h"

#include "battle/direction/CoDirection.h"
#include "battle/direction/DirectionOps.h"
#include "battle/direction/FinishReplay.h"
#include "battle/direction/SlotModelAccess.h"
#include "battle/direction/HitHandlers.h"
#include "battle/direction/ScriptCamera.h"
#include "battle/direction/ScriptMotions.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/PL_ODER.h"
#include "battle/magic/BtMagic.h"
#include "battle/flow/BattleMakers.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/memory/QXAllocator.h"

#include <memory>
#include <vector>

namespace DirectionScriptTestLocal {

using Battle::ScriptWord;
using InfluenceTest::kMonster;
using InfluenceTest::Ptr;

// Script words by name.
enum : ScriptWord {
    kEffect = 0,
    kAnimeStep = 2,
    kPause = 6,
    kStraight = 16,
    kMoving = 17,
    kFollow = 18,
    kBlow = 20,
    kShake = 25,
    kCounterJump = 30,
    kThrow = 31,
    kCameraCode36 = 36,
    kCameraShot = 35,
    kNext = 8001,
    kAnimation = 8002,
    kArrived = 8004,
    kLanded = 8005,
    kFalling = 8006,
    kFallenTo = 8007,
    kNumber = 8008,
    kHit = 8009,
    kMagicStruck = 8011,
    kMagicHit = 8012,
    kHitOrCounter = 8013,
    kCamera = 8014,
    kEffectPlayed = 8015,
    kChargeOver = 8016,
    kOtherFallenTo = 8017,
    kEnd = 8018,
};
constexpr ScriptWord kStrike = 2, kSound = 173;
// A spell whose scene strikes once and draws no random number on the way (Drain).
constexpr int kStrikingMagic = 17;

ScriptWord At(const ScriptWord* p) { return Battle::ScriptAddress(p); }

// Steps a direction on the stack and notes the finishing stage before each of its steps.
class Recorded : public QXFramework::Behaviour::Co {
public:
    Recorded(std::shared_ptr<QXFramework::Behaviour::Co> inner, std::vector<int>* stages)
        : m_inner(std::move(inner)), m_stages(stages) {}
    bool operator()(Ptr self) override {
        if (m_stages->empty() || m_stages->back() != Battle::Direction.finishStage)
            m_stages->push_back(Battle::Direction.finishStage);
        if ((*m_inner)(self)) return true;
        m_resume = kFinished;
        return false;
    }

private:
    std::shared_ptr<QXFramework::Behaviour::Co> m_inner;
    std::vector<int>* m_stages;
};

class BattleDirectionScript : public InfluenceTest::Fixture {
protected:
    void TearDown() override {
        Battle::ReleaseBattleCamera();
        InfluenceTest::Fixture::TearDown();
    }

    // Runs the direction of the action with the two scripts; the finishing stages it went through
    // are kept in stages, the blows it applied in blows.
    void Direct(const ScriptWord* actor, const ScriptWord* other, Battle::PL_ODER order, int damage) {
        static Battle::PL_ODER action{};
        action = order;
        Battle::Direction.actorScript = actor;
        Battle::Direction.otherScript = other;
        stages.clear();
        blows.clear();
        Game::Maker<void(const Battle::PL_ODER&, int)>::Scope blow(
            Battle::Makers::blow, [this](const Battle::PL_ODER& a, int d) {
                blows.push_back({a.defenderSlot, d});
                drawsAtBlow = Draws();
            });
        std::vector<int>* seen = &stages;
        // The effect programs step once a frame after the scripts, as the battle's frame callback
        // does.
        std::weak_ptr<QXFramework::Behaviour> scene;
        GameHarness::beforeFrame = [&scene] {
            if (auto b = scene.lock()) Battle::BtMagic::UpdateAll(b);
        };
        Run([seen, damage, &scene](Game::GameBehaviour&, const Ptr& self) {
            scene = self;
            auto direction = std::allocate_shared<Battle::CoDirection>(QX::Allocator<Battle::CoDirection>(), &action, damage);
            self->GetCoroutines().Start(std::make_shared<Recorded>(direction, seen));
        });
        GameHarness::beforeFrame = nullptr;
    }

    void Commands(Battle::BT_C acting, Battle::BT_C defending) {
        Battle::State().sides[0].command = acting;
        Battle::State().sides[1].command = defending;
        Battle::State().sides[0].defending = 0;
        Battle::State().sides[1].defending = 1;
    }

    // Runs job with the scene behaviour (for the operations that take one).
    void With(const std::function<void(const Ptr&)>& job) {
        Run([job](Game::GameBehaviour&, const Ptr& self) { job(self); });
    }

    std::vector<int> stages;
    std::vector<std::pair<int, int>> blows;
    // The draws made up to the (last) blow's damage, after what the receiver played for it.
    int drawsAtBlow = -1;
};

TEST_F(BattleDirectionScript, TheBlowMeetsTheReceivingScriptAndLandsOnce) {
    struct Case {
        const char* name;
        int damage;
        int hpAfter;
        int sleepAfter;
    } cases[] = {{"a hit", 7, 43, 0}, {"no damage", 0, 50, 0}, {"a miss", -1, 50, 3}};
    static const ScriptWord attack[] = {kAnimeStep, kBlow, kStrike, kSound, kAnimation, kEnd};
    static const ScriptWord receive[] = {kAnimeStep, kHit, kNumber, kEnd};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(1);
        Commands(Battle::BT_C_ATTACK, Battle::BT_C_SURRENDER);
        Player(1).p.status[1] = 3;
        Direct(attack, receive, {0, 1, 0, 1}, c.damage);
        EXPECT_EQ(Player(1).p.hp, c.hpAfter);
        EXPECT_EQ(Player(1).p.status[1], c.sleepAfter) << "a landed blow wakes the fighter, a miss does not";
        EXPECT_EQ(blows, (std::vector<std::pair<int, int>>{{1, c.damage}}));
        EXPECT_EQ(stages, std::vector<int>{0}) << "no replay";
        EXPECT_EQ(*Battle::Direction.otherScript, kEnd);
        // A blow without damage plays the impact (one draw); a hit plays the reaction instead.
        if (c.damage == 0) {
            EXPECT_EQ(drawsAtBlow, 1);
        }
        if (c.damage == -1) {
            EXPECT_EQ(drawsAtBlow, 0);
        }
    }
}

// Scripts that never deliver the blow (none at all, or two that end at once) still land it once.
TEST_F(BattleDirectionScript, ScriptsWithoutABlowStillLandItOnce) {
    static const ScriptWord endOnly[] = {kEnd};
    for (const ScriptWord* script : {static_cast<const ScriptWord*>(nullptr), endOnly}) {
        Ready(1);
        Commands(Battle::BT_C_ATTACK, Battle::BT_C_DEFEND);
        Direct(script, script, {0, 1, 0, 1}, 9);
        EXPECT_EQ(Player(1).p.hp, 41);
        EXPECT_EQ(blows.size(), 1u);
    }
}

// A killing blow on a player or a ranked monster is shown three times (stages 2, 3 and 5 to 6)
// and counted once; on a monster of rank 0 or 5 it is shown once.
TEST_F(BattleDirectionScript, AKillingBlowIsReplayedThreeTimesAndCountedOnce) {
    struct Case {
        int opponent;
        int rank;
        std::vector<int> stages;
    } cases[] = {{1, 0, {0, 2, 3, 5, 6}}, {kMonster, 2, {0, 2, 3, 5, 6}}, {kMonster, 0, {0}}, {kMonster, 5, {0}}};
    static const ScriptWord attack[] = {kAnimeStep, kBlow, kStrike, kSound, kAnimeStep, kAnimation, kEnd};
    static const ScriptWord receive[] = {kHit, kNumber, kEnd};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opponent " << c.opponent << " rank " << c.rank);
        Ready(c.opponent);
        Monster().rank = c.rank;
        Commands(Battle::BT_C_ATTACK, Battle::BT_C_DEFEND);
        Direct(attack, receive, {0, 1, 0, 1}, 60);
        EXPECT_EQ(stages, c.stages);
        EXPECT_EQ(Fighter(c.opponent).hp, 0);
        EXPECT_EQ(blows, (std::vector<std::pair<int, int>>{{1, 60}})) << "the damage lands once";
        EXPECT_EQ(SpeedSetting, Battle::kBattleSpeed) << "the slow motion is over";
    }
}

// A finisher met by a counter: action 30 sends the attacker to its stance script, the defender's
// wait 8013 plays the counter pose and its blow lands on the attacker.
TEST_F(BattleDirectionScript, ACounterTurnsTheBlowOnTheAttacker) {
    static const ScriptWord stance[] = {kHit, kNumber, kEnd};
    static const ScriptWord afterHit[] = {kNumber, kEnd};
    static const ScriptWord finisher[] = {kAnimeStep, kCounterJump, At(stance), kBlow, kStrike, kSound, kEnd};
    static const ScriptWord counter[] = {kAnimeStep, kHitOrCounter, At(afterHit), kBlow, kStrike, kSound, kAnimation, kEnd};
    Ready(1);
    Commands(Battle::BT_C_FINISHER, Battle::BT_C_COUNTER);
    Direct(finisher, counter, {0, 1, 1, 0}, 12);
    EXPECT_EQ(Player(0).p.hp, 38) << "the counter's blow";
    EXPECT_EQ(Player(1).p.hp, 50) << "the finisher never struck";
    EXPECT_EQ(blows, (std::vector<std::pair<int, int>>{{0, 12}}));
    // A plain attack against the same counter script: it takes the blow and jumps to its end.
    Ready(1);
    Commands(Battle::BT_C_ATTACK, Battle::BT_C_COUNTER);
    static const ScriptWord attack[] = {kBlow, kStrike, kSound, kEnd};
    Direct(attack, counter, {0, 1, 0, 1}, 12);
    EXPECT_EQ(Player(1).p.hp, 38);
    EXPECT_EQ(Player(0).p.hp, 50);
}

// A class-3 player model counters in its doll only in slots 0 and 1; a partner of that class has no
// doll and counters in its own model.
TEST_F(BattleDirectionScript, ACounterPoseOutsideTheMainSlotsTakesNoDoll) {
    Ready(1);
    Battle::FillBattleSlot(2, 2);
    Player(2).p.type = 3;
    Battle::GetSlot(2)->playerModel = 1;
    Battle::Direction.hitPhase = 5;
    static const ScriptWord counter[] = {kHitOrCounter, 0, kEnd};
    const ScriptWord* p = counter;
    With([&p](const Ptr& self) {
        EXPECT_EQ(Battle::ReceiveHitAndJump(self, 2, 1, 5, p), p + 2);
        Battle::BeginCounterPose(self, 2);
    });
    EXPECT_EQ(Battle::Direction.counterModels[2], nullptr);
}

// A spell through wait 8012: the impact first, the damage in the next phase; a defence magic of
// kind 1 goes on with the defence script's own part, kind 0 (none) jumps to the end. The caster's
// wait 8011 sends it to its stance script once the spell has struck magic defence.
TEST_F(BattleDirectionScript, ASpellMeetsMagicDefence) {
    static const ScriptWord afterHit[] = {kNumber, kEnd};
    // The caster charges for a few frames: the defender already waits on 8012 when the spell strikes.
    static const ScriptWord cast[] = {kAnimeStep, kNext, kNext, kNext, kNext, kNext, kNext,
                                      kEffect,    1000,  kMagicStruck, kEnd};
    static const ScriptWord defence[] = {kEffect, 100, kAnimeStep, kMagicHit, At(afterHit), kNumber, kEffectPlayed,
                                         kStraight, 1, kEffect, 1002, kEnd};
    struct Case {
        unsigned defenceMagic;
        int straight;
    } cases[] = {{4, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defenceMagic);
        Ready(1);
        Player(1).p.m_def = c.defenceMagic;
        Commands(Battle::BT_C_MAGIC, Battle::BT_C_MAGIC_DEFENCE);
        // The charge of a spell whose scene strikes once (it ended before the spell).
        Battle::BtMagic::Instance().Controls() = {};
        Battle::BtMagic::Instance().Controls()[0].index = kStrikingMagic;
        Direct(cast, defence, {0, 1, 0, 1}, 20);
        EXPECT_EQ(blows, (std::vector<std::pair<int, int>>{{1, 20}}));
        if (c.defenceMagic == 0) {
            EXPECT_EQ(Player(1).p.hp, 30);
        }
        EXPECT_EQ(Battle::GetSlot(1)->straightMove, c.straight) << "the defence magic's own part";
        EXPECT_EQ(drawsAtBlow, 0) << "the spell strikes in phase 3, after its impact";
    }
    // A spell that reaches a living receiver in phase 2 plays its impact first (one draw) and holds
    // the wait; the damage follows in phase 3.
    Ready(1);
    Commands(Battle::BT_C_MAGIC, Battle::BT_C_MAGIC_DEFENCE);
    Battle::Direction.hitPhase = 2;
    const ScriptWord* p = defence + 3;
    ASSERT_EQ(*p, kMagicHit);
    With([&p](const Ptr& self) { EXPECT_EQ(Battle::ReceiveMagicHit(self, 1, 0, 20, p), p); });
    EXPECT_EQ(Battle::Direction.hitPhase, 3);
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(Player(1).p.hp, 50);
}

// A blow the striker takes itself (phase 6) lands on the striker and ends the receiving script.
TEST_F(BattleDirectionScript, ABlowOnOneselfLandsOnTheStriker) {
    static const ScriptWord self[] = {kAnimeStep, kBlow, 6, kSound, kNumber, kEnd};
    static const ScriptWord receive[] = {kHit, kNumber, kEnd};
    Ready(1);
    Commands(Battle::BT_C_ATTACK, Battle::BT_C_DEFEND);
    Direct(self, receive, {0, 1, 0, 0}, 8);
    EXPECT_EQ(Player(0).p.hp, 42);
    EXPECT_EQ(Player(1).p.hp, 50);
    EXPECT_EQ(blows.size(), 1u);
}

// A throw draws twice (height, then depth); without an object to fly (none can be made, or a
// ninth throw with all eight entries taken) it hands its hit phase on at once. A finisher's throw at a
// counter flies past with kind 0.
TEST_F(BattleDirectionScript, AThrowDrawsTwiceAndReportsItsKind) {
    struct Case {
        const char* name;
        Battle::BT_C acting, defending;
        bool tableFull;
        int damage;
        int reported;
    } cases[] = {{"a throw", Battle::BT_C_ATTACK, Battle::BT_C_DEFEND, false, 5, 2},
                 {"a ninth throw", Battle::BT_C_ATTACK, Battle::BT_C_DEFEND, true, 5, 2},
                 {"a miss", Battle::BT_C_ATTACK, Battle::BT_C_DEFEND, false, -1, 2},
                 {"at a counter", Battle::BT_C_FINISHER, Battle::BT_C_COUNTER, false, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(1);
        Commands(c.acting, c.defending);
        if (c.tableFull)
            for (Battle::ImageEntry& e : Battle::Direction.images) {
                e.used = 1;
                e.kind = 7;
            }
        // No behaviour: no object can be made, as with a ninth throw.
        const int reported = Battle::LaunchImageEntry(nullptr, 0, 2, c.damage, 116, 114);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(Draws(), 2);
        EXPECT_EQ(Battle::Direction.hitPhase, c.reported) << "the landing's phase, at once";
        for (const Battle::ImageEntry& e : Battle::Direction.images)
            EXPECT_EQ(e.kind, c.tableFull ? 7 : 0) << "no entry taken by an object that does not fly";
    }
    // Through the interpreter: the receiving script takes the thrown blow.
    static const ScriptWord thrower[] = {kAnimeStep, kThrow, 2, 116, 114, kAnimation, kEnd};
    static const ScriptWord receive[] = {kHit, kNumber, kEnd};
    Ready(1);
    Commands(Battle::BT_C_ATTACK, Battle::BT_C_DEFEND);
    Direct(thrower, receive, {0, 1, 0, 1}, 0);
    EXPECT_EQ(drawsAtBlow, 3) << "two for the landing point, one for the impact";
    EXPECT_EQ(blows.size(), 1u);
}

// The wait codes on slots with model objects: each holds while its condition is false and lets the
// script go on once it holds.
TEST_F(BattleDirectionScript, WaitCodesHoldUntilTheirConditionHolds) {
    Ready(1);
    std::shared_ptr<QX3D::ModelData> data = QX3D::ModelData::Load(0);
    ASSERT_NE(data, nullptr);
    auto model = QXFramework::S3DObject::Create(QX3D::Model::Create(data));
    auto otherModel = QXFramework::S3DObject::Create(QX3D::Model::Create(data));
    Battle::GetSlot(0)->model = model;
    Battle::GetSlot(1)->model = otherModel;
    auto& position = model->GetModel()->coordinate[0].position;
    auto& otherPosition = otherModel->GetModel()->coordinate[0].position;
    Battle::BattleSlot& slot = *Battle::GetSlot(0);
    struct Case {
        const char* name;
        std::vector<ScriptWord> script;
        std::function<void()> hold, release;
        std::ptrdiff_t advance;
    } cases[] = {
        {"8002", {kAnimation, kEnd}, [&] { model->animeMode = 0; }, [&] { model->animeMode = 1; }, 1},
        {"8004", {kArrived, kEnd}, [&] { slot.moving = 1; }, [&] { slot.moving = 0; }, 1},
        {"8005", {kLanded, kEnd}, [&] { position[1] = -50; }, [&] { position[1] = 0; }, 1},
        {"8006", {kFalling, kEnd}, [&] { model->velocity[1] = -3; }, [&] { model->velocity[1] = 2; }, 1},
        {"8007", {kFallenTo, -40 * 4096, kEnd},
         [&] {
             model->velocity[1] = 2;
             position[1] = -60;
         },
         [&] { position[1] = -40; }, 2},
        {"8014", {kCamera, kEnd}, [] { Battle::GetBattleCamera().mode = Battle::kCameraTween; },
         [] { Battle::GetBattleCamera().mode = Battle::kCameraStill; }, 1},
        {"8016", {kChargeOver, kEnd},
         [] { Battle::BtMagic::Instance().Controls()[0] = {1, 0, 1, 0, 0, 0, nullptr, nullptr}; },
         [] { Battle::BtMagic::Instance().Controls()[0].state = -1; }, 1},
        {"8017", {kOtherFallenTo, -10 * 4096, kEnd}, [&] { otherPosition[1] = -30; },
         [&] { otherPosition[1] = -10; }, 2},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptWord* start = c.script.data();
        const ScriptWord* p = start;
        c.hold();
        With([&p](const Ptr& self) { EXPECT_FALSE(Battle::CoDirection::Animation(self, 0, 1, 1, 5, p)); });
        EXPECT_EQ(p, start) << "held";
        c.release();
        With([&p](const Ptr& self) { EXPECT_FALSE(Battle::CoDirection::Animation(self, 0, 1, 1, 5, p)); });
        EXPECT_EQ(p - start, c.advance) << "released";
    }
    // 8001 and 8015 (no effect plays) go on at once.
    static const ScriptWord atOnce[] = {kNext, kEffectPlayed, kEnd};
    const ScriptWord* p = atOnce;
    With([&p](const Ptr& self) { Battle::CoDirection::Animation(self, 0, 1, 1, 5, p); });
    EXPECT_EQ(p, atOnce + 1);
    With([&p](const Ptr& self) { Battle::CoDirection::Animation(self, 0, 1, 1, 5, p); });
    EXPECT_EQ(p, atOnce + 2);
    Battle::BtMagic::Instance().Controls()[0] = {};
}

// Actions that change the slots and the direction state.
TEST_F(BattleDirectionScript, ActionCodesChangeTheSlotsAndTheDirection) {
    Ready(1);
    Commands(Battle::BT_C_FINISHER, Battle::BT_C_COUNTER);
    static const ScriptWord jumped[] = {kEnd};
    static const ScriptWord script[] = {kPause,       9,          kStraight, 1, kMoving, 1, kFollow, kShake,
                                        kCounterJump, At(jumped), kEnd};
    const ScriptWord* p = script;
    With([&p](const Ptr& self) { Battle::CoDirection::Animation(self, 0, 1, 1, 5, p); });
    EXPECT_EQ(p, jumped) << "a counter jumps";
    EXPECT_EQ(Battle::Direction.pauseFrames, 9);
    EXPECT_EQ(Battle::Direction.hitPhase, 5);
    EXPECT_EQ(Battle::GetSlot(0)->straightMove, 1);
    EXPECT_EQ(Battle::GetSlot(0)->moving, 1);
    EXPECT_EQ(Battle::GetSlot(1)->following, 1);
    EXPECT_EQ(Battle::GetSlot(1)->followedSlot, 0);
    EXPECT_TRUE(Battle::GetBattleCamera().shakeActive);
    // Against any other defence the counter jump goes on.
    Commands(Battle::BT_C_FINISHER, Battle::BT_C_DEFEND);
    Battle::Direction.hitPhase = 0;
    p = script + 8;
    With([&p](const Ptr& self) { Battle::CoDirection::Animation(self, 0, 1, 1, 5, p); });
    EXPECT_EQ(p, script + 10);
    EXPECT_EQ(Battle::Direction.hitPhase, 0);
}

// The loader actions start a loader only for a row that has resources to load, and the field of
// view actions set the battle camera's lens.
TEST_F(BattleDirectionScript, LoaderAndLensActions) {
    Ready(1);
    Battle::GetBattleCamera().camera = QX3D::Camera::Create();
    struct Case {
        const char* name;
        unsigned defenceMagic;
        int effectCode;
        ScriptWord action;
        bool loads;
    } cases[] = {{"a defence magic with resources", 4, 0, 22, true},
                 {"no defence magic", 0, 0, 22, false},
                 {"Bounce", 15, 0, 22, false},
                 {"a weapon special", 0, 3, 24, true},
                 {"no weapon special", 0, 0, 24, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(0).p.m_def = c.defenceMagic;
        Battle::State().effectCode = c.effectCode;
        Battle::BtMagic::Instance().RecordLoader(nullptr);
        const ScriptWord script[] = {c.action, kEnd};
        const ScriptWord* p = script;
        With([&p](const Ptr& self) { Battle::CoDirection::Animation(self, 0, 1, 1, 5, p); });
        EXPECT_EQ(p, script + 1);
        EXPECT_EQ(Battle::BtMagic::Instance().Loader() != nullptr, c.loads);
    }
    Battle::State().effectCode = 0;
    static const ScriptWord lens[] = {80, 70, kNext, 81, kEnd};
    const ScriptWord* p = lens;
    With([&p](const Ptr& self) { Battle::CoDirection::Animation(self, 0, 1, 1, 5, p); });
    EXPECT_FLOAT_EQ(Battle::GetBattleCamera().camera->fieldOfView, 70.0f);
    With([&p](const Ptr& self) { Battle::CoDirection::Animation(self, 0, 1, 1, 5, p); });
    EXPECT_FLOAT_EQ(Battle::GetBattleCamera().camera->fieldOfView, 100.0f);
    EXPECT_EQ(*p, kEnd);
}

// Camera codes and shots place the camera until the finishing replay's stage 3, then not at all.
TEST_F(BattleDirectionScript, CameraCodesAreIgnoredFromReplayStage3) {
    static const ScriptWord shot[] = {kCameraShot, 78, 0, kEnd};
    for (const int stage : {0, 2, 3, 5, 6}) {
        SCOPED_TRACE(stage);
        Ready(1);
        Battle::Direction.finishStage = stage;
        for (const ScriptWord code : {ScriptWord(kCameraCode36), ScriptWord(51), ScriptWord(75)}) {
            Battle::GetBattleCamera().mode = Battle::kCameraStill;
            Battle::ScriptCamera(0, 1, 1, int(code), -1);
            EXPECT_EQ(Battle::GetBattleCamera().mode != Battle::kCameraStill, stage < 3) << code;
        }
        Battle::GetBattleCamera().mode = Battle::kCameraStill;
        EXPECT_EQ(Battle::ScriptCameraShot(shot), shot + 3);
        EXPECT_EQ(Battle::GetBattleCamera().mode != Battle::kCameraStill, stage < 3) << "shot";
    }
}

} // namespace DirectionScriptTestLocal

namespace DirectionScriptTestLocal {

// The motions set the slot's target (and mark it moving when it has a model to move); the
// knock-back pushes away from the centre; the way home puts the model on its home place.
TEST_F(BattleDirectionScript, MotionsAimAtTheirTargets) {
    Ready(1);
    std::shared_ptr<QX3D::ModelData> data = QX3D::ModelData::Load(0);
    ASSERT_NE(data, nullptr);
    for (int slot : {0, 1}) {
        auto model = QXFramework::S3DObject::Create(QX3D::Model::Create(data));
        model->GetModel()->coordinate[0].position = {slot ? 600.0f : -600.0f, 0.0f, 0.0f, 1.0f};
        Battle::GetSlot(slot)->model = model;
    }
    // Player 0 of class 0 has the height offset 50, so it stops 200 short; 150 against a counter.
    Player(0).p.type = 0;
    Battle::GetSlot(0)->playerModel = 1;
    struct Case {
        Battle::BT_C acting, defending;
        float offsetX;
        float targetX;
    } cases[] = {{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND, 0.0f, 400.0f},
                 {Battle::BT_C_FINISHER, Battle::BT_C_COUNTER, 0.0f, 450.0f},
                 {Battle::BT_C_ATTACK, Battle::BT_C_DEFEND, 30.0f, 370.0f}};
    for (const Case& c : cases) {
        Commands(c.acting, c.defending);
        Battle::GetSlot(0)->moving = 0;
        Battle::RunToSlot(0, 1, 40, 0, {c.offsetX, 0.0f, 0.0f});
        EXPECT_FLOAT_EQ(Battle::GetSlot(0)->target[0], c.targetX);
        EXPECT_EQ(Battle::GetSlot(0)->moving, 1);
        EXPECT_EQ(Battle::GetSlot(0)->moveSound, 117);
    }
    Battle::PlaceSlotModel(1, 40, 0);
    EXPECT_EQ(Battle::GetSlot(1)->target, (std::array<float, 3>{600.0f, 0.0f, 0.0f}));
    Battle::KnockBack(0, 30.0f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(Battle::GetSlot(0)->target[0], -800.0f) << "slot 0 is pushed to the left";
    EXPECT_EQ(Battle::GetSlot(0)->moveSound, -1);
    Battle::KnockBack(1, 30.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(Battle::GetSlot(1)->target[0], 700.0f);
    auto* position = Battle::ObjectPosition(Battle::SlotObject(1));
    (*position)[0] = 123.0f;
    Battle::ReturnSlotHome(1);
    EXPECT_EQ(Battle::GetSlot(1)->moving, 0);
    EXPECT_FLOAT_EQ((*position)[0], 600.0f);
}

// The snapshot of the replay puts back the slots, the hit phase, the script positions and the
// models' poses.
TEST_F(BattleDirectionScript, TheSnapshotPutsTheSceneBack) {
    Ready(1);
    std::shared_ptr<QX3D::ModelData> data = QX3D::ModelData::Load(0);
    ASSERT_NE(data, nullptr);
    auto model = QXFramework::S3DObject::Create(QX3D::Model::Create(data));
    Battle::GetSlot(0)->model = model;
    auto& position = model->GetModel()->coordinate[0].position;
    static const ScriptWord script[] = {kNext, kEnd};
    position = {-200.0f, -10.0f, 5.0f, 1.0f};
    Battle::Direction.hitPhase = 2;
    Battle::Direction.actorScript = script;
    Battle::GetSlot(0)->moving = 1;
    Battle::TakeFinishSnapshot();
    position = {-600.0f, 0.0f, 0.0f, 1.0f};
    Battle::Direction.hitPhase = 4;
    Battle::Direction.actorScript = script + 1;
    Battle::GetSlot(0)->moving = 0;
    With([](const Ptr& self) { Battle::RestoreFinishSnapshot(self); });
    EXPECT_EQ(position, (std::array<float, 4>{-200.0f, -10.0f, 5.0f, 1.0f}));
    EXPECT_EQ(Battle::Direction.hitPhase, 2);
    EXPECT_EQ(Battle::Direction.actorScript, script);
    EXPECT_EQ(Battle::GetSlot(0)->moving, 1);
    EXPECT_EQ(Battle::GetSlot(0)->model, model);
}

} // namespace DirectionScriptTestLocal

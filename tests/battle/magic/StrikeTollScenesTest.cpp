// Teleport, Mirror Image, Berserk and Troll Toll played from their magic table rows by the effect
// player's control record 1 in a battle held on the board: the real battle behaviour, camera, models
// and effect player, stepped by the running game's frames.
#include "battle/magic/HeldEffectGame.h"

#include "battle/effects/Denomi.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/Telepo.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/script/DirectionScript.h"
#include "battle/state/DirectionState.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"
#include "support/ChangedFiles.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace StrikeTollScenesTestLocal {

using Battle::MGC_CNTRL;

constexpr int kTeleport = 20, kMirrorImage = 21, kBerserk = 23, kTrollToll = 30;

// The held battle of the effect tests, with the scene played as the effect player plays it.
class Held : public TestSupport::HeldEffectGame {
public:
    struct Play {
        int frames = 0;
        // Frames (from the start) at which hit code 3 was found.
        std::vector<int> hits;
        std::size_t objectsLeft = 0;
        std::int32_t speedAtEnd = 0;
        std::uint32_t timeUnitAtEnd = 0;
        CRandom::State randomBefore{}, randomAtEnd{};
    };

    // Plays magic `row` of slot 0 at slot 1 under the attack magic's speed (0x103) to state -1 (at
    // most limit frames), then ends the record as the player does. check runs after the start and
    // after every frame of the scene.
    // With cutAt, the player's finish step ends the record after that many frames instead.
    Play PlayRow(int row, int limit, const std::function<void(MGC_CNTRL*)>& check = nullptr, int cutAt = -1) {
        Play play;
        const Battle::EffectEntry& entry = *Battle::MagicEffectRow(row);
        const std::set<const void*> before = Objects();
        Battle::SetBattleSpeed(Battle::kEffectSpeed);
        Battle::Direction.hitPhase = 0;
        Battle::ActionAttackMotion = {};
        play.randomBefore = TestSupport::Random();
        entry.loadResource();
        MGC_CNTRL* control =
            Battle::BtMagic::Instance().StartControl(behaviour, 1, 0, 100, row, entry.init, entry.update, entry.script);
        if (check) check(control);
        while (control->state != -1 && play.frames < limit && play.frames != cutAt) {
            GameHarness::Frame();
            ++play.frames;
            if (Battle::Direction.hitPhase == 3) {
                play.hits.push_back(play.frames);
                Battle::Direction.hitPhase = 0;
            }
            if (check) check(control);
        }
        play.speedAtEnd = ::SpeedSetting;
        play.timeUnitAtEnd = QX3D::AnimeModel::TimeUnit();
        play.randomAtEnd = TestSupport::Random();
        if (play.frames == cutAt) Battle::BtMagic::Instance().FinishAllControls(behaviour);
        // The player's wait for the main effect: the smoke dies away, then the record ends with its
        // Script.
        for (int i = 0; i < 300 && !Battle::BtMagic::Instance().IsEffectPlayDone(behaviour); ++i)
            GameHarness::Frame();
        if (control->active) {
            ADD_FAILURE() << "the effect player's wait for the scene did not end";
            control->active = 0;
            control->script(behaviour, control);
        }
        for (const void* object : Objects())
            play.objectsLeft += before.count(object) ? 0 : 1;
        return play;
    }

    // The 3D objects in the scene's lists but the screen's flash, which the battle keeps.
    std::set<const void*> Objects() const {
        std::set<const void*> objects;
        QXFramework::Main& main = *behaviour->GetMain();
        for (const auto& order : main.GetObjects3D())
            if (order->object.get() != static_cast<const void*>(main.GetFlashObject().get())) objects.insert(order->object.get());
        return objects;
    }

};

// The three rows that end in a weapon strike: within a bound worked out from their states (the
// 60-frame darkening, a warp of some 50 frames, the 60-frame fades and the 120-frame camera swing),
// no hit code, no draw, nothing left in the scene after the Script, the battle speed back at 0x102
// with time unit 2, and the caster's attack script stored in its side's entry of the action's
// attack motions.
TEST(StagedMagicScenes, TeleportMirrorImageAndBerserkWriteNoHitAndHandTheCastersAttackOver) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    struct Case {
        int row;
        int bound;
    };
    for (const Case c : {Case{kTeleport, 360}, Case{kMirrorImage, 160}, Case{kBerserk, 220}}) {
        SCOPED_TRACE(c.row);
        const Held::Play play = held.PlayRow(c.row, 2000);
        EXPECT_LE(play.frames, c.bound);
        EXPECT_TRUE(play.hits.empty());
        EXPECT_EQ(play.randomAtEnd.counter, play.randomBefore.counter) << "these scenes draw nothing";
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_EQ(play.speedAtEnd, 0x102);
        EXPECT_EQ(play.timeUnitAtEnd, 2u);
        int kind = 0;
        EXPECT_EQ(Battle::ActionAttackMotion[0], Battle::GetSlotAttackMotion(0, kind)) << "slot 0's side acts: entry 0";
        EXPECT_EQ(Battle::ActionAttackMotion[1], nullptr);
        EXPECT_EQ(Battle::GetSlot(0)->animationSet, 0);
        EXPECT_EQ(Battle::GetSlot(0)->animationVariant, kind);
        EXPECT_EQ(Battle::GetSlot(0)->baseAnimation, 12);
    }
}

// A side that defends in the exchange (its defending byte set) stores into entry 1.
TEST(StagedMagicScenes, ACasterOnTheDefendingSideStoresItsAttackInEntryOne) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::GetSide(0).defending = 1;
    held.PlayRow(kBerserk, 2000);
    Battle::GetSide(0).defending = 0;
    int kind = 0;
    EXPECT_EQ(Battle::ActionAttackMotion[0], nullptr);
    EXPECT_EQ(Battle::ActionAttackMotion[1], Battle::GetSlotAttackMotion(0, kind));
}

// Teleport puts the caster on the centre side of the target at its reach, its model drawn again
// at the end; Mirror Image's copy slides out to 300 while the warp plays and goes with the Script.
TEST(StagedMagicScenes, TeleportLandsBesideTheTargetAndMirrorImagesCopySlidesOutAndGoes) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    const float targetX = Battle::SlotModelPosition(1)[0];
    const float reach = Battle::GetSlotHeightOffset(0);
    bool faded = false;
    held.PlayRow(kTeleport, 2000, [&](MGC_CNTRL* control) {
        if (control->state == 3) faded = faded || (Battle::SlotModelObject(0)->GetAttr() & QXFramework::S3DObject::kVisible) == 0;
    });
    EXPECT_TRUE(faded) << "the caster was away";
    const auto caster = Battle::SlotModelObject(0);
    ASSERT_TRUE(caster);
    EXPECT_FLOAT_EQ(Battle::SlotModelPosition(0)[0], targetX >= 0.0f ? targetX - reach : targetX + reach);
    EXPECT_NE(caster->GetAttr() & QXFramework::S3DObject::kVisible, 0u) << "faded back in";
    EXPECT_EQ(caster->GetModel()->ownPass, 1);

    float deepest = 0.0f;
    bool copied = false;
    held.PlayRow(kMirrorImage, 2000, [&](MGC_CNTRL* control) {
        if (control->state == 0 || !caster) return;
        copied = copied || (caster->GetAttr() & QXFramework::S3DObject::kCopy) != 0;
        deepest = std::max(deepest, caster->copyOffset[2]);
    });
    EXPECT_TRUE(copied);
    EXPECT_FLOAT_EQ(deepest, Battle::Telepo::kMirrorDepth);
    EXPECT_EQ(caster->GetAttr() & QXFramework::S3DObject::kCopy, 0u) << "the Script takes the copy away";
}

// Troll Toll: three draws for each pair it drops (pairs within 511 of the target in x and z), hit
// code 3 once, on the call that finds the camera's swing over (180 frames), and no pair left after
// the Script, landed or not.
TEST(StagedMagicScenes, TrollTollDrawsThreeTimesAPairAndHitsOnceWhenTheSwingIsOver) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    const float* target = Battle::SlotModelPosition(1);
    const float tx = target[0], tz = target[2];
    int dropped = 0;
    std::array<std::int32_t, Battle::Denomi::kDrops> stages{};
    bool spreadOk = true;
    const Held::Play play = held.PlayRow(kTrollToll, 2000, [&](MGC_CNTRL*) {
        if (!Battle::Denomi::GetInstancePointer()) return;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            const Battle::Denomi::Drop& drop = Battle::Denomi::GetInstance().drops[i];
            const bool fresh = drop.stage == Battle::Denomi::kFalling && stages[i] != Battle::Denomi::kFalling;
            stages[i] = drop.stage;
            if (!fresh) continue;
            ++dropped;
            EXPECT_TRUE(drop.outer && drop.inner) << "both models of the pair";
            spreadOk = spreadOk && drop.position[0] >= tx - 512.0f && drop.position[0] <= tx + 511.0f &&
                       drop.position[2] >= tz - 512.0f && drop.position[2] <= tz + 511.0f;
        }
    });
    EXPECT_GE(play.frames, 180);
    EXPECT_LE(play.frames, 190);
    ASSERT_EQ(play.hits.size(), 1u);
    EXPECT_EQ(play.hits.front(), play.frames) << "the hit comes with the end";
    EXPECT_GT(dropped, 8) << "pairs land and their records are used again";
    EXPECT_TRUE(spreadOk);
    EXPECT_EQ(play.randomAtEnd.counter - play.randomBefore.counter, 3 * dropped);
    EXPECT_EQ(play.objectsLeft, 0u);
}

// Cut short by the player's finish step, each scene leaves nothing of its own in the scene: the
// warp, the aura, Troll Toll's falling and landed pairs; Mirror Image's copy is gone.
TEST(StagedMagicScenes, AFinishBeforeTheEndLeavesNothingBehind) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    struct Cut {
        int row;
        int frame;
    };
    // Frames inside the warp, the aura's rise and the drops' falling and landing.
    for (const Cut cut : {Cut{kTeleport, 70}, Cut{kMirrorImage, 70}, Cut{kBerserk, 30}, Cut{kTrollToll, 40}}) {
        SCOPED_TRACE(cut.row);
        const Held::Play play = held.PlayRow(cut.row, 2000, nullptr, cut.frame);
        EXPECT_EQ(play.frames, cut.frame) << "cut before the end";
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_EQ(Battle::SlotModelObject(0)->GetAttr() & QXFramework::S3DObject::kCopy, 0u);
    }
}

// A drop asked for while all eight records are busy makes nothing and draws nothing; the timer
// starts again from 0.
TEST(StagedMagicScenes, TrollTollDropsNothingWhileAllEightPairsAreBusy) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(0x102);
    Battle::Denomi::LoadResource();
    Battle::Denomi& self = Battle::Denomi::GetInstance();
    for (auto& drop : self.drops)
        drop.stage = Battle::Denomi::kLanded;
    self.dropTimer = Battle::SpeedScale(4) - 1;
    const CRandom::State before = TestSupport::Random();
    self.SpawnDrop(held.behaviour, 1);
    EXPECT_EQ(TestSupport::Random().counter, before.counter);
    EXPECT_EQ(self.dropTimer, 0);
    self.drops[3].stage = Battle::Denomi::kFree;
    self.dropTimer = Battle::SpeedScale(4) - 1;
    self.SpawnDrop(held.behaviour, 1);
    EXPECT_EQ(TestSupport::Random().counter, before.counter + 3);
    EXPECT_EQ(self.drops[3].stage, Battle::Denomi::kFalling);
    for (auto& drop : self.drops)
        drop.stage = Battle::Denomi::kFree;
    Battle::Denomi::Script(held.behaviour, nullptr);
}

// A missing warp file is named on the error stream; Teleport still ends and hands the attack over.
TEST(StagedMagicScenes, AMissingWarpIsNamedAndTeleportStillEnds) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    TestSupport::ChangedFiles files({"/GameData/app/Battle/Magic/M11_00.spranm"}, {});
    testing::internal::CaptureStderr();
    const Held::Play play = held.PlayRow(kTeleport, 2000);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("M11_00.spranm"), std::string::npos) << errors;
    EXPECT_LT(play.frames, 2000);
    EXPECT_NE(Battle::ActionAttackMotion[0], nullptr);
    EXPECT_EQ(play.objectsLeft, 0u);
}

} // namespace StrikeTollScenesTestLocal

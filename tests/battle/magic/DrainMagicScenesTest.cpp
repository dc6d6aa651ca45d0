// The sealing, draining, swapping and banishing scenes (magic rows 10, 11, 17, 18, 19 and the
// union row 34) played from the magic table by the effect player's control record 1 in a battle
// held on the board: the real battle behaviour, camera, models and flash, stepped by the running
// game's frames at the attack magics' speed.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldMagicRow.h"

#include "battle/effects/EffectSteps.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/Enechg.h"
#include "battle/effects/Enetake.h"
#include "battle/effects/Gotohell.h"
#include "battle/effects/Mahogen.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "random/CRandom.h"
#include "support/ChangedFiles.h"
#include "support/RandomDraws.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace DrainMagicScenesTestLocal {

using Battle::MGC_CNTRL;
using Held = TestSupport::HeldMagicRow;
using Play = TestSupport::MagicPlay;

// Whether the instance of the class that plays the row is alive.
bool InstanceAlive(int row) {
    switch (row) {
    case 17: return Battle::Enetake::GetInstancePointer() != nullptr;
    case 18: return Battle::Enechg::GetInstancePointer() != nullptr;
    case 19: return Battle::Gotohell::GetInstancePointer() != nullptr;
    default: return Battle::Mahogen::GetInstancePointer() != nullptr;
    }
}


// The per-frame draws of Giga Drain by its rule: one per idle mote while the emitter
// runs, three more for each mote it sends, two for the target's shaking in state 1. Watches a scene
// frame by frame and counts the frames that break the rule.
class DrainDraws {
public:
    void Before(const MGC_CNTRL* control) {
        const Battle::Mahogen& self = Battle::Mahogen::GetInstance();
        m_idle = Battle::Mahogen::kParticles - self.ActiveParticles();
        m_emitting = self.emitting;
        m_shaking = control->state == 1;
        m_state = control->state;
        for (std::size_t i = 0; i < self.particles.size(); ++i)
            m_sprites[i] = self.particles[i].sprite.get();
        m_from = TestSupport::Random();
    }
    void After(const MGC_CNTRL* control) {
        const Battle::Mahogen& self = Battle::Mahogen::GetInstance();
        int sent = 0;
        for (std::size_t i = 0; i < self.particles.size(); ++i)
            sent += self.particles[i].active && self.particles[i].sprite.get() != m_sprites[i] ? 1 : 0;
        const std::int64_t made = TestSupport::Random().counter - m_from.counter;
        const std::int64_t expected = (m_emitting ? m_idle + 3 * sent : 0) + (m_shaking ? 2 : 0);
        // The frame that clears the motes (state 3 to 4) takes the ones it has just sent away too:
        // only their number of draws is left to see.
        const bool cleared = m_state == 3 && control->state == 4;
        const std::int64_t extra = made - expected;
        if (cleared ? extra < 0 || extra % 3 != 0 : extra != 0) ++broken;
        motes += sent;
        shaken += m_shaking ? 1 : 0;
    }
    int broken = 0, motes = 0, shaken = 0;

private:
    int m_idle = 0;
    bool m_emitting = false, m_shaking = false;
    int m_state = 0;
    std::array<const void*, Battle::Mahogen::kParticles> m_sprites{};
    CRandom::State m_from{};
};

// Every single-target row, from slot 0 at slot 1: it ends within a bound worked out from its states
// at the magics' speed (factor 3), writes hit code 3 once at its moment, makes exactly its draws
// (Seal Magic six a frame until the camera settles: a spark's four and the shaking's two; the others
// none), releases its instance and leaves nothing of its own in the scene.
TEST(StagedMagicScenes, EachRowEndsInItsBoundStrikesOnceAtItsMomentAndLeavesNothing) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    struct Row {
        int row;
        const char* name;
        // The state entered on the hit's frame.
        int hitState;
        int bound;
    };
    const Row rows[] = {
        // The 120-frame camera pull, then the vortex's 60-frame fade.
        {10, "Seal Magic A", 1, 200},
        {11, "Seal Magic D", 1, 200},
        // 1080 across at 15 a frame, 3.64 of growth at 0.08/3, 1200 back, 4.0 of shrinking at 0.15/3.
        {17, "Drain", 3, 400},
        // Twice: 4.0 of growth at 0.075/3, 1200 across at 15, 4.0 of shrinking at 0.2/3.
        {18, "Swap", -1, 620},
        // The 120-frame camera circle, the gate's and the spirit's short motions.
        {19, "Banish", 4, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Held::ResetFighters();
        const Play play = held.PlayRow(row.row, 0, 2000);
        ASSERT_LE(play.frames, row.bound) << "state -1 within the bound";
        ASSERT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.hits[0][1], 3);
        ASSERT_TRUE(play.entered.count(row.hitState));
        EXPECT_EQ(play.hits[0][0], play.entered.at(row.hitState)) << "the impact comes with state " << row.hitState;
        const std::uint32_t draws = row.row <= 11 ? 6u * std::uint32_t(play.entered.at(1)) : 0u;
        EXPECT_EQ(play.draws, draws);
        EXPECT_FALSE(InstanceAlive(row.row));
        EXPECT_EQ(play.objectsLeft, 0u);
        for (int i = 0; i < Battle::kImageObjects; ++i)
            EXPECT_FALSE(Battle::IsImageObjectUsed(i)) << "trail " << i;
    }
}

// The orb of Swap and Drain flies by the sign of the fighter's x less its own: it reaches the
// target and comes back to the caster whichever side each stands on, two fighters on one side
// included, and stops within one step (15) past the fighter it flew to. Drain's target shrinks
// while the orb swells there and has its size back at the end.
TEST(StagedMagicScenes, SwapAndDrainOrbsArriveWhicheverSideTheFightersStandOn) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    struct Placing {
        const char* name;
        int caster;
        // The target's x (its home spot when 0).
        float targetX;
    };
    const Placing placings[] = {
        {"slot 0 at slot 1", 0, 0.0f},
        {"slot 1 at slot 0", 1, 0.0f},
        {"both on the left, the target outside", 0, -1000.0f},
        {"both on the right, the target outside", 1, 1000.0f},
        {"both on the left, the target inside", 0, -200.0f},
    };
    for (const int row : {17, 18}) {
        for (const Placing& placing : placings) {
            SCOPED_TRACE(testing::Message() << (row == 17 ? "Drain " : "Swap ") << placing.name);
            Held::ResetFighters();
            const int target = 1 - placing.caster;
            if (placing.targetX != 0.0f) {
                auto object = Battle::SlotModelObject(target);
                ASSERT_TRUE(object);
                object->GetModel()->coordinate[0].position[0] = placing.targetX;
                object->GetModel()->matrixDirty = 1;
            }
            const float targetX = Battle::SlotModelPosition(target)[0];
            const float casterX = Battle::SlotModelPosition(placing.caster)[0];
            // The states at which the orb has arrived at the target and back at the caster.
            const int atTarget = row == 17 ? 2 : 3, atCaster = row == 17 ? 4 : 6;
            std::optional<float> stopTarget, stopCaster;
            float smallest = 1.0f;
            const Play play = held.PlayRow(row, placing.caster, 700, nullptr, [&](MGC_CNTRL* control) {
                const Battle::EnergyOrb& orb =
                    row == 17 ? Battle::Enetake::GetInstance().energy : Battle::Enechg::GetInstance().energy;
                if (control->state == atTarget && !stopTarget) stopTarget = orb.Position()[0];
                if (control->state == atCaster && !stopCaster) stopCaster = orb.Position()[0];
                if (auto object = Battle::SlotModelObject(target))
                    smallest = std::min(smallest, object->GetModel()->coordinate[0].scale[2]);
            });
            ASSERT_LT(play.frames, 700) << "the orb came back and shrank away";
            ASSERT_EQ(play.hits.size(), 1u);
            ASSERT_TRUE(stopTarget && stopCaster);
            EXPECT_LE(std::abs(*stopTarget - targetX), 15.0f) << *stopTarget << " for " << targetX;
            EXPECT_LE(std::abs(*stopCaster - casterX), 15.0f) << *stopCaster << " for " << casterX;
            EXPECT_EQ(play.objectsLeft, 0u);
            if (row == 17) {
                EXPECT_LT(smallest, 0.9f) << "the target shrank";
                EXPECT_EQ(Battle::SlotModelObject(target)->GetModel()->coordinate[0].scale[2], 1.0f);
            }
            for (int slot = 0; slot < 2; ++slot)
                EXPECT_EQ(Battle::SlotModelObject(slot)->GetAttr() & QXFramework::S3DObject::kBattleLights, 0u)
                    << "slot " << slot << " is no longer lit by the orb";
        }
    }
    Held::ResetFighters();
}

// The orb's model "M09_01" missing or damaged: an error line names it, and Swap still flies its
// orb there and back, strikes once and ends.
TEST(StagedMagicScenes, AMissingOrDamagedSwapOrbIsNamedAndTheRowStillEnds) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    const std::string file = "/GameData/app/Battle/Magic/M09_01.mdl";
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        Held::ResetFighters();
        TestSupport::ChangedFiles files(damaged ? std::set<std::string>{} : std::set<std::string>{file},
                                        damaged ? std::set<std::string>{file} : std::set<std::string>{});
        testing::internal::CaptureStderr();
        const Play play = held.PlayRow(18, 0, 700);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("M09_01"), std::string::npos) << errors;
        EXPECT_LT(play.frames, 700);
        EXPECT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.objectsLeft, 0u);
    }
}

// The spawners' draws in their order, counted by hand from the generator's next values: a spark
// takes x, z, y and its frame count; Giga Drain's emitter one draw per idle mote and, for a draw
// whose low three bits are 0, a mote that takes x, z and its frame count. All particles flying: the
// spark draws nothing; the emitter stopped draws nothing.
TEST(StagedMagicScenes, SparksAndMotesDrawInTheirOrderAndNothingWithoutRoom) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::Mahogen::LoadResource();
    Battle::Mahogen& self = Battle::Mahogen::GetInstance();
    const auto& b = held.behaviour;

    // A mote for the first idle record (the 6th), none for the second (the 10th).
    std::optional<CRandom::State> start;
    for (std::int32_t v = 1; v < 5000 && !start; ++v) {
        const std::vector<std::uint32_t> d = TestSupport::DrawsFrom({v, 8}, 5);
        if ((d[0] & 7) == 0 && (d[4] & 7) != 0) start = CRandom::State{v, 8};
    }
    ASSERT_TRUE(start);
    for (auto& particle : self.particles)
        particle.active = true;
    self.particles[5].active = self.particles[9].active = false;
    self.emitting = true;
    CRandom::GetInstance()->SetState(*start);
    self.EmitDrainParticles(b);
    const std::vector<std::uint32_t> d = TestSupport::DrawsFrom(*start, 5);
    EXPECT_EQ(TestSupport::Random().counter, start->counter + 5);
    EXPECT_TRUE(self.particles[5].active);
    EXPECT_FALSE(self.particles[9].active);
    const auto& mote = self.particles[5];
    EXPECT_EQ(mote.position[0], float(2047 - int(d[1] & 4095)));
    EXPECT_EQ(mote.position[2], float(2047 - int(d[2] & 4095)));
    EXPECT_EQ(mote.position[1], -500.0f) << "below the hole's centre (no hole: at 0)";
    const float n = float(Battle::PerFrame(120) - int(d[3] & 3));
    EXPECT_FLOAT_EQ(mote.velocity[0], -mote.position[0] / n);
    self.emitting = false;
    const std::int64_t stopped = TestSupport::Random().counter;
    self.EmitDrainParticles(b);
    EXPECT_EQ(TestSupport::Random().counter, stopped);

    // A spark from slot 1's second model object: x, z, y, then its frames.
    self.ClearParticles(b);
    const auto shadow = std::dynamic_pointer_cast<QXFramework::S3DObject>(Battle::GetSlot(1)->shadow);
    ASSERT_TRUE(shadow);
    const auto from = shadow->GetModel()->coordinate[0].position;
    const CRandom::State spark = TestSupport::Random();
    self.SpawnSealParticle(b, 1, 0);
    const std::vector<std::uint32_t> s = TestSupport::DrawsFrom(spark, 4);
    EXPECT_EQ(TestSupport::Random().counter, spark.counter + 4);
    const auto& first = self.particles[0];
    ASSERT_TRUE(first.active);
    EXPECT_EQ(first.position[0], from[0] + float(63 - int(s[0] & 127)));
    EXPECT_EQ(first.position[2], from[2] + float(63 - int(s[1] & 127)));
    EXPECT_EQ(first.position[1], from[1] - float(s[2] & 255));
    for (auto& particle : self.particles)
        particle.active = true;
    const std::int64_t full = TestSupport::Random().counter;
    self.SpawnSealParticle(b, 1, 0);
    EXPECT_EQ(TestSupport::Random().counter, full);
    self.ClearParticles(b);
    Battle::Mahogen::Release();
}

// Giga Drain as a union magic, started by the player's step 1001: the other fighters are hidden
// while it plays and shown again by its Script; it ends within its bound (the 180-frame camera,
// 241 frames of shaking, the shrink at 0.02/3, two flashes, the fall from 5000 and the last camera),
// strikes once when the target has landed, draws by its rule every frame and leaves nothing.
TEST(UnionMagicScenes, GigaDrainFromStep1001HidesTheOthersDrawsByItsRuleAndLeavesNothing) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Held::ResetFighters();
    const Battle::EffectEntry& entry = *Battle::MagicEffectRow(34);
    entry.loadResource();
    DrainDraws draws;
    bool othersShown = false, targetHidden = false;
    const auto watch = [&](MGC_CNTRL* control) {
        if (control->state == 2 || control->state == 3) return;
        const auto caster = Battle::SlotModelObject(0), target = Battle::SlotModelObject(1);
        othersShown |= (caster->GetAttr() & QXFramework::S3DObject::kVisible) != 0;
        targetHidden |= (target->GetAttr() & QXFramework::S3DObject::kVisible) == 0;
    };
    const Play play = held.Run(
        34, 1200,
        [&](MGC_CNTRL* control) {
            draws.Before(control);
            watch(control);
        },
        [&](MGC_CNTRL* control) { draws.After(control); },
        [&]() -> MGC_CNTRL* {
            auto& player = Battle::BtMagic::Instance();
            player.Controls()[0].index = 34;
            player.BmMagicEntry(held.behaviour, 0, 1001, 100);
            for (int i = 0; i < 10 && !(player.Controls()[1].active && player.Controls()[1].index == 34); ++i)
                GameHarness::Frame();
            return player.Controls()[1].active ? &player.Controls()[1] : nullptr;
        });
    ASSERT_LT(play.frames, 1000);
    EXPECT_FALSE(othersShown) << "the caster stays hidden until the Script";
    EXPECT_FALSE(targetHidden) << "the target is shown but while it is sucked away";
    EXPECT_TRUE((Battle::SlotModelObject(0)->GetAttr() & QXFramework::S3DObject::kVisible) != 0) << "shown again";
    ASSERT_EQ(play.hits.size(), 1u);
    EXPECT_EQ(play.hits[0][1], 3);
    EXPECT_EQ(play.hits[0][0], play.entered.at(6)) << "the impact as the target has landed";
    EXPECT_EQ(draws.broken, 0) << "frames whose draws broke the rule";
    EXPECT_GT(draws.motes, 100);
    EXPECT_EQ(draws.shaken, Battle::PerFrame(240) + 1);
    EXPECT_FALSE(InstanceAlive(34));
    EXPECT_EQ(play.objectsLeft, 0u);
    Battle::BtMagic::Instance().Controls()[0] = MGC_CNTRL{};
    Held::ResetFighters();
}

} // namespace DrainMagicScenesTestLocal

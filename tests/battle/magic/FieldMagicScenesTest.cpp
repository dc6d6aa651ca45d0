// The field spells' scenes (Curse, Rust, Tornado, Tidal Wave, Quake), played from their magic table
// rows by the effect player's control record 1 in a battle held on the board: the real battle
// behaviour, camera, models, slot motion and effect slots, stepped by the running game's frames.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldMagicScene.h"

#include "battle/effects/Dolly.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/Quake.h"
#include "battle/effects/Sabi.h"
#include "battle/effects/Twister.h"
#include "battle/effects/Wave.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"
#include "support/ChangedFiles.h"
#include "support/RandomDraws.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace FieldMagicScenesTestLocal {

using Battle::MGC_CNTRL;

constexpr int kCurse = 12, kRust = 22, kTornado = 25, kTidalWave = 26, kQuake = 27;

using Held = TestSupport::HeldMagicScene;

int Count(const std::vector<int>& states, std::initializer_list<int> wanted) {
    int n = 0;
    for (int s : states)
        for (int w : wanted)
            n += s == w ? 1 : 0;
    return n;
}

// The rain worked out by hand from the generator's state at the start of the scene: the lightning
// countdown over the frames the clouds take, then the streaks, three draws each (x, z, speed),
// started while free records last and freed five steps after reaching the floor.
struct RainReplay {
    CRandom::State after{};
    int rainFrames = 0;
    // The first streak: x, z and speed, from draws in that order.
    std::array<float, 3> first{};
};
RainReplay ReplayRust(const CRandom::State& from, int cloudFrames, int factor, const std::array<float, 3>& centre) {
    RainReplay out;
    CRandom copy(0);
    copy.SetState(from);
    const auto rand = [&] { return std::int32_t((copy.Step() % 0xFFFFFFFEu) >> 1); };
    int countdown = 0;
    for (int f = 0; f < cloudFrames; ++f)
        if (countdown-- == 0) countdown = (rand() & 31) * factor;
    struct Rec {
        bool active = false;
        int phase = 0;
        float y = 0, v = 0;
        std::uint32_t colour = 0;
    };
    std::array<Rec, Battle::Sabi::kDrops> recs{};
    std::int32_t rate = 4096;
    bool firstSeen = false;
    for (;;) {
        ++out.rainFrames;
        const bool full = rate >= Battle::Sabi::kFullRate;
        if (!full) rate = std::int32_t(std::trunc(double(rate) * 1.05));
        int n = rate >> 12;
        for (Rec& r : recs) {
            if (n <= 0) break;
            if (r.active) continue;
            r = Rec{true, 0, centre[1], 0, 0};
            const float x = centre[0] + 255.0f - float(rand() & 0x1FF);
            const float z = centre[2] + 255.0f - float(rand() & 0x1FF);
            r.v = float((rand() & 15) + 50);
            if (!firstSeen) out.first = {x, z, r.v};
            firstSeen = true;
            --n;
        }
        for (Rec& r : recs) {
            if (!r.active) continue;
            r.y += r.v;
            if (r.phase == 0) {
                if (r.y >= 0.0f) r.phase = 1, r.v = 0, r.colour = 0xC8C8F0;
                continue;
            }
            bool spent = true;
            std::uint32_t c = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t b = (r.colour >> shift) & 0xFF;
                spent = spent && b <= 51;
                c |= (b > 51 ? b - 51 : 0) << shift;
            }
            r.colour = c;
            if (spent) r.active = false;
        }
        if (full) break;
    }
    copy.GetState(out.after);
    return out;
}

// Every row under the casting speed: the scene ends within a bound worked out from its states,
// writes hit code 3 once at its moment, draws from the generator exactly what its rules give, and
// leaves nothing of its own in the scene once the player has freed its slots and run the Script.
TEST(StagedMagicScenes, FieldSpellsEndWithOneImpactTheirOwnDrawsAndNothingLeft) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    const int f = Battle::SpeedScale(1);
    const float* target = Battle::SlotModelPosition(1);
    const std::array<float, 3> rainCentre{target[0], target[1] - 700.0f, target[2]};

    {
        SCOPED_TRACE("Curse");
        const CRandom::State before = TestSupport::Random();
        std::optional<CRandom::State> dollDropped;
        const Held::Play play = held.PlayRow<Battle::Dolly>(kCurse, 0, 900, true, [&](MGC_CNTRL* control, int) {
            if (control->state == 1 && !dollDropped) dollDropped = TestSupport::Random();
        });
        EXPECT_EQ(play.hits, std::vector<int>{play.frames}) << "the impact comes with the last wobble step";
        EXPECT_EQ(Count(play.states, {0}), 61);
        EXPECT_EQ(Count(play.states, {5}), 15) << "the wobble";
        const auto model = Battle::SlotModelObject(1);
        ASSERT_TRUE(model);
        EXPECT_FLOAT_EQ(model->GetModel()->coordinate[0].scale[0], 1.0f);
        EXPECT_FLOAT_EQ(model->GetModel()->coordinate[0].scale[2], 1.0f);
        // A puff of smoke every f frames of states 0 and 1 (three draws each), the first in the
        // f-th frame, then two draws for each of the 120 drips.
        ASSERT_TRUE(dollDropped);
        EXPECT_EQ(dollDropped->counter - before.counter, 3 * (61 / f));
        CRandom::State expected{};
        TestSupport::DrawsFrom(before, 3 * (Count(play.states, {0, 1}) / f) + 240, &expected);
        EXPECT_EQ(TestSupport::Random().state, expected.state);
        EXPECT_EQ(TestSupport::Random().counter, expected.counter);
        EXPECT_EQ(play.objectsLeft, 0u) << "the doll goes with the scene";
        EXPECT_FALSE(play.instanceLeft);
    }
    {
        SCOPED_TRACE("Rust");
        const CRandom::State before = TestSupport::Random();
        std::array<float, 3> first{};
        const Held::Play play = held.PlayRow<Battle::Sabi>(kRust, 0, 300, true, [&](MGC_CNTRL* control, int) {
            const Battle::Sabi& self = Battle::Sabi::GetInstance();
            if (control->state == 1 && first[2] == 0.0f && self.drops[0].active)
                first = {self.drops[0].position[0], self.drops[0].position[2], self.drops[0].velocity[1]};
        });
        EXPECT_EQ(play.hits, std::vector<int>{play.frames}) << "the impact comes as the rain is at its heaviest";
        const int cloudFrames = Count(play.states, {0});
        EXPECT_GE(cloudFrames, 75) << "the clouds glide 600 at 8 a frame";
        EXPECT_LE(cloudFrames, 77);
        const RainReplay replay = ReplayRust(before, cloudFrames, f, rainCentre);
        EXPECT_EQ(Count(play.states, {1}), replay.rainFrames);
        EXPECT_EQ(TestSupport::Random().state, replay.after.state);
        EXPECT_EQ(TestSupport::Random().counter, replay.after.counter);
        EXPECT_FLOAT_EQ(first[0], replay.first[0]) << "x is drawn first";
        EXPECT_FLOAT_EQ(first[1], replay.first[1]) << "then z";
        EXPECT_FLOAT_EQ(first[2], replay.first[2]) << "then the speed";
        EXPECT_EQ(play.objectsLeft, 0u) << "streaks and splashes still under way go with the scene";
        EXPECT_FALSE(play.instanceLeft);
    }
    {
        SCOPED_TRACE("Tornado");
        const CRandom::State before = TestSupport::Random();
        bool landedAtImpact = false;
        const Held::Play play = held.PlayRow<Battle::Twister>(kTornado, 0, 600, true, [&](MGC_CNTRL*, int) {
            if (Battle::Direction.hitPhase == 3) landedAtImpact = Battle::GetSlot(1)->moving == 0;
        });
        ASSERT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.hitStates.front(), -1);
        const auto model = Battle::SlotModelObject(1);
        ASSERT_TRUE(model);
        EXPECT_FLOAT_EQ(model->GetModel()->coordinate[0].rotation[1], 90.0f) << "an odd target turns to +90";
        EXPECT_TRUE(landedAtImpact) << "the impact waits for the target to be back on its spot";
        EXPECT_FLOAT_EQ(model->GetModel()->GetPosition()[1], float(Battle::GetSlot(1)->baseHeight) / 4096.0f);
        // A puff at once, then every third (scaled) frame of states 0 and 1: one draw each.
        const int smokeFrames = Count(play.states, {0, 1});
        CRandom::State expected{};
        TestSupport::DrawsFrom(before, (smokeFrames + 2 * f) / (2 * f + 1), &expected);
        EXPECT_EQ(TestSupport::Random().state, expected.state);
        EXPECT_EQ(TestSupport::Random().counter, expected.counter);
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_FALSE(play.instanceLeft);
    }
    {
        SCOPED_TRACE("Tidal Wave");
        const CRandom::State before = TestSupport::Random();
        float turn = -1.0f;
        bool scrolling = false, scrollAfterEnd = true;
        const Held::Play play = held.PlayRow<Battle::Wave>(kTidalWave, 0, 500, true, [&](MGC_CNTRL* control, int) {
            const Battle::Wave& self = Battle::Wave::GetInstance();
            if (self.wave && turn < 0.0f) turn = self.wave->GetModel()->coordinate[0].rotation[1];
            bool listed = false;
            for (const auto& work : Battle::TsWorks())
                listed = listed || (self.wave && work->object == self.wave);
            if (control->state == 2) scrolling = scrolling || listed;
            if (control->state == -1) scrollAfterEnd = listed;
        });
        ASSERT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.hitStates.front(), 3) << "the impact starts the fade";
        EXPECT_EQ(Count(play.states, {2}), Battle::PerFrame(120) + 1) << "the hold fires on the frame that finds 0";
        EXPECT_LT(play.hits.front(), play.frames);
        EXPECT_FLOAT_EQ(turn, 180.0f) << "a caster at x <= 0 gets the wave turned";
        EXPECT_TRUE(scrolling);
        EXPECT_FALSE(scrollAfterEnd) << "the water stops once the fade is over";
        EXPECT_EQ(TestSupport::Random().counter, before.counter) << "no draws";
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_FALSE(play.instanceLeft);
    }
    {
        SCOPED_TRACE("Quake");
        const CRandom::State before = TestSupport::Random();
        std::vector<int> spawnFrames;
        std::array<int, Battle::Quake::kRocks> last{};
        const Held::Play play = held.PlayRow<Battle::Quake>(kQuake, 0, 400, true, [&](MGC_CNTRL*, int frame) {
            const Battle::Quake& self = Battle::Quake::GetInstance();
            for (std::size_t k = 0; k < last.size(); ++k) {
                if (last[k] == 0 && self.rocks[k].state != 0) spawnFrames.push_back(frame);
                last[k] = self.rocks[k].state;
            }
        });
        EXPECT_EQ(play.hits, std::vector<int>{play.frames}) << "the impact comes as the pull-back ends";
        EXPECT_GE(play.frames, 180) << "the 180-frame pull-back";
        EXPECT_LE(play.frames, 182);
        ASSERT_FALSE(spawnFrames.empty());
        EXPECT_EQ(spawnFrames.front(), 6 * f) << "the first boulder falls in the sixth (scaled) Update";
        for (std::size_t k = 0; k < spawnFrames.size(); ++k)
            EXPECT_EQ(spawnFrames[k] % (6 * f), 0);
        CRandom::State expected{};
        TestSupport::DrawsFrom(before, 3 * int(spawnFrames.size()), &expected);
        EXPECT_EQ(TestSupport::Random().state, expected.state);
        EXPECT_EQ(TestSupport::Random().counter, expected.counter);
        EXPECT_EQ(play.objectsLeft, 0u) << "boulders still falling go with the scene";
        EXPECT_FALSE(play.instanceLeft);
    }
}

// A Rust splash: its first vertex starts at 0xFFC8C8F0 and loses 51 a step on each colour byte, so
// the steps read BD/95/95, 8A/62/62, 57/2F/2F, 24/00/00; the fifth step takes it out of the scene.
TEST(StagedMagicScenes, RustSplashFadesInFiveStepsAndLeavesTheScene) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    std::vector<std::uint32_t> colours;
    std::shared_ptr<QXFramework::PolyObject> splash;
    bool registeredWhileShown = true, goneAfter = false, done = false;
    held.PlayRow<Battle::Sabi>(kRust, 0, 300, true, [&](MGC_CNTRL*, int) {
        const Battle::Sabi::Drop& drop = Battle::Sabi::GetInstance().drops[0];
        if (done) return;
        if (drop.active && drop.phase == 1) {
            if (!splash) splash = drop.splash;
            colours.push_back(drop.splashColour);
            registeredWhileShown = registeredWhileShown && held.Registered(splash);
        } else if (splash) {
            goneAfter = !held.Registered(splash) && !drop.splash;
            done = true;
        }
    });
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{0xFFC8C8F0u, 0xFF9595BDu, 0xFF62628Au, 0xFF2F2F57u, 0xFF000024u}));
    EXPECT_TRUE(splash);
    EXPECT_TRUE(registeredWhileShown);
    EXPECT_TRUE(goneAfter);
}

// With every effect slot taken the clouds get none: they count as arrived at once, the rain comes,
// and the Script takes the clouds down with the rest.
TEST(StagedMagicScenes, RustCloudsWithoutASlotCountAsArrivedAndGoWithTheScene) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    for (auto& slot : Battle::BtMagic::Instance().Slots())
        slot.used = 1;
    const Held::Play play = held.PlayRow<Battle::Sabi>(kRust, 0, 300, true, [](MGC_CNTRL* control, int) {
        // ReleaseAllEffects would free the full table; it is emptied as the scene ends.
        if (control->state == -1)
            for (auto& slot : Battle::BtMagic::Instance().Slots())
                slot = Battle::BtMagic::EffectSlot{};
    });
    EXPECT_EQ(Count(play.states, {0}), 1) << "the clouds do not hold the scene";
    EXPECT_EQ(play.hits.size(), 1u);
    EXPECT_EQ(play.objectsLeft, 0u);
}

// The six boulders in play: a try draws nothing and drops nothing, but the count starts again; one
// free record takes the next try's three draws.
TEST(StagedMagicScenes, QuakeDropsNoBoulderAndDrawsNothingWhileSixAreInPlay) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    Battle::Quake::LoadResource();
    MGC_CNTRL control{};
    control.otherSide = 1;
    Battle::Quake::Init(held.behaviour, &control);
    Battle::Quake& self = Battle::Quake::GetInstance();
    for (auto& rock : self.rocks)
        rock.state = 1;
    self.spawnCounter = Battle::SpeedScale(6) - 1;
    const CRandom::State full = TestSupport::Random();
    self.SpawnRock(held.behaviour, 1);
    EXPECT_EQ(TestSupport::Random().counter, full.counter);
    EXPECT_EQ(self.spawnCounter, 0);
    self.rocks[4].state = 0;
    self.spawnCounter = Battle::SpeedScale(6) - 1;
    self.SpawnRock(held.behaviour, 1);
    EXPECT_EQ(TestSupport::Random().counter, full.counter + 3);
    EXPECT_EQ(self.rocks[4].state, 1);
    EXPECT_TRUE(held.Registered(self.rocks[4].rock));
    Battle::Quake::Script(held.behaviour, &control);
    EXPECT_EQ(Battle::Quake::GetInstancePointer(), nullptr);
}

// A missing cloud model and a damaged Rust model: each is named on the error stream and the scene
// still ends with its impact.
TEST(StagedMagicScenes, RustWithAMissingOrDamagedFileNamesItAndStillEnds) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "damaged");
        const std::set<std::string> file{"/GameData/app/Battle/Magic/M13_00.mdl"};
        TestSupport::ChangedFiles files(missing ? file : std::set<std::string>{},
                                        missing ? std::set<std::string>{} : file);
        testing::internal::CaptureStderr();
        const Held::Play play = held.PlayRow<Battle::Sabi>(kRust, 1, 300);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("M13_00"), std::string::npos) << errors;
        EXPECT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.objectsLeft, 0u);
    }
}

} // namespace FieldMagicScenesTestLocal

// The grand spells Mega Meteor, Mega Freeze and Mega Plasma (magic rows 31-33), played by the effect
// player's control record 1 in a battle held on the board: the real battle behaviour, camera,
// models and effect pieces, stepped by the running game's frames. Each row is started directly or
// by step 1001 (which hides every fighter but the target), runs to state -1, is ended as the
// direction's wait ends it and leaves nothing of its own in the scene.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectSteps.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/MFreeze.h"
#include "battle/effects/MMelt.h"
#include "battle/effects/MPlasma.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ExplosionObject.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/stage/BattleMap.h"
#include "battle/present/BattleCamera.h"
#include "battle/state/DirectionState.h"
#include "battle/state/Explosion.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"
#include "support/ChangedFiles.h"
#include "support/RandomDraws.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace MegaMagicScenesTestLocal {

using Battle::MGC_CNTRL;

struct Row {
    int row;
    const char* name;
    // Worked out from the Part's states at the effect speed (0x103: counts scaled x3).
    int bound;
};

// Mega Meteor: 60 frames of pull-back, 300 with meteors, ~134 of drift, ~128 of plunge, the
// 120-frame white-out, 180 of shrinking fires. Mega Freeze: 180 frames of camera, the dragon's
// short motions, 180 + 120 + 60 frames of camera, three flashes of 60, 30 and 30. Mega Plasma: the
// 240-frame descent, the 360-frame orbit, then strikes of a few short motions.
const std::vector<Row> kRows{{31, "Mega Meteor", 1100}, {32, "Mega Freeze", 1000}, {33, "Mega Plasma", 800}};

// The board game with a battle between players 0 and 1 held after its introduction; the effect
// player's update runs among the battle's per-frame callbacks as in an action.
class Held {
public:
    Held() {
        started = TestSupport::StartGame();
        if (!started) return;
        record.emplace(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        behaviour = battle.Start([](const auto& scene) { return TestSupport::EnterBoard(scene, 0); });
        if (behaviour) behaviour->AddFrameCallback(&Battle::BtMagic::UpdateAll);
        // An attack magic plays at the effect speed.
        Battle::SetBattleSpeed(Battle::kEffectSpeed);
    }
    ~Held() {
        if (behaviour) Battle::BtMagic::Instance().ResetEffects(behaviour);
        behaviour.reset();
        Battle::SetBattleSpeed(Battle::kBattleSpeed);
        Battle::Direction.hitPhase = 0;
        if (started) {
            if (Game::GameMain::Current()) {
                BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
                Game::LeaveGame(1);
                TestSupport::FrameWatchdog().RunUntil([] { return Game::GameMain::Current() == nullptr; }, 200,
                                                      "the board mode to end");
            }
            record.reset();
            TestSupport::StopGame();
        }
    }

    struct Play {
        int frames = 0;
        bool ended = false;
        // Frames at which a hit code was written, and the codes.
        std::vector<std::array<int, 2>> hits;
        // (frame, state) at every change of the record's state.
        std::vector<std::array<int, 2>> states;
        // The generator before frame 1.
        CRandom::State random{};
        std::size_t objectsLeft = 0;
        bool instanceLeft = true;
    };

    // The frame at which the state first became s (-1: never).
    static int FrameOf(const Play& play, int s) {
        for (const auto& change : play.states)
            if (change[1] == s) return change[0];
        return -1;
    }

    // Plays magic row `row` of slot 0 at slot 1 to state -1 (at most bound frames); `atOnce` starts it
    // through step 1001 of the effect player. The Script follows as the direction's wait calls it:
    // once no piece that holds the battle is left, the pieces are freed first. each runs after every
    // frame of the scene with the frame number.
    Play PlayRow(int row, bool atOnce, int bound, const std::function<void(int, MGC_CNTRL*)>& each = nullptr,
                 int cutAt = -1) {
        Play play;
        Battle::BtMagic& player = Battle::BtMagic::Instance();
        const std::set<const void*> before = Objects();
        const Battle::EffectEntry& entry = *Battle::MagicEffectRow(row);
        MGC_CNTRL* control = &player.Controls()[1];
        if (atOnce) {
            player.Controls()[0].index = row;
            player.BmMagicEntry(behaviour, 0, Battle::MC_MAGIC_AT_ONCE, 100);
            for (int i = 0; i < 5 && !(control->active && control->index == row); ++i)
                GameHarness::Frame();
            EXPECT_TRUE(control->active && control->index == row) << "step 1001 started the row";
            if (each) each(0, control);
        } else {
            entry.loadResource();
            control = player.StartControl(behaviour, 1, 0, 100, row, entry.init, entry.update, entry.script);
        }
        Battle::Direction.hitPhase = 0;
        play.random = TestSupport::Random();
        int state = control->state;
        while (control->state != -1 && play.frames < bound && play.frames != cutAt) {
            GameHarness::Frame();
            ++play.frames;
            if (Battle::Direction.hitPhase != 0) {
                play.hits.push_back({play.frames, Battle::Direction.hitPhase});
                Battle::Direction.hitPhase = 0;
            }
            if (control->state != state) play.states.push_back({play.frames, state = control->state});
            if (each) each(play.frames, control);
        }
        play.ended = control->state == -1;
        for (int i = 0; i < 600 && Holding(); ++i)
            GameHarness::Frame();
        EXPECT_FALSE(Holding()) << "the pieces that hold the battle have gone";
        player.ReleaseAllEffects(behaviour, false);
        control->active = 0;
        control->script(behaviour, control);
        for (const void* object : Objects())
            play.objectsLeft += before.count(object) ? 0 : 1;
        play.instanceLeft = Battle::MMelt::GetInstancePointer() || Battle::MFreeze::GetInstancePointer() ||
                            Battle::MPlasma::GetInstancePointer();
        return play;
    }

    // Whether a piece of a kind that holds up the end of a magic is in use.
    static bool Holding() {
        for (const auto& slot : Battle::BtMagic::Instance().Slots())
            if (slot.used && (slot.type == Battle::kEffectSmoke || slot.type == Battle::kEffectFadeColour ||
                              slot.type == Battle::kEffectFaded || slot.type == Battle::kEffectParticle ||
                              slot.type == Battle::kEffectFadingSprite))
                return true;
        return false;
    }

    // The 3D objects in the scene's lists but the screen's flash, which the battle keeps.
    std::set<const void*> Objects() const {
        std::set<const void*> objects;
        QXFramework::Main& main = *behaviour->GetMain();
        for (const auto& order : main.GetObjects3D())
            if (order->object.get() != static_cast<const void*>(main.GetFlashObject().get()))
                objects.insert(order->object.get());
        return objects;
    }

    static bool Shown(int slot) {
        auto model = Battle::SlotModelObject(slot);
        return model && (model->GetAttr() & QXFramework::S3DObject::kVisible) != 0;
    }

    bool started = false;
    std::optional<TestSupport::BoardRecord::Scope> record;
    TestSupport::HeldEffectBattle battle;
    std::shared_ptr<Battle::BattleBehaviour> behaviour;
};

// The generator after n draws from `from`.
CRandom::State After(const CRandom::State& from, int n) {
    CRandom::State out{};
    TestSupport::DrawsFrom(from, n, &out);
    return out;
}

// The next draw from `random`, which moves past it.
std::uint32_t Draw(CRandom::State& random) {
    CRandom::State next{};
    const std::uint32_t value = TestSupport::DrawsFrom(random, 1, &next)[0];
    random = next;
    return value;
}

void ExpectRandom(const CRandom::State& expected) {
    const CRandom::State now = TestSupport::Random();
    EXPECT_EQ(now.state, expected.state);
    EXPECT_EQ(now.counter, expected.counter);
}

// Each row, started directly: it ends within its bound, writes hit code 3 once at its moment, shows
// the target again and leaves nothing of its own in the scene; the instance is released.
TEST(UnionMagicScenes, EachRowEndsWithOneBlowAndLeavesNothing) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const Held::Play play = held.PlayRow(row.row, false, row.bound);
        ASSERT_TRUE(play.ended) << "state -1 within " << row.bound << " frames";
        ASSERT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.hits[0][1], 3);
        // Mega Meteor: when the white-out is over (state 6); Mega Freeze: when the block bursts
        // (state 22); Mega Plasma: when the last strikes have died away (state -1).
        const int moment = row.row == 31 ? 6 : row.row == 32 ? 22 : -1;
        EXPECT_EQ(play.hits[0][0], Held::FrameOf(play, moment));
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_FALSE(play.instanceLeft);
        EXPECT_TRUE(Held::Shown(0));
        EXPECT_TRUE(Held::Shown(1));
    }
}

// Step 1001 hides every fighter but the target (Mega Meteor hides the target too, until the stage
// comes back); each row's Script shows them all again.
TEST(UnionMagicScenes, StartedByStep1001TheyShowTheOtherFightersAgain) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        bool checked = false;
        const Held::Play play = held.PlayRow(row.row, true, row.bound, [&](int frame, MGC_CNTRL*) {
            if (frame != 0) return;
            checked = true;
            EXPECT_FALSE(Held::Shown(0)) << "the caster is hidden";
            EXPECT_EQ(Held::Shown(1), row.row != 31) << "the target";
        });
        EXPECT_TRUE(checked);
        EXPECT_TRUE(play.ended);
        EXPECT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_TRUE(Held::Shown(0));
        EXPECT_TRUE(Held::Shown(1));
    }
}

// Mega Meteor draws two numbers for each small meteor it starts (none on a tick while all four
// fly) and one for each fire whose smoke counter has run past 10 (scaled), nothing else.
TEST(UnionMagicScenes, MegaMeteorDrawsForItsMeteorsAndItsFiresOnly) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    int started = 0;
    std::array<std::weak_ptr<QXFramework::S3DObject>, 4> seen{};
    const Held::Play play = held.PlayRow(31, false, 1100, [&](int, MGC_CNTRL*) {
        const auto& meteors = Battle::MMelt::GetInstance().meteors;
        for (std::size_t k = 0; k < meteors.size(); ++k) {
            const auto& now = meteors[k].meteor;
            if (now && (seen[k].expired() || seen[k].lock() != now)) ++started;
            seen[k] = now;
        }
    });
    ASSERT_TRUE(play.ended);
    EXPECT_GT(started, 4);
    // A meteor is tried every fourth frame of state 1; four in flight for 125 frames each leave
    // most tries without a record.
    const int tries = (Held::FrameOf(play, 2) - Held::FrameOf(play, 1) + 3) / 4;
    EXPECT_LT(started, tries);

    // The fires: eight at 6.0 shrinking by 0.1 (divided) a frame from the frame after state 6.
    int fireDraws = 0;
    CRandom::State random = After(play.random, 2 * started);
    std::array<float, 8> scale{};
    std::array<int, 8> counter{};
    std::array<bool, 8> burning{};
    scale.fill(6.0f);
    burning.fill(true);
    const int from = Held::FrameOf(play, 6), to = Held::FrameOf(play, -1);
    for (int frame = from + 1; frame <= to; ++frame)
        for (std::size_t j = 0; j < 8; ++j) {
            if (!burning[j]) continue;
            scale[j] -= Battle::SpeedDivide(0.1f);
            if (scale[j] <= 0.0f) {
                burning[j] = false;
                continue;
            }
            if (counter[j]++ > Battle::SpeedScale(10)) {
                ++fireDraws;
                if ((Draw(random) & 7) == 0) counter[j] = 0;
            }
        }
    EXPECT_GT(fireDraws, 0);
    ExpectRandom(random);
}

// Mega Freeze: state 0 lasts one frame; a flash draws one number (its countdown) in states 0 and
// 1, a breath puff three in states 2 and 3 every third step (scaled), a blast puff two in every
// frame of states 5, 10 and 11; the block bursts into six drawn shard bursts.
TEST(UnionMagicScenes, MegaFreezeDrawsForFlashesBreathAndBlastAndShattersTheBlock) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    std::size_t explosionsBefore = 0, explosionsAtBurst = 0, drawersAtBurst = 0;
    const Held::Play play = held.PlayRow(32, false, 1000, [&](int frame, MGC_CNTRL* control) {
        if (frame == 1) explosionsBefore = Battle::Explosions().size();
        if (control->state != 22 || drawersAtBurst != 0) return;
        explosionsAtBurst = Battle::Explosions().size();
        QXFramework::Main& main = *held.behaviour->GetMain();
        for (const auto& drawer : Battle::MFreeze::GetInstance().shards)
            drawersAtBurst += main.FindRegistered3D(drawer) ? 1 : 0;
    });
    ASSERT_TRUE(play.ended);
    ASSERT_FALSE(play.states.empty());
    EXPECT_EQ(play.states[0][0], 1);
    EXPECT_EQ(play.states[0][1], 1);
    EXPECT_EQ(explosionsAtBurst, explosionsBefore + 6);
    EXPECT_EQ(drawersAtBurst, 6u);

    const int dragon = Held::FrameOf(play, 2), breathEnd = Held::FrameOf(play, 4);
    const int blastFrom = Held::FrameOf(play, 5), blastTo = Held::FrameOf(play, 12);
    ASSERT_TRUE(dragon > 0 && breathEnd > dragon && blastFrom > breathEnd && blastTo > blastFrom);
    CRandom::State random = play.random;
    const auto draw = [&random] { return Draw(random); };
    int countdown = 0;
    for (int frame = 1; frame <= dragon; ++frame)
        countdown = countdown == 0 ? Battle::SpeedScale(int(draw() & 7) + 20) : countdown - 1;
    countdown = 0;
    int puffs = 0;
    for (int frame = dragon + 1; frame <= breathEnd; ++frame) {
        if (countdown != 0) {
            --countdown;
            continue;
        }
        countdown = Battle::SpeedScale(2);
        random = After(random, 3);
        ++puffs;
    }
    EXPECT_GT(puffs, 0);
    random = After(random, 2 * (blastTo - blastFrom));
    ExpectRandom(random);
}

// Mega Plasma: a flicker draws its countdown in state 0; a pair of strikes draws five numbers in
// state 1, the countdown first, then x and z of each strike around the target's point.
TEST(UnionMagicScenes, MegaPlasmaDrawsForFlickersAndStrikePairsInOrder) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    // The frame after the orbit has begun holds the first pair: its points come from the draws
    // made in it, after the countdown's.
    bool armed = false, checked = false;
    CRandom::State atPair{};
    const Held::Play play = held.PlayRow(33, false, 800, [&](int, MGC_CNTRL* control) {
        if (checked) return;
        if (!armed) {
            armed = control->state == 1;
            atPair = TestSupport::Random();
            return;
        }
        checked = true;
        const std::vector<std::uint32_t> d = TestSupport::DrawsFrom(atPair, 5);
        const Kernel::CMatrix& m = Battle::SlotModelObject(1)->GetModel()->GetMatrix();
        const auto& strikes = Battle::MPlasma::GetInstance().strikes;
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_TRUE(strikes[k].active);
            EXPECT_FLOAT_EQ(strikes[k].point[0], m.m[3][0] + 511.0f - float(d[1 + 2 * k] & 1023));
            EXPECT_FLOAT_EQ(strikes[k].point[2], m.m[3][2] + 511.0f - float(d[2 + 2 * k] & 1023));
        }
    });
    EXPECT_TRUE(checked);
    ASSERT_TRUE(play.ended);
    const int orbit = Held::FrameOf(play, 1), last = Held::FrameOf(play, 2);
    ASSERT_TRUE(orbit > 0 && last > orbit);
    CRandom::State random = play.random;
    const auto draw = [&random] { return Draw(random); };
    int countdown = 0;
    for (int frame = 1; frame <= orbit; ++frame)
        countdown = countdown == 0 ? Battle::PerFrame(60) + Battle::SpeedScale(int(draw() & 7)) : countdown - 1;
    countdown = 0;
    int pairs = 0;
    for (int frame = orbit + 1; frame <= last; ++frame) {
        if (countdown != 0) {
            --countdown;
            continue;
        }
        countdown = Battle::PerFrame(60) - Battle::SpeedScale(int(draw() & 7));
        random = After(random, 4);
        ++pairs;
    }
    EXPECT_GE(pairs, 6);
    ExpectRandom(random);
}

// Cut short (the Script before state -1: Mega Meteor while the camera follows the plunging
// asteroid, Mega Freeze with its backdrop up, Mega Plasma with strikes in flight), each scene takes
// down what it made, lets the camera go and puts back the stage and the fighters.
TEST(UnionMagicScenes, AScriptBeforeTheEndLeavesNothingBehind) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    const std::array<int, 3> cuts{550, 400, 300};
    for (std::size_t k = 0; k < kRows.size(); ++k) {
        const Row& row = kRows[k];
        SCOPED_TRACE(row.name);
        const Held::Play play = held.PlayRow(row.row, true, row.bound, nullptr, cuts[k]);
        EXPECT_FALSE(play.ended);
        EXPECT_TRUE(play.hits.empty());
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_FALSE(play.instanceLeft);
        EXPECT_TRUE(Held::Shown(0));
        EXPECT_TRUE(Held::Shown(1));
        auto stage = std::dynamic_pointer_cast<Battle::BattleMap>(held.behaviour->GetMain()->GetStage());
        if (stage) {
            EXPECT_EQ(stage->drawFlags, 3);
        }
        EXPECT_EQ(Battle::GetBattleCamera().followA, nullptr);
    }
}

// With every slot of the effect player taken, a strike's column has no slot to be taken down by:
// it leaves the scene at once, and the scene still ends with its blow.
TEST(UnionMagicScenes, MegaPlasmaColumnsWithoutASlotGoAtOnce) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::BtMagic& player = Battle::BtMagic::Instance();
    int columns = 0, frames = 0;
    const Held::Play play = held.PlayRow(33, false, 800, [&](int, MGC_CNTRL*) {
        // Taken after the start, so that the clouds still have theirs.
        while (player.AddEffect(Battle::kEffectPlain, nullptr, nullptr)) {
        }
        const auto& models = Battle::MPlasma::GetInstance().models;
        ASSERT_GT(models.size(), 5u);
        for (const auto& order : held.behaviour->GetMain()->GetObjects3D())
            if (auto object = std::dynamic_pointer_cast<QXFramework::S3DObject>(order->object))
                columns += object->GetModel() && object->GetModel()->data == models[5] ? 1 : 0;
        ++frames;
    });
    EXPECT_TRUE(play.ended);
    EXPECT_EQ(play.hits.size(), 1u);
    EXPECT_GT(frames, 600);
    EXPECT_EQ(columns, 0);
    EXPECT_EQ(play.objectsLeft, 0u);
}

// A file of each scene missing or damaged (Mega Meteor's small meteor, Mega Freeze's dragon, Mega
// Plasma's column and sparks): an error line names it, the scene plays without that picture, lands
// its blow once and ends.
TEST(UnionMagicScenes, AMissingOrDamagedFileIsNamedAndTheRowStillEnds) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    struct Case {
        int row;
        std::set<std::string> missing, damaged;
        std::vector<std::string> named;
    };
    const std::vector<Case> cases{
        {31, {"/GameData/app/Battle/Magic/MM00_03.mdl"}, {}, {"MM00_03.mdl"}},
        {32, {}, {"/GameData/app/Battle/Magic/MM01B_00.mdl"}, {"MM01B_00.mdl"}},
        {33, {"/GameData/app/Battle/Magic/MM02_05.mdl"}, {"/GameData/app/Battle/Magic/MM02_00.spranm"},
         {"MM02_05.mdl", "MM02_00.spranm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TestSupport::ChangedFiles files(c.missing, c.damaged);
        testing::internal::CaptureStderr();
        const Held::Play play = held.PlayRow(c.row, false, 1100);
        const std::string errors = testing::internal::GetCapturedStderr();
        for (const std::string& name : c.named)
            EXPECT_NE(errors.find(name), std::string::npos) << errors;
        EXPECT_TRUE(play.ended);
        EXPECT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.objectsLeft, 0u);
    }
}

} // namespace MegaMagicScenesTestLocal

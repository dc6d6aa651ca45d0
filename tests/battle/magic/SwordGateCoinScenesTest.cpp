// The scenes of Sword Dancer and Heavensgate (union magic rows 35 and 36) and of the coin spells
// (rows 14, 15, 16, 24, 28 and 29), played from the magic table by the effect player's control
// record 1 in a battle held on the board: the real battle behaviour, camera and models, stepped by
// the running game's frames.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectSteps.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/Gate.h"
#include "battle/effects/Sword.h"
#include "battle/effects/Zenitake.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DirectionState.h"
#include "battle/state/Explosion.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"
#include "support/ChangedFiles.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace SwordGateCoinScenesTestLocal {

using Battle::MGC_CNTRL;

constexpr int kNoWrite = -99;
constexpr int kSword = 35;
constexpr int kGate = 36;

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
        // The speed setting of an attack magic's scene.
        Battle::SetBattleSpeed(0x103);
    }
    ~Held() {
        if (behaviour) Battle::BtMagic::Instance().ResetEffects(behaviour);
        Battle::Direction.hitPhase = 0;
        behaviour.reset();
        GameHarness::beforeFrame = nullptr;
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

    // What one scene did.
    struct Play {
        int frames = 0;
        // Frames (from the start) at which hit code 3 was written.
        std::vector<int> hits;
        // Frames in which the generator moved.
        std::vector<int> drawFrames;
        std::size_t objectsLeft = 0;
        bool instanceLeft = false;
    };

    // Plays magic row `row` of slot `side` at the other slot until state -1 and the end of the
    // pieces that hold the player's wait (at most limit frames), or until cut says so; then ends
    // the record as the player does. check runs after the start and after every frame.
    Play PlayRow(int row, int side, int limit, const std::function<void(MGC_CNTRL*)>& check = nullptr,
                 const std::function<bool(const MGC_CNTRL*)>& cut = nullptr) {
        Play play;
        const Battle::EffectEntry& entry = Battle::MagicEffectTable[std::size_t(row)];
        const std::set<const void*> before = Objects();
        entry.loadResource();
        MGC_CNTRL* control =
            Battle::BtMagic::Instance().StartControl(behaviour, 1, side, 100, row, entry.init, entry.update, entry.script);
        if (check) check(control);
        const auto holding = [] {
            const auto& slots = Battle::BtMagic::Instance().Slots();
            return std::any_of(slots.begin(), slots.end(), [](const Battle::BtMagic::EffectSlot& s) {
                return s.used && s.type >= Battle::kEffectSmoke && s.type != Battle::kEffectAbsorb &&
                       s.type != Battle::kEffectAbsorbParticle;
            });
        };
        while ((control->state != -1 || holding()) && play.frames < limit && !(cut && cut(control))) {
            const int counter = TestSupport::Random().counter;
            Battle::Direction.hitPhase = kNoWrite;
            GameHarness::Frame();
            ++play.frames;
            if (Battle::Direction.hitPhase == 3) play.hits.push_back(play.frames);
            Battle::Direction.hitPhase = 0;
            if (TestSupport::Random().counter != counter) play.drawFrames.push_back(play.frames);
            if (check) check(control);
        }
        if (!cut || !cut(control)) Battle::BtMagic::Instance().ReleaseAllEffects(behaviour, false);
        control->active = 0;
        control->script(behaviour, control);
        Battle::BtMagic::Instance().ReleaseAllEffects(behaviour, true);
        // The battle's shard bursts are its own and leave by themselves.
        std::set<const void*> bursts;
        for (const auto& burst : Battle::Explosions())
            bursts.insert(burst.get());
        for (const void* object : Objects())
            play.objectsLeft += before.count(object) || bursts.count(object) ? 0 : 1;
        play.instanceLeft = Battle::Sword::GetInstancePointer() || Battle::Gate::GetInstancePointer() ||
                            Battle::Zenitake::GetInstancePointer();
        return play;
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

    bool started = false;
    std::optional<TestSupport::BoardRecord::Scope> record;
    TestSupport::HeldEffectBattle battle;
    std::shared_ptr<Battle::BattleBehaviour> behaviour;
};

float FieldOfView() {
    const auto& camera = Battle::GetBattleCamera().camera;
    return camera ? camera->fieldOfView : 0.0f;
}

// Whether Heavensgate's looping gate sound (69) still plays.
bool GateSoundLoops() {
    for (const auto& [voice, se] : QXFramework::SoundPlayerInstance().PlayingSEs())
        if (se.number == 69 && se.loop) return true;
    return false;
}

bool Visible(int slot) {
    auto model = Battle::SlotModelObject(slot);
    return model && (model->GetAttr() & QXFramework::S3DObject::kVisible) != 0 && model->hideCounter == 0;
}

// Sword Dancer, cast from either side: the scene ends within its bound (at the magic's speed the
// camera's 60-frame move, the figure's rise of 3000 at 100 a frame, the waits of 30 and 60 frames,
// the two 40-frame waits and two 20-frame flashes make some 360 frames; the figure's, the dancer's
// and the swords' fourteen one-shot motions in turn, of at most five ticks of the data's
// animations each, the rest); hit code 3 comes once, in the
// frame it ends; its only draws are StartBlades' 96, all in one frame and in their order (part,
// x, y, z, spin x, spin y a blade); the trails and the field of view are given back, and nothing
// of it stays in the scene.
TEST(UnionMagicScenes, SwordDancerEndsWithOneBlowAndDrawsOnlyForItsBlades) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const int side : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "cast by slot " << side);
        const float fov = FieldOfView();
        CRandom::State atBlades{};
        bool bladesChecked = false;
        const Held::Play play = held.PlayRow(kSword, side, 2000, [&](MGC_CNTRL* control) {
            Battle::Sword* self = Battle::Sword::GetInstancePointer();
            if (!self) return;
            if (control->state >= 0 && control->state < 14) atBlades = TestSupport::Random();
            if (control->state == 5) {
                EXPECT_NE(FieldOfView(), fov) << "narrowed for the dancer";
                for (int trail : self->trails)
                    EXPECT_GE(trail, 0);
            }
            if (control->state == 14 && !bladesChecked) {
                bladesChecked = true;
                const std::vector<std::uint32_t> d = TestSupport::DrawsFrom(atBlades, 96);
                for (std::size_t i = 0; i < Battle::Sword::kBlades; ++i) {
                    const auto& blade = self->blades[i];
                    ASSERT_TRUE(blade);
                    EXPECT_EQ(blade->objectFilter, int((d[6 * i] & 511) % 3)) << "blade " << i;
                    const auto& p = blade->GetModel()->GetPosition();
                    EXPECT_EQ(p[0], float(511 - int(d[6 * i + 1] & 1023))) << "blade " << i;
                    EXPECT_EQ(p[2], float(1023 - int(d[6 * i + 3] & 2047))) << "blade " << i;
                    EXPECT_FLOAT_EQ(blade->angularVelocity[1], float(d[6 * i + 5] & 15) * 360.0f / 4096.0f);
                }
            }
        });
        EXPECT_LE(play.frames, 1100);
        EXPECT_EQ(play.hits, std::vector<int>{play.frames});
        EXPECT_TRUE(bladesChecked);
        ASSERT_EQ(play.drawFrames.size(), 1u);
        CRandom::State after{};
        TestSupport::DrawsFrom(atBlades, 96, &after);
        EXPECT_EQ(TestSupport::Random().counter, after.counter);
        EXPECT_EQ(TestSupport::Random().state, after.state);
        EXPECT_EQ(FieldOfView(), fov);
        for (int i = 0; i < Battle::kImageObjects; ++i)
            EXPECT_FALSE(Battle::IsImageObjectUsed(i));
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_FALSE(play.instanceLeft);
        EXPECT_TRUE(Visible(0) && Visible(1));
    }
}

// Cut short at any of its middle states, Sword Dancer takes down what it shows, gives the camera
// its field of view back (before state 15, which would have) and shows the fighters again.
TEST(UnionMagicScenes, SwordDancerCutShortLeavesNothingAndGivesTheFieldOfViewBack) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const int at : {5, 9, 13, 14, 16}) {
        SCOPED_TRACE(testing::Message() << "cut in state " << at);
        const float fov = FieldOfView();
        const Held::Play play =
            held.PlayRow(kSword, 0, 2000, nullptr, [at](const MGC_CNTRL* control) { return control->state == at; });
        EXPECT_EQ(FieldOfView(), fov);
        EXPECT_EQ(play.objectsLeft, 0u);
        for (int i = 0; i < Battle::kImageObjects; ++i)
            EXPECT_FALSE(Battle::IsImageObjectUsed(i));
        EXPECT_TRUE(Visible(0) && Visible(1));
        EXPECT_EQ(Battle::GetSlot(1)->moving, 0);
        Battle::GetSlot(1)->moving = 0;
    }
}

// With only two free entries in the image-object table the dancer trails two blades, keeps -1 for
// the others and removes only its own two.
TEST(UnionMagicScenes, SwordDancerKeepsMinusOneForTrailsTheTableCannotGive) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    auto& table = Battle::ImageObjectTable();
    for (int i = 0; i < 6; ++i)
        table[std::size_t(i)].used = 1;
    std::array<int, 6> trails{};
    const Held::Play play = held.PlayRow(kSword, 0, 2000, [&](MGC_CNTRL* control) {
        if (control->state == 6)
            if (Battle::Sword* self = Battle::Sword::GetInstancePointer()) trails = self->trails;
    });
    EXPECT_EQ(trails, (std::array<int, 6>{6, 7, -1, -1, -1, -1}));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Battle::IsImageObjectUsed(i)) << "entry " << i << " is not the scene's";
    EXPECT_FALSE(Battle::IsImageObjectUsed(6) || Battle::IsImageObjectUsed(7));
    EXPECT_EQ(play.hits.size(), 1u);
    for (int i = 0; i < 6; ++i)
        table[std::size_t(i)].used = 0;
}

// A missing or damaged dancer model is named on the error output; the scene still ends with its
// blow.
TEST(UnionMagicScenes, AMissingOrDamagedDancerIsNamedAndTheSceneStillEnds) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    const std::string file = "/GameData/app/Battle/Magic/MM04_03.mdl";
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        std::optional<TestSupport::ChangedFiles> files;
        if (damaged)
            files.emplace(std::set<std::string>{}, std::set<std::string>{file});
        else
            files.emplace(std::set<std::string>{file}, std::set<std::string>{});
        testing::internal::CaptureStderr();
        const Held::Play play = held.PlayRow(kSword, 0, 2000);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("MM04_03"), std::string::npos) << errors;
        EXPECT_LT(play.frames, 2000);
        EXPECT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.objectsLeft, 0u);
    }
}

// Heavensgate, at a target on either side: it ends within its bound (the flashes, two dragon
// motions, the 40-frame light fade, the heavens' motion, the camera's 30-frame pull, the 30-frame
// ride and the maw's flight), writes hit code 3 once when the maw has gone, a fade before its
// end; the dragon flies off toward the target's side of the field; it draws nothing, stops the
// gate's loop and leaves nothing in the scene.
TEST(UnionMagicScenes, HeavensgateEndsWithOneBlowAfterTheMawAndDrawsNothing) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const int side : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "cast by slot " << side);
        const CRandom::State before = TestSupport::Random();
        float dragonSpeed = 0.0f;
        int hiddenAt = -1, frame = 0;
        bool rode = false;
        const Held::Play play = held.PlayRow(kGate, side, 2000, [&](MGC_CNTRL* control) {
            ++frame;
            Battle::Gate* self = Battle::Gate::GetInstancePointer();
            if (!self) return;
            if (control->state == 3 && self->dragon) dragonSpeed = self->dragon->velocity[0];
            if (control->state == 9) rode = true;
            if (control->state == 11 && hiddenAt < 0) {
                hiddenAt = frame - 1;
                EXPECT_TRUE(!self->maw || self->maw->GetAttr() == 0);
            }
        });
        EXPECT_LE(play.frames, 900);
        ASSERT_EQ(play.hits.size(), 1u);
        EXPECT_EQ(play.hits.front(), hiddenAt) << "the blow when the maw has gone";
        EXPECT_LT(play.hits.front(), play.frames) << "then the red fade";
        EXPECT_TRUE(rode);
        const float targetX = Battle::SlotModelPosition(side ^ 1)[0];
        EXPECT_EQ(dragonSpeed, targetX > 0.0f ? 1500 / Battle::PerFrame(60) : -(1500 / Battle::PerFrame(60)));
        EXPECT_TRUE(play.drawFrames.empty());
        EXPECT_EQ(TestSupport::Random().counter, before.counter);
        EXPECT_FALSE(GateSoundLoops()) << "the gate's sound stopped";
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_FALSE(play.instanceLeft);
        EXPECT_TRUE(Visible(0) && Visible(1));
    }
}

// Cut short while the gate stands, Heavensgate stops the gate's loop and leaves nothing behind.
TEST(UnionMagicScenes, HeavensgateCutShortStopsTheGateSoundAndLeavesNothing) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const int at : {2, 6, 9}) {
        SCOPED_TRACE(testing::Message() << "cut in state " << at);
        const Held::Play play =
            held.PlayRow(kGate, 0, 2000, nullptr, [at](const MGC_CNTRL* control) { return control->state == at; });
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_FALSE(GateSoundLoops());
    }
}

// Started by step 1001, rows 35 and 36 play with every fighter but the target hidden, and their
// Script shows them again.
TEST(UnionMagicScenes, StartedAtOnceTheyHideTheOtherFightersAndShowThemAgain) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const int row : {kSword, kGate}) {
        SCOPED_TRACE(row);
        Battle::BtMagic& player = Battle::BtMagic::Instance();
        player.Controls()[0] = MGC_CNTRL{};
        player.Controls()[0].index = row;
        player.BmMagicEntry(held.behaviour, 0, Battle::MC_MAGIC_AT_ONCE, 100);
        MGC_CNTRL& control = player.Controls()[1];
        bool hidden = false;
        for (int f = 0; f < 2000 && !(control.active && control.state == -1); ++f) {
            GameHarness::Frame();
            if (control.active && control.index == row && control.state == 1) hidden = hidden || !Visible(0);
        }
        ASSERT_EQ(control.state, -1);
        EXPECT_TRUE(hidden) << "the caster was hidden";
        player.ReleaseAllEffects(held.behaviour, false);
        control.active = 0;
        control.script(held.behaviour, &control);
        EXPECT_TRUE(Visible(0) && Visible(1));
        Battle::Direction.hitPhase = 0;
    }
}

// The coin rows, cast from either side: Pickpocket throws 4 coins on 4 frames in a row, the
// others 16; the blow comes as the last coin is thrown (after the 40-frame tremble); each coin
// made draws twice (its z offset, then its rise), and the coins thrown while all eight are in
// flight are not made and draw nothing; the coins fly toward the caster's side, and the scene ends
// when the last has landed, leaving nothing behind.
TEST(StagedMagicScenes, CoinRowsThrowTheirCoinsAndDrawOnlyForTheCoinsMade) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    struct Case {
        int row;
        int side;
        int coins;
    };
    for (const Case& c : {Case{15, 0, 4}, Case{16, 1, 16}, Case{14, 0, 16}, Case{24, 1, 16}, Case{28, 0, 16},
                          Case{29, 1, 16}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " cast by slot " << c.side);
        const CRandom::State before = TestSupport::Random();
        int made = 0, frame = 0, firstThrow = -1, lastThrow = -1;
        float firstRise = 0.0f, firstDx = 0.0f;
        std::array<const void*, Battle::Zenitake::kCoinSlots> seen{};
        bool trembled = false;
        const Held::Play play = held.PlayRow(c.row, c.side, 1000, [&](MGC_CNTRL* control) {
            ++frame;
            Battle::Zenitake* self = Battle::Zenitake::GetInstancePointer();
            if (!self) return;
            trembled = trembled || Battle::GetSlot(c.side ^ 1)->shaking;
            for (std::size_t i = 0; i < self->coins.size(); ++i) {
                const auto& coin = self->coins[i];
                if (!coin || coin.get() == seen[i]) continue;
                seen[i] = coin.get();
                if (made++ == 0) {
                    firstThrow = frame - 1;
                    firstRise = coin->velocity[1];
                    firstDx = coin->velocity[0];
                }
                lastThrow = frame - 1;
            }
            (void)control;
        });
        EXPECT_TRUE(trembled);
        EXPECT_EQ(Battle::GetSlot(c.side ^ 1)->shaking, 0);
        const int expectedMade = std::min(c.coins, Battle::Zenitake::kCoinSlots);
        EXPECT_EQ(made, expectedMade);
        EXPECT_EQ(firstThrow, Battle::PerFrame(120) + 2);
        EXPECT_EQ(lastThrow, firstThrow + expectedMade - 1);
        EXPECT_EQ(play.hits, std::vector<int>{firstThrow + c.coins - 1});
        CRandom::State after{};
        const std::vector<std::uint32_t> d = TestSupport::DrawsFrom(before, 2 * expectedMade, &after);
        EXPECT_EQ(TestSupport::Random().counter, after.counter);
        EXPECT_EQ(TestSupport::Random().state, after.state);
        // Seen after the frame's fall of 1.27.
        EXPECT_FLOAT_EQ(firstRise, Battle::SpeedDivide(float(int(d[1] & 15) - 80)) + 1.27f);
        const float targetX = Battle::SlotModelPosition(c.side ^ 1)[0];
        EXPECT_EQ(firstDx, Battle::SpeedDivide(targetX >= 0.0f ? -75.0f : 75.0f));
        EXPECT_LE(play.frames, 400);
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_FALSE(play.instanceLeft);
    }
}

} // namespace SwordGateCoinScenesTestLocal

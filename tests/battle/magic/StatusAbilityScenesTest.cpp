// The status-giving ability scenes (Poison, Petrify, Charm, Roar, Fear), played from their ability
// table rows by the effect player's control record 1 in a battle held on the board: the real battle
// behaviour, camera, models and coroutine stack, stepped by the running game's frames.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/Charm.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/Poison.h"
#include "battle/effects/Stone.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/rules/status/StatusMessageTable.h"
#include "battle/rules/status/StatusRules.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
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

namespace StatusAbilityScenesTestLocal {

using Battle::MGC_CNTRL;

// One status row: its ability, the message of its status, whether the Hero Shield can ward it off,
// whether the target has it, and a bound on its scene's frames worked out from its states.
struct Row {
    int ability;
    const char* name;
    int message;
    bool wardable;
    std::function<bool(const GameWork::Param&)> given;
    int bound;
};

std::vector<Row> Rows() {
    return {
        // The 180-frame camera move to the target.
        {12, "Poison", 527, true, [](const GameWork::Param& p) { return p.status[8] == 1; }, 200},
        // Eleven one-shot animations of a few frames, then a 60-frame fade.
        {15, "Petrify", 535, true, [](const GameWork::Param& p) { return p.bt_stat.stone != 0; }, 400},
        // 20 frames of growth, a flight at 50 a frame, 20 of shrinking.
        {22, "Charm", 494, true, [](const GameWork::Param& p) { return p.bt_stat.charm != 0; }, 200},
        // The 60-frame tint, two one-shot motions, a 60-frame fade.
        {24, "Roar", 539, false, [](const GameWork::Param& p) { return p.bt_stat.warcry != 0; }, 300},
        // The flight at 10 a frame, the last motion, the stretch back at 0.2 a frame.
        {25, "Fear", 522, true, [](const GameWork::Param& p) { return p.bt_stat.panic == 2; }, 900},
    };
}

// The board game with a battle between players 0 and 1 held after its introduction; the effect
// player's update runs among the battle's per-frame callbacks as in an action. Messages end at
// once and are collected.
class Held {
public:
    Held() {
        started = TestSupport::StartGame();
        if (!started) return;
        record.emplace(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p) {
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
            GameWork::GetPlayerParam(p).p.name = p == 0 ? "User" : "Target";
        }
        behaviour = battle.Start([](const auto& scene) { return TestSupport::EnterBoard(scene, 0); });
        if (behaviour) behaviour->AddFrameCallback(&Battle::BtMagic::UpdateAll);
    }
    ~Held() {
        if (behaviour) Battle::BtMagic::Instance().ResetEffects(behaviour);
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
        // Frames (from the start) at which hit code 7 was found.
        std::vector<int> hits;
        bool givenBeforeScript = false;
        // The status stood when the closing coroutine had run, and the lines it showed.
        std::vector<std::string> lines;
        std::size_t objectsLeft = 0;
        bool instanceLeft = false;
    };

    // Plays ability `ability` of slot 0 at slot 1 to state -1 (at most limit frames), ends the record
    // as the player does and runs the closing coroutine. check runs after the start, after every
    // frame of the scene and after the Script.
    Play PlayRow(const Row& row, int limit, const std::function<void(MGC_CNTRL*)>& check = nullptr,
                 int cutAt = -1) {
        Play play;
        const Battle::AbilityEntry& entry = *Battle::AbilityEffectRow(row.ability);
        const std::set<const void*> before = Objects();
        shown.clear();
        entry.loadResource(0);
        MGC_CNTRL* control = Battle::BtMagic::Instance().StartControl(behaviour, 1, 0, 0, row.ability, entry.init,
                                                                      entry.update, entry.script);
        if (check) check(control);
        while (control->state != -1 && play.frames < limit && play.frames != cutAt) {
            GameHarness::Frame();
            ++play.frames;
            if (Battle::Direction.hitPhase == 7) {
                play.hits.push_back(play.frames);
                Battle::Direction.hitPhase = 0;
            }
            if (check) check(control);
        }
        play.givenBeforeScript = row.given(*Battle::GetSlot(1)->param);
        const std::size_t depth = behaviour->GetCoroutines().Size();
        control->active = 0;
        control->script(behaviour, control);
        for (const void* object : Objects())
            play.objectsLeft += before.count(object) ? 0 : 1;
        if (check) check(control);
        for (int i = 0; i < 30 && behaviour->GetCoroutines().Size() > depth; ++i)
            GameHarness::Frame();
        EXPECT_EQ(behaviour->GetCoroutines().Size(), depth) << "the closing coroutine has ended";
        play.lines = shown;
        return play;
    }

    // The 3D objects in the scene's lists but the screen's flash, which the battle keeps and the
    // scenes only tint.
    std::set<const void*> Objects() const {
        std::set<const void*> objects;
        QXFramework::Main& main = *behaviour->GetMain();
        for (const auto& order : main.GetObjects3D())
            if (order->object.get() != static_cast<const void*>(main.GetFlashObject().get())) objects.insert(order->object.get());
        return objects;
    }

    static std::string Line(int text, const char* name) { return std::string(GetText(text)) + " [" + name + "]"; }

    static void ClearStatuses(GameWork::Param& p) {
        p.status[8] = 0;
        p.bt_stat.stone = p.bt_stat.charm = p.bt_stat.warcry = p.bt_stat.panic = 0;
    }

    bool started = false;
    std::optional<TestSupport::BoardRecord::Scope> record;
    // Declared before the message scope below, whose maker then wins.
    TestSupport::HeldEffectBattle battle;
    std::shared_ptr<Battle::BattleBehaviour> behaviour;
    std::vector<std::string> shown;

private:
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope m_messages{
        Game::Makers::messageWait,
        [this](std::string_view text, int, const std::vector<QXFramework::String_Arg>& args, int) {
            std::string line(text);
            for (const auto& a : args)
                line += " [" + a.value + "]";
            shown.push_back(line);
            return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
        }};
};

// Every row, under the plain and the stretched speed setting: the scene ends within its bound, writes
// hit code 7 once (Roar when its second motion ends, the others in the frame they end), gives
// nothing before the Script; the closing coroutine then gives the target the status with its
// message, and nothing of the scene stays in the scene's lists.
TEST(StatusAbilityScenes, EachRowEndsWithOneHitAndItsClosingCoroutineGivesTheTargetTheStatus) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const std::int32_t speed : {0x102, 2}) {
        Battle::SetBattleSpeed(speed);
        for (const Row& row : Rows()) {
            SCOPED_TRACE(testing::Message() << row.name << " at speed " << speed);
            GameWork::Param& target = *Battle::GetSlot(1)->param;
            Held::ClearStatuses(target);
            const CRandom::State before = TestSupport::Random();
            const Held::Play play = held.PlayRow(row, 2000);
            EXPECT_LE(play.frames, row.bound);
            ASSERT_EQ(play.hits.size(), 1u);
            if (row.ability != 24 && row.ability != 15) {
                EXPECT_EQ(play.hits.front(), play.frames) << "the hit comes with the end";
            } else {
                EXPECT_LT(play.hits.front(), play.frames) << "the hit comes when the last motion ends, then a fade";
            }
            EXPECT_FALSE(play.givenBeforeScript);
            EXPECT_TRUE(row.given(target));
            EXPECT_EQ(play.lines, std::vector<std::string>{Held::Line(row.message, "Target")});
            EXPECT_EQ(play.objectsLeft, 0u);
            if (row.ability != 12) {
                // Only the status rules draw (Poison's drops draw as well, below).
                CRandom::State after{};
                TestSupport::DrawsFrom(before, row.ability == 25 ? 0 : 1, &after);
                EXPECT_EQ(TestSupport::Random().counter, after.counter);
            }
        }
    }
}

// A target with less than 1 HP gets neither the status nor its message.
TEST(StatusAbilityScenes, ATargetWithoutHpGetsNoStatusAndNoMessage) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        GameWork::Param& target = *Battle::GetSlot(1)->param;
        Held::ClearStatuses(target);
        target.hp = 0;
        const Held::Play play = held.PlayRow(row, 2000);
        EXPECT_FALSE(row.given(target));
        EXPECT_TRUE(play.lines.empty());
        target.hp = 999;
    }
}

// A human target with the Hero Shield (23) wards off every row but Roar when the shield's draw is 63
// or less: one draw, the dispelled line, no status. Roar is never warded off.
TEST(StatusAbilityScenes, TheHeroShieldWardsOffEveryRowButRoarWithItsDraw) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    GameWork::GetPlayerParam(1).shield = Battle::kHeroShield;
    // Seeds whose first draw wards and does not ward.
    std::optional<CRandom::State> wards, holds;
    for (std::int32_t seed = 1; seed < 200 && !(wards && holds); ++seed) {
        const CRandom::State s{seed * 7919, seed};
        const bool w = (TestSupport::DrawsFrom(s, 1).front() & 0xFF) <= 63;
        if (w && !wards) wards = s;
        if (!w && !holds) holds = s;
    }
    ASSERT_TRUE(wards && holds);
    for (const Row& row : Rows()) {
        for (const bool ward : {true, false}) {
            SCOPED_TRACE(testing::Message() << row.name << (ward ? " warded" : " held"));
            GameWork::Param& target = *Battle::GetSlot(1)->param;
            Held::ClearStatuses(target);
            // Poison's scene draws for its drops: the generator is set as the Script runs.
            const CRandom::State start = ward ? *wards : *holds;
            const Held::Play play = held.PlayRow(row, 2000, [&](MGC_CNTRL* control) {
                if (control->active == 0 && control->state == -1) CRandom::GetInstance()->SetState(start);
            });
            const bool warded = ward && row.wardable;
            EXPECT_EQ(row.given(target), !warded);
            if (warded) {
                // The status line, then the shield's.
                ASSERT_EQ(play.lines.size(), 2u) << testing::PrintToString(play.lines);
                EXPECT_EQ(play.lines.front(), Held::Line(row.message, "Target"));
                EXPECT_EQ(play.lines.back().rfind(GetText(Battle::kStatusDispelledText), 0), 0u) << play.lines.back();
                CRandom::State after{};
                TestSupport::DrawsFrom(start, 1, &after);
                EXPECT_EQ(TestSupport::Random().counter, after.counter) << "the shield's draw only";
            } else {
                EXPECT_EQ(play.lines, std::vector<std::string>{Held::Line(row.message, "Target")});
            }
        }
    }
    GameWork::GetPlayerParam(1).shield = 0;
}

// Poison: each drop it spawns takes two draws (the scene draws nothing else); a drop asked for while
// all 32 records are busy is not made and draws nothing.
TEST(StatusAbilityScenes, PoisonDrawsTwiceADropAndNothingWhenAllRecordsAreBusy) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(0x102);
    int spawned = 0;
    bool started = false;
    CRandom::State before{}, end{};
    std::array<const void*, Battle::Poison::kDrops> seen{};
    held.PlayRow(Rows().front(), 2000, [&](MGC_CNTRL* control) {
        if (control->active == 0) return;
        Battle::Poison& self = Battle::Poison::GetInstance();
        if (!started) before = TestSupport::Random();
        started = true;
        // A new drop: a record in its rising phase with a sprite not seen before.
        for (std::size_t i = 0; i < self.drops.size(); ++i) {
            const auto& drop = self.drops[i];
            if (drop.active && drop.phase == 0 && drop.sprite.get() != seen[i]) ++spawned;
            seen[i] = drop.active && drop.phase == 0 ? drop.sprite.get() : nullptr;
        }
        end = TestSupport::Random();
    });
    EXPECT_GT(spawned, 20);
    EXPECT_EQ(end.counter - before.counter, 2 * spawned);

    // The rule directly: a full pool draws nothing, a free record two draws.
    Battle::Poison::LoadResource(0);
    Battle::Poison& self = Battle::Poison::GetInstance();
    for (auto& drop : self.drops)
        drop.active = 1;
    const CRandom::State full = TestSupport::Random();
    Battle::Poison::SpawnDrop(held.behaviour, {0, 0, 0, 1});
    EXPECT_EQ(TestSupport::Random().counter, full.counter);
    self.drops[5].active = 0;
    Battle::Poison::SpawnDrop(held.behaviour, {0, 0, 0, 1});
    EXPECT_EQ(TestSupport::Random().counter, full.counter + 2);
    EXPECT_EQ(self.drops[5].active, 1);
    held.behaviour->GetMain()->RemoveObject3D(self.drops[5].sprite);
    for (auto& drop : self.drops)
        drop.active = 0;
    Battle::Poison::Release();
}

// Charm's heart grows from nothing at the user's chest and stops, axis by axis, at half the
// target's height above its place (within the last step of its flight, 50) before it shrinks.
TEST(StatusAbilityScenes, CharmsHeartStopsAtTheTargetsChest) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    std::optional<std::array<float, 4>> start, stop;
    held.PlayRow(Rows()[2], 2000, [&](MGC_CNTRL* control) {
        if (control->active == 0 || !Battle::Charm::GetInstancePointer()) return;
        const Battle::Charm& charm = Battle::Charm::GetInstance();
        if (!start) {
            start = charm.HeartPosition();
            EXPECT_EQ(charm.HeartScale(), 0.0f);
        }
        if (control->state == 2 && !stop) stop = charm.HeartPosition();
    });
    ASSERT_TRUE(start && stop);
    for (int slot = 0; slot < 2; ++slot) {
        const float* at = Battle::SlotModelPosition(slot);
        const std::array<float, 4>& heart = slot == 0 ? *start : *stop;
        const float near = slot == 0 ? 0.0f : 50.0f;
        EXPECT_NEAR(heart[0], at[0], near);
        EXPECT_NEAR(heart[1], at[1] - float(Battle::GetSlotModelHeight(slot) / 2), near) << "slot " << slot;
        EXPECT_NEAR(heart[2], at[2], near);
    }
}

// Petrify's near plane is 600 from Init until the Script, 100 after it.
TEST(StatusAbilityScenes, PetrifyKeepsTheNearPlaneAtSixHundredUntilItsScript) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    const auto camera = Battle::Stone::SceneCamera(held.behaviour);
    ASSERT_TRUE(camera);
    std::vector<float> during;
    float after = 0;
    const Row petrify = Rows()[1];
    held.PlayRow(petrify, 2000, [&](MGC_CNTRL* control) {
        if (control->active != 0) during.push_back(camera->nearZ);
        else after = camera->nearZ;
    });
    ASSERT_FALSE(during.empty());
    for (const float n : during)
        EXPECT_EQ(n, 600.0f);
    EXPECT_EQ(after, 100.0f);
    EXPECT_EQ(camera->nearZ, 100.0f);
}

// A missing stone model is named on the error stream; the chain is counted through, the scene ends
// and the status applies.
TEST(StatusAbilityScenes, AMissingStoneModelIsNamedAndPetrifyStillEnds) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    GameWork::Param& target = *Battle::GetSlot(1)->param;
    Held::ClearStatuses(target);
    TestSupport::ChangedFiles files({"/GameData/app/Battle/Ability/SP15_00.mdl"}, {});
    testing::internal::CaptureStderr();
    const Held::Play play = held.PlayRow(Rows()[1], 2000);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("SP15_00.mdl"), std::string::npos) << errors;
    EXPECT_LT(play.frames, 2000);
    EXPECT_EQ(play.hits.size(), 1u);
    EXPECT_TRUE(Rows()[1].given(target));
    EXPECT_EQ(play.objectsLeft, 0u);
}

// Cut short (the Script before state -1), each scene takes down what it shows and puts back what
// it changed: Fear's sprites, light and the fighters' point lighting, Petrify's models and near
// plane, Charm's heart, Poison's drops, Roar's model.
TEST(StatusAbilityScenes, AScriptBeforeTheEndLeavesNothingBehind) {
    Held held;
    ASSERT_TRUE(held.behaviour);
    const std::size_t lights = Battle::SfWorks().size();
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // Twenty frames in, the player ends the record.
        const Held::Play play = held.PlayRow(row, 2000, nullptr, 20);
        EXPECT_EQ(play.objectsLeft, 0u);
        EXPECT_EQ(Battle::SfWorks().size(), lights);
        for (int slot = 0; slot < 2; ++slot)
            if (auto model = Battle::SlotModelObject(slot)) {
                EXPECT_EQ(model->GetAttr() & QXFramework::S3DObject::kBattleLights, 0u);
            }
        EXPECT_EQ(Battle::Stone::SceneCamera(held.behaviour)->nearZ, 100.0f);
    }
}

} // namespace StatusAbilityScenesTestLocal

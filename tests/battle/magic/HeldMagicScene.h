// A magic scene held on the board for the effect tests: the board game on the null device or the
// renderer, with a battle between players 0 and 1 held after its introduction; the slot motion and
// the effect player run among the battle's per-frame callbacks as in an action. PlayRow plays one
// row of the magic table in control record 1 to its end, frees the effect slots as the direction's
// wait does and calls the row's Script, and reports what the scene did.
#pragma once

#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectTables.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/ImageObjects.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "support/GameRun.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace TestSupport {

// The board game with a battle between players 0 and 1 held after its introduction; the slot
// motion and the effect player run among the battle's per-frame callbacks as in an action.
class HeldMagicScene {
public:
    explicit HeldMagicScene(Device device = Device::Null) {
        started = TestSupport::StartGame(device);
        if (!started) return;
        record.emplace(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        behaviour = battle.Start([](const auto& scene) { return TestSupport::EnterBoard(scene, 0); });
        if (!behaviour) return;
        behaviour->AddFrameCallback(&Battle::UpdateActionMotion);
        behaviour->AddFrameCallback(&Battle::BtMagic::UpdateAll);
    }
    ~HeldMagicScene() {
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
        // The cntrl state each Update found, in order.
        std::vector<int> states;
        // Frames (from 1) in which hit code 3 was written, and the state each of them left.
        std::vector<int> hits;
        std::vector<int> hitStates;
        std::size_t objectsLeft = 0;
        bool instanceLeft = false;
    };

    // Plays magic `row` cast by slot `caster` to state -1 (at most limit frames), frees the effect
    // slots as the direction's wait does, then calls the Script. frame runs after every frame, before
    // its hit code is taken.
    template <class Class>
    Play PlayRow(int row, int caster, int limit, bool load = true,
                 const std::function<void(Battle::MGC_CNTRL*, int)>& frame = nullptr) {
        Play play;
        const Battle::EffectEntry& entry = *Battle::MagicEffectRow(row);
        const std::set<const void*> before = Objects();
        Battle::Direction.hitPhase = 0;
        if (load) entry.loadResource();
        Battle::MGC_CNTRL* control = Battle::BtMagic::Instance().StartControl(behaviour, 1, caster, 0, row, entry.init,
                                                                      entry.update, entry.script);
        while (control->state != -1 && play.frames < limit) {
            play.states.push_back(control->state);
            GameHarness::Frame();
            ++play.frames;
            if (frame) frame(control, play.frames);
            if (Battle::Direction.hitPhase != 0) {
                EXPECT_EQ(Battle::Direction.hitPhase, 3);
                play.hits.push_back(play.frames);
                play.hitStates.push_back(control->state);
                Battle::Direction.hitPhase = 0;
            }
        }
        EXPECT_EQ(control->state, -1) << "the scene ends within " << limit << " frames";
        Battle::BtMagic::Instance().ReleaseAllEffects(behaviour, false);
        control->active = 0;
        control->script(behaviour, control);
        for (const void* object : Objects())
            play.objectsLeft += before.count(object) ? 0 : 1;
        play.instanceLeft = Class::GetInstancePointer() != nullptr;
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

    bool Registered(const std::shared_ptr<QXFramework::Object>& object) const {
        return object && behaviour->GetMain()->FindRegistered3D(object) != nullptr;
    }

    bool started = false;
    std::optional<TestSupport::BoardRecord::Scope> record;
    TestSupport::HeldEffectBattle battle;
    std::shared_ptr<Battle::BattleBehaviour> behaviour;
};

} // namespace TestSupport

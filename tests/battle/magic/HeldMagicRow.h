// A battle between players 0 and 1 held on the board after its introduction, for playing magic
// rows through the effect player's control record 1: the effect player's update and the fighters'
// motion run among the battle's per-frame callbacks, as in an action, at the attack magics' speed.
// A scene is started, stepped frame by frame in the running game loop to state -1 and ended as the
// player ends it; what it did is told back.
#pragma once

#include "battle/magic/HeldEffectGame.h"

#include "battle/effects/EffectTables.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/DirectionState.h"
#include "framework/script/Main.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "support/RandomDraws.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace TestSupport {

// What one scene did, frames counted from its start.
struct MagicPlay {
    int frames = 0;
    // (frame, code) of every hit code written.
    std::vector<std::array<int, 2>> hits;
    // The first frame each state was seen after.
    std::map<int, int> entered;
    std::uint32_t draws = 0;
    std::size_t objectsLeft = 0;
};

// The board game with a battle between players 0 and 1 held after its introduction; the effect
// player's update and the fighters' motion run among the battle's per-frame callbacks, as in an
// action, at the attack magics' speed.
class HeldMagicRow : public HeldEffectGame {
public:
    explicit HeldMagicRow(Device device = Device::Null) : HeldEffectGame(device) {
        if (!behaviour) return;
        behaviour->AddFrameCallback(&Battle::UpdateActionMotion);
        Battle::SetBattleSpeed(Battle::kEffectSpeed);
    }
    ~HeldMagicRow() {
        if (behaviour) behaviour->RemoveFrameCallback(&Battle::UpdateActionMotion);
        Battle::Direction.hitPhase = 0;
        Battle::SetBattleSpeed(Battle::kBattleSpeed);
    }

    // The 3D objects in the scene's lists but the screen's flash.
    std::set<const void*> Objects() const {
        std::set<const void*> objects;
        QXFramework::Main& main = *behaviour->GetMain();
        for (const auto& order : main.GetObjects3D())
            if (order->object.get() != static_cast<const void*>(main.GetFlashObject().get()))
                objects.insert(order->object.get());
        return objects;
    }

    // Plays magic row `row` of slot `caster` at the other slot to state -1 (at most limit frames),
    // then ends the record as the player does. before runs ahead of every frame, after after it.
    MagicPlay PlayRow(int row, int caster, int limit, const std::function<void(Battle::MGC_CNTRL*)>& before = nullptr,
                 const std::function<void(Battle::MGC_CNTRL*)>& after = nullptr) {
        const Battle::EffectEntry& entry = *Battle::MagicEffectRow(row);
        entry.loadResource();
        return Run(row, limit, before, after, [&] {
            return Battle::BtMagic::Instance().StartControl(behaviour, 1, caster, 100, row, entry.init, entry.update,
                                                            entry.script);
        });
    }

    MagicPlay Run(int row, int limit, const std::function<void(Battle::MGC_CNTRL*)>& before,
             const std::function<void(Battle::MGC_CNTRL*)>& after, const std::function<Battle::MGC_CNTRL*()>& start) {
        MagicPlay play;
        const std::set<const void*> objects = Objects();
        Battle::Direction.hitPhase = 0;
        const CRandom::State from = Random();
        Battle::MGC_CNTRL* control = start();
        while (control && control->state != -1 && play.frames < limit) {
            if (before) before(control);
            GameHarness::Frame();
            ++play.frames;
            if (Battle::Direction.hitPhase != 0) {
                play.hits.push_back({play.frames, Battle::Direction.hitPhase});
                Battle::Direction.hitPhase = 0;
            }
            play.entered.emplace(control->state, play.frames);
            if (after) after(control);
        }
        play.draws = std::uint32_t(Random().counter - from.counter);
        if (control) {
            control->active = 0;
            control->script(behaviour, control);
        }
        for (const void* object : Objects())
            play.objectsLeft += objects.count(object) ? 0 : 1;
        return play;
    }

    // Both fighters back on their spots, whole, still and shown.
    static void ResetFighters() {
        for (int slot = 0; slot < 2; ++slot) {
            const auto object = Battle::SlotModelObject(slot);
            if (!object) continue;
            const Battle::HomePlace home = Battle::GetSlotHomePlace(slot);
            auto& root = object->GetModel()->coordinate[0];
            root.position = {float(home.x), 0.0f, float(home.z), 1.0f};
            root.scale = {1, 1, 1, 1};
            object->GetModel()->matrixDirty = 1;
            object->velocity = object->angularVelocity = {0, 0, 0, 1};
            object->SetAttr(object->GetAttr() | QXFramework::S3DObject::kVisible);
            Battle::GetSlot(slot)->moving = 0;
        }
    }

};

} // namespace TestSupport

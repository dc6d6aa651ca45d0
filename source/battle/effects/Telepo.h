// Teleport and Mirror Image (magic rows 20 and 21): the spells that end in the caster's weapon
// attack. The screen darkens and the caster takes its stance, weapon in hand. Teleport: a warp plays
// on the caster while it fades away; it reappears beside the target in a second warp and the
// screen clears. Mirror Image: the warp plays while a copy of the caster slides out of it, up to 300
// deep, and the screen clears. Neither writes an impact: the scene readies the caster's attack (its
// animations, its attack-effect id) and stores its attack script as the action's weapon attack of
// its side (ActionAttackMotion), which the caster then plays at the target.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <cstdint>
#include <memory>

namespace QXFramework {
class SPR3DObject;
}

namespace Battle {

struct TaWork;

class Telepo : public EffectClass<Telepo> {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;

    static constexpr float kMirrorDepth = 300.0f;

    // Runs on a loader thread: reads the warp's sprite file.
    static void LoadResource();
    static void InitTeleport(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateTeleport(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptTeleport(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void InitMirrorImage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdateMirrorImage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void ScriptMirrorImage(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);

    // The warp (animation 0 of sprite entry 3, played once) at the top of the slot's model.
    void SpawnWarp(const Ptr& behaviour, int slot);
    // State 0: once the darkening is over, state 1 and the warp on the caster (true).
    bool WarpWhenDark(const Ptr& behaviour, MGC_CNTRL* control);
    // Whether the warp has played and left the scene (or was never made).
    bool WarpGone(const Ptr& behaviour) const;

    std::shared_ptr<QXFramework::SPR3DObject> warp;
    // The caster's fade-in (Teleport).
    TaWork* fade = nullptr;
    // The caster's attack script.
    const std::int64_t* attackMotion = nullptr;

private:
    friend class Utility::SingletonR<Telepo>;
    Telepo() = default;

    // Both rows' set-up; the attack-effect id is set by the row.
    void SetUp(const Ptr& behaviour, int caster);
    // The scene is over: the caster's animations for its attack and its stored attack script.
    void HandOver(int caster);

    FileImage m_warpFile;
};

} // namespace Battle

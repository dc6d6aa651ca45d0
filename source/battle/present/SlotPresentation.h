// The presentation of the combatants' models that bringing a combatant in, the status check and the
// item sequences call: placing a slot's model, its shadow, a monster's draw style, the fade-in, the
// screen tints, sparks and flashes. Each also keeps what it was last asked in a per-slot record, so
// that a battle without models (nothing loaded) still tells what was placed.
#pragma once

#include "battle/rules/state/MonsterDrawStyle.h"

#include <array>
#include <memory>

namespace QXFramework {
class Behaviour;
}

namespace Battle {

// What the presentation was last asked for the model of a slot.
struct SlotPresentationRecord {
    bool placed = false;
    std::array<float, 4> position{};
    std::array<float, 4> rotation{};
    int animationSet = 0;
    bool showHeldModel = false;
    bool shadow = false;
    MonsterDrawStyle drawStyle = MonsterDrawStyle::kPlain;
    bool blendHalf = false;
    // The last colour fade of the model: its length in frames (0: none) and its flags.
    int fadeFrames = 0;
    int fadeFlags = 0;
};

const SlotPresentationRecord& GetSlotPresentation(int slot);
// Forgets what was asked for every slot (at the start of a battle).
void ResetSlotPresentation();

// Places the slot's model at position with rotation (x, y, z, w), resetting its three animation
// table entries to animationSet; a player-character model stands on the floor (base height 0) and
// shows its held model unless showWeapon is false or it is a human of class 8.
void SetSlotModelObject(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot,
                        const std::array<float, 4>& position, const std::array<float, 4>& rotation,
                        int animationSet, bool showWeapon);
// The slot's shadow under its model.
void CreateSlotShadow(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);
// The draw style of the monster row, applied to the model of slot 1.
void SetMonsterDrawStyle(int monsterRow);
// The model of a translucent combatant drawn with half blending.
void SetSlotBlendHalf(int slot);
// A colour fade of the slot's model over frames frames with the fade flags.
void FadeSlotModel(int slot, int frames, int flags);
// Redraws the slot's model for its current statuses (a petrified fighter's stone look).
void RefreshSlotModel(int slot);
// A flash of the whole screen from (r, g, b) back to the battle's tint over frames frames.
void StatusFlash(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int r, int g, int b, int frames);

} // namespace Battle

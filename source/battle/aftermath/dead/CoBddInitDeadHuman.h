// The fall of a human fighter whose hit points reached zero, and the direction that fetches him:
// angels (the spot of light, pillars, angels carrying the soul up, rising particles, a white
// flash) or death figures (the stage gone dark, circles, figures carrying the soul away, a fade
// to black). The death direction then costs the player all items, field magic and money. Both
// directions run in slow motion; the battle speed is 0x102 again when this ends.
//
// The choice draws at most one CRandom number: none when the player carries a Grim Peeper, which
// is used up and forces the death direction; else the disaster roll, where any non-zero roll
// sends the angels and a zero roll sends death only to a player with the handicap on.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class CoBddInitDeadHuman : public QXFramework::Behaviour::Co {
public:
    class ParticleObject;

    // The direction chosen for the fallen fighter.
    enum class Choice { kAngel, kDeath };

    explicit CoBddInitDeadHuman(int slot) : m_slot(slot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Slot() const { return m_slot; }
    // 1 once the death direction was chosen, 0 for the angels (and before the choice).
    int DeathFlag() const { return m_death; }

    // The choice for player 0-3 (uses up a carried Grim Peeper, may draw one CRandom number).
    static Choice ChooseDirection(int player);

    // A ghostly copy of slot's fighter that rises with parent (an angel or a death figure); kept in
    // the soul slot of the direction objects. Null when the slot has no model.
    static std::shared_ptr<QXFramework::S3DObject>
    CreateSoul(const QXFramework::Behaviour::Ptr& behaviour, int slot,
               const std::shared_ptr<QXFramework::S3DObject>& parent);
    // The two angels at light pillar A (model list entry 14), descending.
    static void CreateAngels(const QXFramework::Behaviour::Ptr& behaviour);
    // A circle of model list entry 14 (variant 0-2) under slot's fighter, scaled s across.
    static std::shared_ptr<QXFramework::S3DObject>
    CreateDeathCircle(const QXFramework::Behaviour::Ptr& behaviour, int slot, int variant, float scale);
    // The two death figures (model list entry 15) high above circle A, descending.
    static void CreateDeathFigures(const QXFramework::Behaviour::Ptr& behaviour);

    // The per-frame callback of the angel direction: one emitter step at the spot.
    static void EmitParticles(std::shared_ptr<QXFramework::Behaviour> behaviour);
    // Empties the particle list of the particle object in its slot.
    static void ClearParticles();
    // Stores the particle object (or nothing) in the process-wide particle slot.
    static void SetParticleSlot(std::shared_ptr<ParticleObject> object);

    // Starts the coroutines of the directions and of the angel direction's stage on behaviour.
    static bool DeadHumanAngel(QXFramework::Behaviour& behaviour, int slot);
    static bool DeadHumanDeath(QXFramework::Behaviour& behaviour, int slot);
    static bool InitSpot(QXFramework::Behaviour& behaviour, int slot);

private:
    enum Resume : int { kFall = kStart, kPause, kDirection, kLosses, kEnd };

    bool Finish();
    // The direction's models (and the angels' sprite) into the behaviour's lists.
    void InstallResources(QXFramework::Behaviour& behaviour) const;

    int m_frames = 0;
    int m_slot;
    int m_death = 0;
};

} // namespace Battle

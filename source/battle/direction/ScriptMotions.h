// What the direction scripts start: a fighter's move to a point, a thrown object and the weapon
// trails. Each only starts the motion and returns; the per-frame motion carries it out and the
// script's wait codes wait for it.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <memory>

namespace Battle {

// Back to the slot's home place.
void PlaceSlotModel(int slot, int speed, int lift);
// Outward to five times its x.
void MoveOutward(int slot, int speed, int lift);
// Next to its own shadow (dx toward the opponent's side, dy down).
void MoveBeside(int slot, int speed, int lift, int dx, int dy);
// Up to the target slot's fighter, stopping short by the runner's height offset + 150 (150 for a
// finisher met by a counter); a positive offset x moves the stop toward the centre.
void RunToSlot(int slot, int targetSlot, int speed, int lift, const std::array<float, 3>& offset);
// Throws an object from the slot at the opposing main fighter; two CRandom draws pick the landing
// point. Returns the hit phase the landing will report (0 when it flies past).
int LaunchImageEntry(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int kind, int damage,
                     int launchSound, int landingSound);
// The weapon trails of the slot's fighter (nothing when it shows them already).
void ShowWeaponTrails(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);

} // namespace Battle

// Small operations on the display objects of the effect player's own programs: a model placed
// relative to a combatant's model, the priority of an object in Main's 3D list, and the state
// tests the programs wait on. A missing object (its model could not be made) counts as finished
// and hidden, and a model that cannot animate as finished, so that no program waits for ever.
#pragma once

#include "battle/present/BattleModels.h"
#include "framework/script/Behaviour.h"

#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

// A model object of model list entry `entry`, parented to slot's model transform at offset and
// turned as slot's model is; not yet in Main (PlayModelAnime adds it). Null when the entry holds
// no model.
std::shared_ptr<QXFramework::S3DObject> CreateModelAtSlot(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                          int entry, int slot, const Vector4& offset);
// The object's priority in the behaviour's Main's 3D list.
void SetEffectPriority(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                       const std::shared_ptr<QXFramework::S3DObject>& object, int priority);
// Whether the object's one-shot animation has ended (its animation state's finished bit).
bool EffectAnimeFinished(const std::shared_ptr<QXFramework::S3DObject>& object);
// Whether the object is shown (its visibility attribute).
bool EffectShown(const std::shared_ptr<QXFramework::S3DObject>& object);
// Whether all its display flags are clear (an animation that ends by hiding its object has ended).
bool EffectFlagsClear(const std::shared_ptr<QXFramework::S3DObject>& object);

} // namespace Battle

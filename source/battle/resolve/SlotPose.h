// Putting a slot into the pose of its offence or defence: the animation set, the pose as the set's
// motion group, the set's base animation number and the registered animations.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

// The base animation number of animation sets 0-3.
int AnimationSetBase(int set);

// The offence pose: a player character whose side chose magic or a special skill puts its weapon
// away and takes its stance first; the face shows pattern 5.
void SetSlotPose(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int pose, int animationSet);

// The defence pose (animation set 2): a player character answering with magic defence puts its
// weapon away and takes its stance first.
void SetSlotDefencePose(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int pose);

} // namespace Battle

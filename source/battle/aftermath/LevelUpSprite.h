// The "LEVEL" sign of a level-up: sprite object 0 from the aftermath's level sprite (sprite entry
// 5, sequence 5) plays its opening; on its fourth frame it turns into a loop that rises and fades
// out, and then goes. A per-frame callback of the battle behaviour drives it and removes itself
// with the sprite, so the sign outlives the direction that started it.
#pragma once

#include <memory>

namespace QXFramework {
class Behaviour;
}

namespace Battle {

inline constexpr int kLevelUpSpriteId = 0;
inline constexpr int kLevelUpSpriteEntry = 5;
inline constexpr int kLevelUpSpriteSequence = 5;
// The attribute word of the sign: held on its last frame, priority 0.
inline constexpr unsigned kLevelUpSpriteAttributes = 5120;

// Makes the sign and registers its callback (once) on the battle behaviour.
void ShowLevelUpSprite(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// The per-frame callback of the sign.
void LevelUpSpriteFrame(std::shared_ptr<QXFramework::Behaviour> behaviour);

} // namespace Battle

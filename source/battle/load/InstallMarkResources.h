// Hands what the Mark loader made to the battle behaviour: the mark sprites become its sprite
// entries 0-2, the mark model and the five mark effect models its model entries 8-13, and the
// battle animations 39-46 name the effect models' motions. The resource entries are emptied.
#pragma once

namespace QXFramework {
class Behaviour;
}

namespace Battle {

inline constexpr int kFirstMarkModelEntry = 8;
inline constexpr int kFirstMarkAnimation = 39;

void InstallMarkResources(QXFramework::Behaviour& behaviour);

} // namespace Battle

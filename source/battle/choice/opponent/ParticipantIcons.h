// The face icons and status windows of the participants during the choice of the opponent: icon of
// participant i under script id 192 + i, its status window in window slot i + 2. An icon that is
// missing (its sprite set not loaded) is passed over.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>
#include <memory>

namespace QXFramework {
class Object2DBase;
class Position;
} // namespace QXFramework

namespace Battle {

inline constexpr int kFaceIconId = 192;
inline constexpr int kVsMarkId = 197;
inline constexpr int kFirstStatusWindow = 2;
// The display word's value of a dimmed icon.
inline constexpr int kIconDimmed = 2;
// The colour (without alpha) that a dimmed icon is drawn in.
inline constexpr std::uint32_t kDimmedFaceColour = 0x007F7F7Fu;

// Participant i's face icon, or null.
std::shared_ptr<QXFramework::Object> FaceIcon(QXFramework::Behaviour& behaviour, int participant);
// The 2D parts of an object, or null.
QXFramework::Object2DBase* As2D(const std::shared_ptr<QXFramework::Object>& object);
QXFramework::Position* AsPosition(const std::shared_ptr<QXFramework::Object>& object);

// Grey window and dimmed, grey icon for candidate c (participant c + 1), or white and undimmed.
void ShadeCandidate(QXFramework::Behaviour& behaviour, int candidate, bool chosen);

} // namespace Battle

// The weekly world events' sprite re-triggers: a sprite object is made again once it has gone or has
// played its sequence to the end.
#pragma once

namespace QXFramework {
class Behaviour;
}

namespace Event {

// Display state of a sprite object that has played its sequence to the end and holds its last frame.
inline constexpr int kSpritePlayedOut = 3;

// Whether sprite object id of owner does not exist or has played to the end.
bool SpriteGoneOrPlayedOut(const QXFramework::Behaviour& owner, int id);
// Whether to make sprite object id (again): at once when it does not exist, and once it has played to
// the end only in a pass where rand() % chance is 0.
bool SpriteDueAgain(const QXFramework::Behaviour& owner, int id, int chance);

} // namespace Event

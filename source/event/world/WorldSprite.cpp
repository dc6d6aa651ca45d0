/*
 * Decides from a sprite object's existence and display state whether an event should make that
 * sprite again.
 */
#include "event/world/WorldSprite.h"

#include "framework/object/Object.h"
#include "framework/script/Behaviour.h"

#include <cstdlib>

namespace Event {

bool SpriteGoneOrPlayedOut(const QXFramework::Behaviour& owner, int id) {
    const std::shared_ptr<QXFramework::Object> object = owner.GetObject(id);
    return !object || object->GetVisible() == kSpritePlayedOut;
}

bool SpriteDueAgain(const QXFramework::Behaviour& owner, int id, int chance) {
    const std::shared_ptr<QXFramework::Object> object = owner.GetObject(id);
    if (!object) return true;
    // The state is tested first, so rand() is drawn only for a played-out sprite; chance must not
    // be 0.
    return object->GetVisible() == kSpritePlayedOut && std::rand() % chance == 0;
}

} // namespace Event

/*
 * Atlas objects come from the framework's factory; both resource calls do nothing.
 */
#include "game/standins/Atlas.h"

namespace Game {

std::shared_ptr<Atlas> Atlas::Create() {
    return QXFramework::Behaviour::Create<Atlas>();
}

void Atlas::LoadResource() {}

void Atlas::ReleaseResource() {}

} // namespace Game

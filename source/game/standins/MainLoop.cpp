/*
 * Creates the board's turn-cycle behaviour through the framework's Behaviour factory.
 */
#include "game/standins/MainLoop.h"

namespace Game {

std::shared_ptr<MainLoop> MainLoop::Create() {
    return QXFramework::Behaviour::Create<MainLoop>();
}

} // namespace Game

/*
 * Makes the controller assignment through a replaceable maker and pushes it on the given
 * behaviour's stack.
 */
#include "title/standins/CoPadSelect.h"

#include "kernel/memory/QXAllocator.h"

namespace Game {

Game::Maker<std::shared_ptr<CoPadSelect::Co>(int)> CoPadSelect::maker{
    [](int mode) -> std::shared_ptr<Co> { return MakeShared(mode); }};

std::shared_ptr<CoPadSelect> CoPadSelect::MakeShared(int mode) {
    return std::allocate_shared<CoPadSelect>(QX::Allocator<CoPadSelect>(), mode);
}

std::shared_ptr<CoPadSelect::Co> CoPadSelect::Start(QXFramework::Behaviour& behaviour, int mode) {
    std::shared_ptr<Co> screen = maker(mode);
    // The maker may give no screen. Then nothing is pushed and the null return tells the caller
    // not to wait.
    if (screen) behaviour.GetCoroutines().Start(screen);
    return screen;
}

} // namespace Game

// Runs a wait (a boss line, a message) so that computer players' queued presses still arrive when
// nothing feeds them: while draw hook 1 is empty, the wait's frames feed Game::CpuKeyUpdate, and
// the hook is empty again afterwards. With the board's hook in place it only runs the wait.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Game {

class CoWithCpuKeys : public QXFramework::Behaviour::Co {
public:
    explicit CoWithCpuKeys(std::shared_ptr<QXFramework::Behaviour::Co> wait) : m_wait(std::move(wait)) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Pushes the wait inside one on the behaviour's stack; true (the caller yields until it ends).
    static bool Start(QXFramework::Behaviour& behaviour, std::shared_ptr<QXFramework::Behaviour::Co> wait);

private:
    std::shared_ptr<QXFramework::Behaviour::Co> m_wait;
    bool m_feeding = false;
};

} // namespace Game

// The field magic. Stand-in until the field-magic issue: only the villain's action, which does
// nothing, draws nothing and leaves the result 0 ("nothing happened"). Its coroutine comes from the
// replaceable maker below, so a test can have the villain act with a result of its choice.
#pragma once

#include "foundation/core/Singleton.h"
#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace GameWork {

class Magic : public Utility::Singleton<Magic> {
public:
    // Starts the villain's action on the behaviour's stack; the caller yields until the stack is
    // empty again and then reads bossEventResult. Always true (something was pushed).
    bool BossEvent(QXFramework::Behaviour& behaviour);

    // The villain's action result: 0 nothing happened, 1 monsters were called, any other value a
    // village was handed to a monster.
    int bossEventResult = 0;

private:
    friend class Utility::Singleton<Magic>;
    Magic() = default;
};

namespace MagicSteps {
// The villain's action coroutine (by default one that ends at once, leaving bossEventResult 0).
extern Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> bossEvent;
} // namespace MagicSteps

} // namespace GameWork

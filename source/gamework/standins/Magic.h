// The field magic. Stand-in until the field-magic issue: only the villain's action, which does
// nothing, draws nothing and leaves the result 0 ("nothing happened"), and the grudge link, which
// ends at once. Their coroutines come from the replaceable makers below, so a test can have the
// villain act with a result of its choice or watch the links cast.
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
    // Starts the grudge link of kind 1-5 cast by user (-1: nobody) on target; always true.
    bool Uramigorosi(QXFramework::Behaviour& behaviour, int user, int target, int kind);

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
// The grudge link's coroutine (by default one that ends at once and changes nothing).
extern Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int user, int target, int kind)> uramigorosi;
} // namespace MagicSteps

} // namespace GameWork

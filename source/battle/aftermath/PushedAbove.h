// Whether a sequence started by a step of coroutine co (a message, a loss, a window) now sits above
// it on the behaviour's stack, so that co must yield until the stack is back to it.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

inline bool PushedAbove(const QXFramework::Behaviour& behaviour, const QXFramework::Behaviour::Co* co) {
    const auto& stack = behaviour.GetCoroutines();
    return !stack.Empty() && stack.Top().get() != co;
}

} // namespace Battle

/*
 * Forwards to the generator of CurrentState(), looked up anew on each call, so a handle stores
 * nothing and follows a change of state.
 */
#include "foundation/records/GameRandomHandle.h"

#include "foundation/records/GameState.h"

#include "random/CRandom.h"

namespace GameWork {

GameRandomHandle& GameRandomHandle::operator=(std::shared_ptr<CRandom> random) {
    CurrentState().random = std::move(random);
    return *this;
}

void GameRandomHandle::reset() {
    CurrentState().random.reset();
}

CRandom* GameRandomHandle::get() const {
    return CurrentState().random.get();
}

// Shares ownership, unlike get(), so the generator outlives a later reset().
GameRandomHandle::operator std::shared_ptr<CRandom>() const {
    return CurrentState().random;
}

} // namespace GameWork

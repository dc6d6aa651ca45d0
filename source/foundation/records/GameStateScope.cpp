/*
 * The constructor keeps the pointer the exchange returns and the destructor hands it back, so
 * nested scopes must end in reverse order.
 */
#include "foundation/records/GameStateScope.h"

#include "foundation/records/GameState.h"

namespace GameWork {

GameStateScope::GameStateScope(GameState& state) : m_previous(GameState::ExchangeCurrent(&state)) {}

GameStateScope::~GameStateScope() {
    GameState::ExchangeCurrent(m_previous);
}

} // namespace GameWork

/*
 * Defines the two shared event words, both zero at start.
 */
#include "event/EventWords.h"

namespace Event {

std::int32_t EventBattleRequest = 0;
std::int32_t CasinoKind = 0;

} // namespace Event

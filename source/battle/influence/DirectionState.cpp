/*
 * Defines the one shared record; its initial values mean no action's results yet.
 */
#include "battle/influence/DirectionState.h"

namespace Battle {

DirectionState Direction;

} // namespace Battle

#include "battle/state/DirectionState.h"

namespace Battle {

DirectionState Direction;

} // namespace Battle

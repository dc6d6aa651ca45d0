#include "battle/flow/DirectionState.h"

namespace Battle {

DirectionState Direction;

} // namespace Battle

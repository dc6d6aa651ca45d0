/*
 * Holds the single shared instance, which ResetWorldState puts back to (0, 0).
 */
#include "foundation/records/RaruzezSquare.h"

namespace GameWork {

BoardSquareXY RaruzezSquare;

} // namespace GameWork

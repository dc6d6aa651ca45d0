#include "gamework/item/Item.h"

namespace GameWork {

// Skeleton: filled in by the item dispatch work.
void Item::EffectItem(Ptr, int, int*) { resultWord = 0; }

} // namespace GameWork

#include "gamework/item/Item.h"

namespace GameWork {

// Skeleton: filled in by the effect-state work.
void Item::DrawEffect(Ptr) {}

void Item::PutSprite(int, int, int, int, int, int, Ptr) {}

void Item::SetMainObjectPriority3(QXFramework::Behaviour&) {}

} // namespace GameWork

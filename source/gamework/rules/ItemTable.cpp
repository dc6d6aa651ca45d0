#include "gamework/rules/ItemTable.h"

namespace GameWork {

std::array<ItemRow, kItemCount> ItemTable = ItemTableRows;

} // namespace GameWork

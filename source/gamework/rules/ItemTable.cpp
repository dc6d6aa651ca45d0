/*
 * Holds the writable item table, filled from ItemTableRows, and restores its price column alone.
 */
#include "gamework/rules/ItemTable.h"

namespace GameWork {

std::array<ItemRow, kItemCount> ItemTable = ItemTableRows;

void ResetItemPrices() {
    for (std::size_t id = 0; id < ItemTable.size(); ++id)
        ItemTable[id].price = ItemTableRows[id].price;
}

} // namespace GameWork

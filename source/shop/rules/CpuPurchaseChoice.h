// What a computer customer buys in a goods shop: the stock slot it picks (-1 nothing) and how it
// pays (payIndex: 0 cash, k the k-th debit-card row of the payment window). The choices read the
// game record of the acting player, the other players' savings and stats, the final boss's stats
// and the shop's stock row; they draw nothing, so every machine of an online game picks alike.
// payIndex is written only when a slot is returned.
#pragma once

#include "shop/rules/ShopStockTables.h"

namespace Shop {

struct CpuPurchase {
    int slot = -1;
    int payIndex = -1;
};

// The payment row for (category, id): 0 when the player's cash covers the sale price, else the row
// of the first carried debit card whose owner's savings cover the card price; -1 when nothing pays.
int CpuPaymentRow(int player, int category, int id);

// Weapon shop: the strongest payable upgrade of its category, -1 while the sell wish is set.
CpuPurchase CpuSelectArmsGoods(int shopNo, int player, bool sellWish);
// The same over a given stock row.
CpuPurchase CpuSelectArmsGoods(const ArmsStockRow& stock, int player, bool sellWish);
// Item shop: the first wanted payable item, else the last payable spinner.
CpuPurchase CpuSelectItemGoods(int shopNo, int player, bool sellIntent, bool appraiseIntent);
// Magic shop: field magic (cash only), and the dearest payable attack and defence magic that beat
// what the player has. payer is the shop's current payer (0 cash), which prices a repeated purchase
// of the attack magic the player already has.
CpuPurchase CpuSelectFieldMagic(int shopNo, int player, bool sellIntent);
CpuPurchase CpuSelectAttackMagic(int shopNo, int player, bool sellIntent, int payer);
CpuPurchase CpuSelectDefenceMagic(int shopNo, int player, bool sellIntent);

} // namespace Shop

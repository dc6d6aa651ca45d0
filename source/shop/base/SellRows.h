// The rows of the sell lists that the shops and the peddler show: each piece's icon, its name and
// its sale price, dimmed where the piece cannot be sold; and the customer's equipment that can be
// sold, in list order.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/window/SelectWindow.h"

#include <array>
#include <vector>

namespace GameWork {
class PlayerParam;
} // namespace GameWork

namespace Shop {

struct SellRows {
    std::vector<QXFramework::SelectRow> rows;
    std::vector<QXFramework::SelectItem> items;
};

// A piece of equipment or battle magic that can be sold: its goods category, the record field that
// holds it and its sale price.
struct SellableArm {
    int category;
    unsigned int* slot;
    int price;
};

// Weapon, armour, shield, attack magic and defence magic, in this order, each when held and not
// cursed.
std::vector<SellableArm> SellableArms(GameWork::PlayerParam& player);

// rowFormat takes [name, price]. Items that are never bought back are dimmed.
void FillItemSellRows(SellRows& out, TextID rowFormat, const std::array<unsigned int, 16>& slots, unsigned int count);
void FillMagicSellRows(SellRows& out, TextID rowFormat, const std::array<unsigned int, 16>& slots, unsigned int count);
void FillArmsSellRows(SellRows& out, TextID rowFormat, const std::vector<SellableArm>& arms);

} // namespace Shop

// What the Examine window tells about a board square, as rules over the square kind and the game
// record: which view a kind gets, the description texts of the plain and the dungeon squares, the
// temple's fees, the shops' business state, the purpose of a piece of goods and how a piece of
// equipment compares with the one worn.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace GameWork {
class TURN;
}

namespace Game {

// The view of a square kind. Kinds that fall inside a view's range but have no record behind them
// (69, 89, 108-109, 119, 174-179) get none: only the fighters standing there are shown.
enum class SquareView {
    None,
    Description,     // 10-59: a text of the low table
    WeaponShop,      // 60-68
    ItemShop,        // 70-79
    MagicShop,       // 80-88
    Inn,             // 90-99
    Temple,          // 100-107
    Bank,            // 110-118
    Village,         // 120-173
    HighDescription, // 180-255: a text of the high table
};
SquareView SquareViewOf(int kind);

// The first kind of each view's range; a shop, temple, bank or village is its kind minus it.
inline constexpr int kFirstWeaponShopKind = 60;
inline constexpr int kFirstItemShopKind = 70;
inline constexpr int kFirstMagicShopKind = 80;
inline constexpr int kFirstTempleKind = 100;
inline constexpr int kFirstBankKind = 110;
inline constexpr int kFirstVillageKind = 120;

// The description of a plain or special square (10-59) or of a dungeon square (180-255); 0 (the
// empty text) for a kind without one.
TextID SquareDescriptionText(int kind);

// The temple: its name (kind 100-107), and per row (Fear, Footsore, Sealed, Poisoned, Possessed,
// Cursed, All) the fee and the status mark.
inline constexpr TextID kFirstTempleName = 649;
inline constexpr std::array<int, 7> kTempleFees{100, 400, 800, 1000, 1200, 1500, 2500};
inline constexpr std::array<int, 7> kTempleMarks{18, 17, 19, 34, 14, 12, 21};

// The inn's price, which the Examine window always names.
inline constexpr int kInnPrice = 200;

// What a shop of kind shows of its business from the world record (shopType 3 the bank): "Closed
// Today", "Bargain Sale!", "On Vacation", "Open" or "25% off".
inline constexpr int kBankShopType = 3;
TextID BusinessStateText(const GameWork::TURN& turn, int shopType);

// The purpose word of a goods type 0-11 of the item and magic shops; 0 for another type.
TextID GoodsPurposeText(int type);

// A piece of equipment of category (weapon 512, armour 768, shield 1024) against the equipped one:
// the label ("AT", "AT+", "AT-" or "DF", "DF+", "DF-"), the difference and the text type (0 equal,
// 1 weaker than the equipped one, 2 stronger). Other categories give the weapon's equal row.
struct EquipmentComparison {
    TextID label = 0;
    int difference = 0;
    int type = 0;
};
EquipmentComparison CompareEquipment(int category, int power, int equippedPower);

} // namespace Game

/*
 * Compares two goods of one category by their power and turns the signed difference into a word,
 * an amount without sign and a colour. A category other than weapon, armour or shield yields the
 * default empty line.
 */
#include "gamework/rules/ArmsComparison.h"

#include "foundation/records/Pev.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <array>

namespace GameWork {

namespace ArmsComparisonLocal {

// Plain, stronger and weaker words.
constexpr std::array<TextID, 3> kWeaponWords = {3718, 3720, 3719};
constexpr std::array<TextID, 3> kGuardWords = {3737, 3739, 3738};

} // namespace ArmsComparisonLocal

ArmsComparison::Line ArmsComparison::Compare(int category, int held, int listed) {
    const std::array<TextID, 3>* words = nullptr;
    if (category == kGoodsWeapon)
        words = &ArmsComparisonLocal::kWeaponWords;
    else if (category == kGoodsArmor || category == kGoodsShield)
        words = &ArmsComparisonLocal::kGuardWords;
    if (!words) return {};
    const Goods& goods = Goods::GetInstance();
    // With a listed power of 40 against a held 28 this is 12, the stronger word. Word index 1
    // means stronger while colour 1 means weaker, so neither can stand in for the other.
    const int difference = goods.GetGoodsPower(category, listed) - goods.GetGoodsPower(category, held);
    if (difference > 0) return {(*words)[1], difference, kStronger};
    if (difference < 0) return {(*words)[2], -difference, kWeaker};
    return {(*words)[0], 0, kSame};
}

int ArmsComparison::ShownUses(int count) {
    return PevInstance().ApplyAMagicCount(count);
}

} // namespace GameWork

// What kind of goods an id names. A piece of goods is (category, id); where one int carries it, it
// holds category + id (ids stay below 256), so the category is the value masked with 0xff00 and the
// id its low byte.
#pragma once

namespace GameWork {

enum GoodsCategory : int {
    kGoodsItem = 0,
    kGoodsMagic = 256, // field magic
    kGoodsWeapon = 512,
    kGoodsArmor = 768,
    kGoodsShield = 1024,
    kGoodsAttackMagic = 1280,
    kGoodsDefenceMagic = 1536,
    kGoodsTreasure = 1792,
};

constexpr int kGoodsCategoryMask = 0xff00;
constexpr int kGoodsIdMask = 0xff;

} // namespace GameWork

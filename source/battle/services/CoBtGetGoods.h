// Handing goods won in a battle to the human of a slot through the goods scenes, by the category in
// the high byte of the goods code: items and field magic into the pocket, arms and battle magic
// (attack magic with 10 uses) into their places, a treasure at once; any other category gives
// nothing. While it runs, the description of the goods entry under the cursor of an open goods list
// follows the cursor. Started by BattleBehaviour::BtGetGoods.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

// The battle's per-frame goods help: while a goods list window is open, the description of the
// entry under its cursor (two entries per cursor step).
void UpdateGoodsHelp(std::shared_ptr<QXFramework::Behaviour> behaviour);

class CoBtGetGoods : public QXFramework::Behaviour::Co {
public:
    // goodsCode: GameWork::GoodsCategory in the high byte, the goods number in the low byte.
    CoBtGetGoods(int slot, int goodsCode);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kGiven };

    bool Finish(const QXFramework::Behaviour::Ptr& self);

    int m_slot;
    int m_code;
    int m_category = 0;
};

} // namespace Battle

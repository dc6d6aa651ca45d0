/*
 * Does all its taking in the first call and then shows a single message; a later call only marks
 * the end. The number of names collected serves both as the result in lossResult and as the choice
 * of message.
 */
#include "gamework/death/CoLosePocket.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "gamework/death/Death.h"
#include "gamework/death/LossMessage.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

#include <algorithm>

namespace GameWork {

namespace CoLosePocketLocal {

enum Step : int { kStart = 0, kShown };

// The messages naming one, two and three pieces.
constexpr TextID kTextOne = 2396;
// Also the upper limit of a loss, since the text numbers run 2396, 2397, 2398 for one to three
// names.
constexpr int kMostNamed = 3;

} // namespace CoLosePocketLocal

bool CoLosePocket::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    PlayerParam& player = GetPlayerParam(m_player);
    const bool items = m_list == List::Items;
    auto& slots = items ? player.item : player.magic;
    // A reference, so each turn of the loop reads the count as it stands after the previous sort.
    const unsigned int& held = items ? player.n_item : player.n_magic;
    Goods& goods = Goods::GetInstance();
    const int taking = std::clamp(m_count, 0, CoLosePocketLocal::kMostNamed);
    for (int i = 0; i < taking; ++i) {
        if (held == 0) continue;
        // Drawing below the held count relies on the held pieces standing at the front of the
        // list, hence the sort after each removal. The min keeps the index inside the array even
        // if the count is larger.
        const std::size_t slot = std::min<std::size_t>(CRandom::Rand() % held, slots.size() - 1);
        const QXFramework::String_Arg name = LossMessage::GoodsName(items ? kGoodsItem : kGoodsMagic, int(slots[slot]));
        m_lostNames.push_back(name.value);
        slots[slot] = 0;
        if (items)
            goods.SortItems(m_player);
        else
            goods.SortMagic(m_player);
    }
    const int taken = int(m_lostNames.size());
    Death::GetInstance().lossResult = taken;
    m_resume = CoLosePocketLocal::kShown;
    if (taken == 0) {
        m_resume = kFinished;
        return false;
    }
    std::vector<QXFramework::String_Arg> names(m_lostNames.begin(), m_lostNames.end());
    if (LossMessage::Show(*self, CoLosePocketLocal::kTextOne + taken - 1, m_player, m_flags, names)) return true;
    m_resume = kFinished;
    return false;
}

} // namespace GameWork

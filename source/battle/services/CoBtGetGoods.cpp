#include "battle/services/CoBtGetGoods.h"

namespace Battle {

CoBtGetGoods::CoBtGetGoods(int slot, int goodsCode) : m_slot(slot), m_code(goodsCode) {}

bool CoBtGetGoods::operator()(QXFramework::Behaviour::Ptr) {
    m_category = m_code & 0xff00;
    m_resume = kFinished;
    return false;
}

} // namespace Battle

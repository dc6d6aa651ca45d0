/*
 * Announces one drop, hands it over and closes the message window, in cases that fall through when
 * a step has nothing to wait for. m_resume is advanced before each call, so a suspended coroutine
 * comes back at the following step, and m_goods keeps the choice made in the first step for the
 * second.
 */
#include "battle/aftermath/CoSetMonLost.h"

#include "battle/aftermath/PushedAbove.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "gamework/rules/Goods.h"

#include <algorithm>

namespace Battle {

namespace CoSetMonLostLocal {

enum Step : int { kShow = 0, kGive, kClose, kDone };

// The mark in a player's flg word that turns a monster's drop into the Contract (item 44).
constexpr unsigned kContractMark = 0x2;
constexpr int kContract = 44;

// The search covers only the first n_item entries, and the array size caps that count so that the
// end iterator cannot pass the array.
bool CarriesContract(const GameWork::PlayerParam& player) {
    const auto end = player.item.begin() + std::min<std::size_t>(player.n_item, player.item.size());
    return std::find(player.item.begin(), end, unsigned(kContract)) != end;
}

} // namespace CoSetMonLostLocal

bool CoSetMonLost::operator()(QXFramework::Behaviour::Ptr self) {
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    switch (m_resume) {
    case CoSetMonLostLocal::kShow: {
        m_resume = CoSetMonLostLocal::kGive;
        // Without a monster row the goods start at 0 and the monster's name in the message is
        // empty.
        m_goods = m_monsterRow ? m_monsterRow->dropGoods : 0;
        // Only a player carries the mark: a monster winner gets the drop itself.
        if (const GameWork::PlayerParam* winner = GetSlotPlayerParam(m_winner);
            winner && (winner->flg & CoSetMonLostLocal::kContractMark) != 0 && !CoSetMonLostLocal::CarriesContract(*winner))
            m_goods = CoSetMonLostLocal::kContract;
        // The high byte is the category and the low byte the id: the Contract, 44, splits into
        // category 0 and id 44.
        const char* goodsName = GameWork::Goods::GetInstance().GetGoodsName(m_goods & 0xFF00, m_goods & 0xFF);
        const Game::GameBehaviour::TextArgs args{
            QXFramework::String_Arg(m_monsterRow ? GetText(m_monsterRow->name) : ""),
            QXFramework::String_Arg(goodsName ? goodsName : "")};
        if (battle && battle->MessageWaitString(GetText(m_message), 1, args)) return true;
        [[fallthrough]];
    }
    case CoSetMonLostLocal::kGive:
        m_resume = CoSetMonLostLocal::kClose;
        if (battle && battle->BtGetGoods(m_winner, m_goods) && PushedAbove(*self, this)) return true;
        [[fallthrough]];
    case CoSetMonLostLocal::kClose:
        m_resume = CoSetMonLostLocal::kDone;
        if (self->MessageWindowClose(false)) return true;
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle

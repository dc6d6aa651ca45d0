/*
 * Moves goods out of the opponent's pocket in the first run and restores the thief's stance in the
 * second, once the message has been started. The single code returned by StealGoods decides which
 * message is shown and stays readable through Stolen().
 */
#include "battle/effects/CoSCNusumu.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/ability/StealRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/GoodsCategory.h"

namespace Battle {

namespace CoSCNusumuLocal {

constexpr TextID kStole = 520;
constexpr TextID kNothingToTake = 594;

} // namespace CoSCNusumuLocal

CoSCNusumu::CoSCNusumu(const MGC_CNTRL* control, int order) : m_order(order) {
    if (control) {
        m_side = control->side;
        m_other = control->otherSide;
    }
}

bool CoSCNusumu::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        SetSlotStance(self, m_side);
        m_resume = kFinished;
        return false;
    }
    m_resume = 1;
    const BattleSlot& victim = *GetSlot(m_other);
    // Only a slot of kind 1 passes its fighter number on as a player; for other kinds -1 stands
    // for no player.
    const int player = victim.kind == 1 ? victim.fighter : -1;
    m_goods = StealGoods(GetSlotPlayerParam(m_other), player, m_order);
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    const GameWork::Param* thief = GetSlot(m_side)->param;
    // The theft is already done here. Returning true instead of ending keeps the second run, which
    // puts the stance back.
    if (!game || !thief || !victim.param) return true;
    if (m_goods == 0) return game->MessageWaitString(GetText(CoSCNusumuLocal::kNothingToTake), 0, {Influence::NameArg(*victim.param)});
    // One int holds both parts of the goods code: the masks separate the category bits from the id
    // bits for GoodsArg.
    const int category = m_goods & GameWork::kGoodsCategoryMask;
    const unsigned int id = unsigned(m_goods & GameWork::kGoodsIdMask);
    return game->MessageWaitString(GetText(CoSCNusumuLocal::kStole), 0,
                             {Influence::NameArg(*thief), Influence::NameArg(*victim.param),
                              Influence::GoodsArg(category, id)});
}

} // namespace Battle

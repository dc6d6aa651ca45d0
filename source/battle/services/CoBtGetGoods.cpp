/*
 * Splits a goods code into category and number, starts the matching goods scene and waits for it.
 * The help callback is registered on entry and removed in Finish, which every ending goes through,
 * so it does not outlast the coroutine. Only the first entry gives anything; a later one just
 * finishes.
 */
#include "battle/services/CoBtGetGoods.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleState.h"
#include "game/menu/MenuWork.h"
#include "game/rules/Fighters.h"
#include "game/rules/Treasures.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/GoodsCategory.h"

namespace Battle {

namespace CoBtGetGoodsLocal {

constexpr int kAttackMagicUses = 10;
constexpr int kGoodsFlags = 1;

} // namespace CoBtGetGoodsLocal

// It is a free function so that the same address serves to add and to remove the callback.
void UpdateGoodsHelp(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    const Game::MenuWork& work = Game::MenuWork::Get();
    if (behaviour && work.inputState == Game::MenuWork::kInputUseList)
        GameWork::GoodsHelp::DispGoodsHelp(*behaviour, work.window[1], 2, work.column);
}

CoBtGetGoods::CoBtGetGoods(int slot, int goodsCode) : m_slot(slot), m_code(goodsCode) {}

bool CoBtGetGoods::Finish(const QXFramework::Behaviour::Ptr& self) {
    if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get())) battle->RemoveFrameCallback(&UpdateGoodsHelp);
    m_resume = kFinished;
    return false;
}

bool CoBtGetGoods::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kBegin) return Finish(self);
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    if (battle) battle->AddFrameCallback(&UpdateGoodsHelp);
    // A code of 0x0305 splits into category 0x0300 and number 5. The category keeps its place in
    // the high byte, as the case labels expect.
    m_category = m_code & 0xff00;
    const int fighter = GetSlot(m_slot)->fighter;
    // Only a player has pockets to take the goods.
    if (!Game::IsPlayerFighter(fighter)) return Finish(self);
    const int id = m_code & 0xff;
    bool started = false;
    switch (m_category) {
    case GameWork::kGoodsItem:
        started = GameWork::GoodsScenes::GetItem(*self, fighter, id, 0, 0, CoBtGetGoodsLocal::kGoodsFlags);
        break;
    case GameWork::kGoodsMagic:
        started = GameWork::GoodsScenes::GetMagic(*self, fighter, id, 0, 0, CoBtGetGoodsLocal::kGoodsFlags);
        break;
    case GameWork::kGoodsWeapon:
    case GameWork::kGoodsArmor:
    case GameWork::kGoodsShield:
    case GameWork::kGoodsDefenceMagic:
        // Arms scenes get the whole code, category included, because one call serves several
        // categories; items and magic pass only the number.
        started = GameWork::GoodsScenes::GetArms(*self, fighter, m_code, 0, CoBtGetGoodsLocal::kGoodsFlags);
        break;
    case GameWork::kGoodsAttackMagic:
        started = GameWork::GoodsScenes::GetArms(*self, fighter, m_code, CoBtGetGoodsLocal::kAttackMagicUses, CoBtGetGoodsLocal::kGoodsFlags);
        break;
    case GameWork::kGoodsTreasure:
        // No scene is started for a treasure, so started stays false and the coroutine finishes in
        // this call.
        Game::AddTreasure(fighter, id, 1);
        break;
    default:
        break;
    }
    if (!started) return Finish(self);
    m_resume = kGiven;
    return true;
}

} // namespace Battle

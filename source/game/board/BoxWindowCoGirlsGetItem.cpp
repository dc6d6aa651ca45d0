/*
 * Draws an item by the weights of the current story row, announces it under the fighter's name and
 * then gives it to the current player. The drawn id is kept in m_id, because the message and the
 * handover happen in different calls.
 */
#include "game/board/BoxWindowCoGirlsGetItem.h"

#include "foundation/records/WorldRecord.h"
#include "game/board/BoxRoulette.h"
#include "game/rules/BoxRules.h"
#include "game/script/GameBehaviour.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/GoodsCategory.h"

namespace Game {

namespace BoxWindowCoGirlsGetItemLocal {

constexpr int kAcquiredText = 2429;

} // namespace BoxWindowCoGirlsGetItemLocal

bool BoxWindow::CoGirlsGetItem::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    const int player = GameWork::World().currentPlayer;
    // The player is read afresh on each call and checked before it is used; an index out of range
    // ends the coroutine and gives nothing.
    if (!game || !fighter || player < 0 || player >= GameWork::GetPlayerCount()) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kStart:
        m_id = WeightedDraw(ItemBoxWeights[std::size_t(BoxRoulette::StoryRow(kItemBox))].data(), kItemBoxIds);
        m_resume = 1;
        return game->MessageWait(BoxWindowCoGirlsGetItemLocal::kAcquiredText, 0,
                                 {QXFramework::String_Arg(fighter->name),
                                  QXFramework::String_Arg(BoxRoulette::GoodsName(GameWork::kGoodsItem, m_id))});
    case 1:
        // Set first, so that a wait in GetItem resumes at the end and the item is not given twice.
        m_resume = 2;
        if (GameWork::GoodsScenes::GetItem(*self, player, m_id, 0, 0, 0)) return true;
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game

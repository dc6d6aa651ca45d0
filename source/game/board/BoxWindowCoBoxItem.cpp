/*
 * Supplies the item box's hooks for the roulette: a content is an item id, used directly for its
 * name, its icon and the handover to the player.
 */
#include "game/board/BoxWindowCoBoxItem.h"

#include "game/rules/BoxRules.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

namespace Game {

BoxWindow::CoBoxItem::CoBoxItem(BoxWindow* window) : BoxRoulette(window, kItemBox) {}

int BoxWindow::CoBoxItem::DrawContent(int row) {
    return WeightedDraw(ItemBoxWeights[std::size_t(row)].data(), kItemBoxIds);
}

std::string BoxWindow::CoBoxItem::ContentName(int content) {
    return GoodsName(GameWork::kGoodsItem, content);
}

int BoxWindow::CoBoxItem::ContentIcon(int content) {
    return GameWork::Goods::GetInstance().GetGoodsIcon(GameWork::kGoodsItem, content);
}

int BoxWindow::CoBoxItem::ContentSound(int) {
    return 12;
}

bool BoxWindow::CoBoxItem::Apply(QXFramework::Behaviour& self, int content) {
    // The first call starts the handover and passes on its result; if that was a yield, the second
    // call returns false and ends the step.
    if (m_applyStep++ != 0) return false;
    return GameWork::GoodsScenes::GetItem(self, m_player, content, 0, 0, 0);
}

} // namespace Game

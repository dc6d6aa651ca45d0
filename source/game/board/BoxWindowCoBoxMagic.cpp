/*
 * Supplies the magic box's hooks for the roulette: a content is a spell id, looked up in the magic
 * category for its name and icon.
 */
#include "game/board/BoxWindowCoBoxMagic.h"

#include "game/rules/BoxRules.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

namespace Game {

BoxWindow::CoBoxMagic::CoBoxMagic(BoxWindow* window) : BoxRoulette(window, kMagicBox) {}

int BoxWindow::CoBoxMagic::DrawContent(int row) {
    return WeightedDraw(MagicBoxWeights[std::size_t(row)].data(), kMagicBoxIds);
}

std::string BoxWindow::CoBoxMagic::ContentName(int content) {
    return GoodsName(GameWork::kGoodsMagic, content);
}

int BoxWindow::CoBoxMagic::ContentIcon(int content) {
    return GameWork::Goods::GetInstance().GetGoodsIcon(GameWork::kGoodsMagic, content);
}

int BoxWindow::CoBoxMagic::ContentSound(int) {
    return 4;
}

bool BoxWindow::CoBoxMagic::Apply(QXFramework::Behaviour& self, int content) {
    // The counter makes sure the spell is handed over once: call one starts it, and a call after a
    // yield finds the counter at 1 and reports the end.
    if (m_applyStep++ != 0) return false;
    return GameWork::GoodsScenes::GetMagic(self, m_player, content, 0, 0, 0);
}

} // namespace Game

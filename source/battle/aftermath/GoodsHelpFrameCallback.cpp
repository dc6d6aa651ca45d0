#include "battle/aftermath/GoodsHelpFrameCallback.h"

#include "game/menu/MenuWork.h"
#include "gamework/goods/GoodsHelp.h"

namespace Battle {

void GoodsHelpFrameCallback(QXFramework::Behaviour::Ptr behaviour) {
    // The goods list of a get sequence waits for its key while the input state is the use list;
    // the help is written once per cursor move.
    const Game::MenuWork& work = Game::MenuWork::Get();
    if (behaviour && work.inputState == Game::MenuWork::kInputUseList)
        GameWork::GoodsHelp::DispGoodsHelp(*behaviour, work.window[1], 2, work.column);
}

} // namespace Battle

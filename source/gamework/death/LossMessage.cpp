/*
 * Builds the argument list for the loss messages and turns goods into names that fit in it.
 */
#include "gamework/death/LossMessage.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"

namespace GameWork::LossMessage {

bool Show(QXFramework::Behaviour& behaviour, TextID id, int player, int flags,
          const std::vector<QXFramework::String_Arg>& others) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(&behaviour);
    if (!game) return false;
    Game::GameBehaviour::TextArgs args;
    args.reserve(others.size() + 1);
    // The name goes in first, so the rest move up one place: others[0] is the text's second
    // argument.
    args.emplace_back(GetPlayerParam(player).p.name);
    args.insert(args.end(), others.begin(), others.end());
    return game->MessageWaitString(GetText(id), unsigned(flags), args);
}

QXFramework::String_Arg GoodsName(int category, int id) {
    const char* name = Goods::GetInstance().GetGoodsName(category, id);
    // A null name becomes an empty string here.
    return QXFramework::String_Arg(name ? name : "");
}

} // namespace GameWork::LossMessage

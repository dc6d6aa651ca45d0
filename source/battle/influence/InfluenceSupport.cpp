/*
 * Converts battle records, numbers and goods into message arguments, and gives the sequences
 * access to the game behaviour that shows the messages.
 */
#include "battle/influence/InfluenceSupport.h"

#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "gamework/rules/Goods.h"

#include <typeinfo>

namespace Battle::Influence {

Game::GameBehaviour& AsGame(const QXFramework::Behaviour::Ptr& behaviour) {
    // The cast is to a reference, so a wrong type throws instead of giving null; the pointer
    // itself must not be null.
    return dynamic_cast<Game::GameBehaviour&>(*behaviour);
}

QXFramework::String_Arg NameArg(const GameWork::Param& param) { return QXFramework::String_Arg(param.name); }

QXFramework::String_Arg NumberArg(long long value) { return QXFramework::String_Arg::FromNumber(value); }

QXFramework::String_Arg GoodsArg(int category, unsigned int id) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, int(id));
    // Building a std::string from a null pointer is undefined, hence the test.
    return QXFramework::String_Arg(name ? std::string(name) : std::string());
}

} // namespace Battle::Influence

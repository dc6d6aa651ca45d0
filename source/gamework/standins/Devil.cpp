#include "gamework/standins/Devil.h"

#include "foundation/records/WorldRecord.h"

namespace GameWork {

bool Devil::DevilReturn(QXFramework::Behaviour&, int player, int) {
    PlayerParam& pp = GetPlayerParam(player);
    pp.p.type = pp.w_type;
    return false;
}

} // namespace GameWork

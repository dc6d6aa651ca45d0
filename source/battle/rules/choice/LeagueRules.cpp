/*
 * The conditions and the texts are paired by array index, and the first condition that holds
 * decides the reason.
 */
#include "battle/rules/choice/LeagueRules.h"

#include "battle/rules/choice/LeagueRefusalTexts.h"
#include "foundation/records/PlayerParam.h"

namespace Battle {

TextID LeagueRefusalReason(const GameWork::PlayerParam& partner) {
    const auto& status = partner.p.status;
    // Entries must keep the order of LeagueRefusalTexts: with status entries 1 and 28 both set,
    // index 1 matches first and 310 is returned.
    const bool conditions[LeagueRefusalTexts.size()] = {
        status[0] != 0,  status[1] != 0,  status[2] != 0, status[24] != 0, status[14] != 0,
        status[28] != 0, status[29] != -1, status[23] != 0, partner.ufo != 0,
    };
    for (std::size_t i = 0; i < LeagueRefusalTexts.size(); ++i)
        if (conditions[i]) return LeagueRefusalTexts[i];
    return 0;
}

bool LeagueOpponentQualifies(int opponentKind, int opponentRank) {
    if (opponentKind == 1) return true;
    return opponentKind == 0 && opponentRank != 0 && opponentRank != 5;
}

} // namespace Battle

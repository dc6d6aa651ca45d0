#include "gamework/death/Death.h"

#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/random/CRandom.h"

namespace GameWork {

// Stand-ins until the death and revival sequences land: each ends at once.
bool Death::AnmDeath(QXFramework::Behaviour&, int, int) {
    return false;
}

bool Death::AnmRevive(QXFramework::Behaviour&, int) {
    return false;
}

// The leader (rank 1) is the likeliest to meet a disaster: 1 in 7, 9 or 12 by the death-rate rule,
// and each rank further down makes it 4 less likely.
int Death::RollDisaster(int player) {
    const int rate = int(PevInstance().m_DeathRate);
    const int n = rate == 0 ? 3 : rate == 1 ? 5 : 8;
    const int range = int(GetPlayerParam(player).rank) * 4 + n;
    return int(CRandom::Rand()) % range;
}

} // namespace GameWork

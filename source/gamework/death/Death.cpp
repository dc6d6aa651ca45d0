#include "gamework/death/Death.h"

#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "random/CRandom.h"

namespace GameWork {

// AnmDeath is in CoAnmDeath.cpp, AnmRevive in CoAnmRevive.cpp, the losses in Losses.cpp.

// The leader (rank 1) is the likeliest to meet a disaster: 1 in 7, 9 or 12 by the death-rate rule,
// and each rank further down makes it 4 less likely.
int Death::RollDisaster(int player) {
    const int rate = int(PevInstance().m_DeathRate);
    const int n = rate == 0 ? 3 : rate == 1 ? 5 : 8;
    const int range = int(GetPlayerParam(player).rank) * 4 + n;
    return int(CRandom::Rand()) % range;
}

void Death::KeysOnlyFrame(QXFramework::Behaviour::Ptr) {
    Game::CpuKeyUpdate();
}

} // namespace GameWork

/*
 * Erases one saved player from the other players' records and from the record tables, leaving his
 * own record as it is. Holders in the tables are stored as player number plus one, so 0 marks a
 * place without a holder, while the per-player arrays are indexed by the plain number.
 */
#include "title/setup/ForgetPlayer.h"

#include <climits>
#include <cstddef>

namespace Title {

namespace ForgetPlayerLocal {

constexpr int kListLength = 5;

// Drops the places that player holds and the empty ones, keeping the order of the rest.
void Compact(int (&values)[kListLength], int (&holders)[kListLength], int player, int empty) {
    int kept = 0;
    for (int i = 0; i < kListLength; ++i) {
        // For player 2, holders 3, 1, 0, 3, 5 become 1, 5, 0, 0, 0. Copying in place works because
        // kept never runs ahead of i.
        if (holders[i] == player + 1 || holders[i] == 0) continue;
        values[kept] = values[i];
        holders[kept] = holders[i];
        ++kept;
    }
    for (; kept < kListLength; ++kept) {
        values[kept] = empty;
        holders[kept] = 0;
    }
}

void Compact(SaveData::TTL_MAP& t, int player) {
    Compact(t.mny, t.wMny, player, 0);
    Compact(t.minus, t.wMinus, player, 0);
    Compact(t.nKill, t.wKill, player, 0);
    Compact(t.nDie, t.wDie, player, 0);
    Compact(t.nKill_z, t.wKill_z, player, 0);
    Compact(t.nKill_m, t.wKill_m, player, 0);
    Compact(t.nKill_e, t.wKill_e, player, 0);
    Compact(t.nAtk, t.wAtk, player, 0);
    Compact(t.nAtk_v, t.wAtk_v, player, 0);
    Compact(t.nAtk_s, t.wAtk_s, player, 0);
    Compact(t.nAtk_b, t.wAtk_b, player, 0);
    Compact(t.robMny, t.wRobMny, player, 0);
    Compact(t.prize, t.wPrize, player, 0);
    Compact(t.trs, t.wTrs, player, 0);
    Compact(t.level, t.wLevel, player, INT_MAX);
    Compact(t.turn, t.wTurn, player, INT_MAX);
}

} // namespace ForgetPlayerLocal

void ForgetPlayer(std::span<SaveData::PERSONAL> records, std::span<SaveData::TTL_MAP> tables, int player) {
    if (player < 0 || player >= 16) return;
    const auto at = static_cast<std::size_t>(player);
    for (std::size_t k = 0; k < records.size(); ++k) {
        // The index into records is taken as the saved player's number, so the records must be
        // passed in player order.
        if (k == at) continue;
        records[k].nKill_p[0][at] = 0;
        records[k].nKill_p[1][at] = 0;
        records[k].robMny[at] = 0;
    }
    for (SaveData::TTL_MAP& table : tables) {
        table.nTop[at] = 0;
        table.nLast[at] = 0;
        ForgetPlayerLocal::Compact(table, player);
    }
}

} // namespace Title

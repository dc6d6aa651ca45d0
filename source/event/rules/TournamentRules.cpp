/*
 * Runs the tournament's bookkeeping on the shared player and enemy records. MarkParticipants comes
 * first: its marks, indexed by player, select whom EnterParticipants flags and whom BuildChampion
 * averages, and its count is the divisor. SettleResult does not use the marks but judges the
 * records afresh as the battles left them.
 */
#include "event/rules/TournamentRules.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace Event::TournamentRules {

namespace TournamentRulesLocal {

int Players(int players) {
    // Limiting the number to 0-4 as well as to the real player count keeps every index inside
    // Marks.
    return std::clamp(std::min(players, GameWork::GetPlayerCount()), 0, kMaxPlayers);
}

bool Wanted(const GameWork::PlayerParam& player) {
    return player.p.status[kWantedStatus] != 0;
}

bool Devil(const GameWork::PlayerParam& player) {
    return (player.flg & kDevilFlag) != 0;
}

} // namespace TournamentRulesLocal

bool TakesPart(const GameWork::PlayerParam& player) {
    return player.p.hp != 0 && !TournamentRulesLocal::Wanted(player) && !TournamentRulesLocal::Devil(player) &&
           player.ufo == 0;
}

int MarkParticipants(Marks& marks, int players) {
    // Marks of an earlier tournament are cleared for all four places, including those beyond the
    // current players.
    marks.fill(0);
    int count = 0;
    for (int i = 0; i < TournamentRulesLocal::Players(players); ++i) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        if (TakesPart(player)) {
            marks[std::size_t(i)] = 1;
            ++count;
        }
        player.p.status[kBattleStatus] = 0;
        // SettleResult reads escape to rule out a winner, so a value left from before the
        // tournament must not survive.
        player.escape = 0;
    }
    return count;
}

TextID ExclusionLine(const GameWork::PlayerParam& player) {
    // The same four conditions as in TakesPart, so 0 comes back exactly when that returns true; a
    // condition added to one belongs in the other. The order matters when several hold: a dead
    // devil gets 2211.
    if (player.p.hp == 0) return 2211;
    if (TournamentRulesLocal::Devil(player)) return 2214;
    if (player.ufo != 0) return 2213;
    if (TournamentRulesLocal::Wanted(player)) return 2212;
    return 0;
}

void EnterParticipants(const Marks& marks, int players, int battleConvention) {
    for (int i = 0; i < TournamentRulesLocal::Players(players); ++i) {
        if (marks[std::size_t(i)] == 0) continue;
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        if (battleConvention == 0) {
            player.ct = 0;
            player.p.cx = kArenaX;
            player.p.cy = kArenaY;
            player.p.map = 0;
        }
        // The flag is set under either convention and leaves the other bits alone.
        player.flg |= kParticipantFlag;
    }
}

void BuildChampion(const Marks& marks, int players, int count) {
    std::int64_t lv = 0, atk = 0, def = 0, spd = 0, mgc = 0, hp = 0;
    for (int i = 0; i < TournamentRulesLocal::Players(players); ++i) {
        if (marks[std::size_t(i)] == 0) continue;
        const GameWork::Param& p = GameWork::GetPlayerParam(i).p;
        lv += p.lv;
        atk += p.atk;
        def += p.def;
        spd += p.spd;
        mgc += p.mgc;
        hp += p.hp;
    }
    // With nobody marked the sums are 0, and the divisor of 1 turns them into zero stats instead
    // of a division by zero.
    const std::int64_t n = std::max(count, 1);
    GameWork::EnemyParam& record = GameWork::GetEnemy(kChampionRecord);
    GameWork::Param& p = record.p;
    p.name = GetText(kChampionName);
    p.type = kChampionType;
    p.m_atk_n = kChampionAttacks;
    p.m_atk = kChampionAtk;
    p.m_def = kChampionDef;
    // The averages drop the fraction: levels 5, 6 and 8 give 19 / 3 = 6. The participants' current
    // values go into the champion's base fields.
    p.lv = static_cast<unsigned>(lv / n);
    p.b_atk = static_cast<int>(atk / n);
    p.b_def = static_cast<int>(def / n);
    p.b_spd = static_cast<int>(spd / n);
    p.b_mgc = static_cast<int>(mgc / n);
    // The average is of current hit points, not maxima: 40 and 61 give 50 for both fields, so the
    // champion starts at full health.
    p.max_hp = p.hp = static_cast<int>(hp / n);
    record.rank = kChampionRank;
    p.status[kControllerStatus] = -1;
}

int SettleResult(int players) {
    int winner = kNoWinner;
    for (int i = 0; i < TournamentRulesLocal::Players(players); ++i) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        const bool keptOut = TournamentRulesLocal::Wanted(player) || TournamentRulesLocal::Devil(player);
        if (player.p.hp != 0 && !keptOut && player.escape == 0 && player.ufo == 0) {
            // A later standing player overwrites an earlier one: with 0 and 2 standing the answer
            // is 2. A living player who escaped or is away falls through both branches and keeps
            // his hit points.
            winner = i;
            player.p.hp = player.p.max_hp;
        } else if (player.p.hp == 0 && !keptOut) {
            player.p.hp = player.p.max_hp;
        }
    }
    return winner;
}

int Prize(int week) {
    // The product is formed in 64 bits before the cap: week 200000 gives 1000000000 and is cut to
    // 999999999.
    return static_cast<int>(std::min<std::int64_t>(std::int64_t(week) * kPrizePerWeek, 999999999));
}

} // namespace Event::TournamentRules

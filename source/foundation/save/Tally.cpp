/*
 * Folds a finished game into the totals. TallyGame first settles which character record each
 * player uses and writes that number back into the live game record; only then does it add the
 * figures player by player, because a player's record also keeps figures against the rows of the
 * others. A tallied player changes its own record and then, for a valid map size, the top-five
 * lists. The treasure merge and the achievement check come last and run with or without
 * registration.
 */
#include "foundation/save/Tally.h"

#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "foundation/records/WorldRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace SaveData {

// Overwritten by each TallyGame call, so it must be looked at before the next one. It covers
// total.trs only, not the treasure flags in a character's own record.
bool TreasureRecordChanged = false;

namespace TallyLocal {

using GameWork::PlayerParam;

// Counters stop at 9999 and sums at 65535, so old totals never wrap.
void Count(int& v) {
    v = std::min(v + 1, 9999);
}
// The sum is formed in 64 bits before the cap, so it cannot overflow an int on the way: 65530 plus
// 10 gives 65535.
void Add(int& v, std::int64_t amount) {
    v = int(std::min<std::int64_t>(std::int64_t(v) + amount, 65535));
}
std::int64_t AddStep(std::int64_t sum, std::int64_t amount) {
    return std::min<std::int64_t>(sum + amount, 65535);
}
void Raise(int& v, std::int64_t value) {
    if (value > v) v = int(std::min<std::int64_t>(value, INT32_MAX));
}
// The first number is the best single game, the second the running sum: {40, 65530} with 30
// becomes {40, 65535}.
void RaiseAndAdd(int (&pair)[2], std::int64_t value) {
    Raise(pair[0], value);
    Add(pair[1], value);
}

// Inserts value at the first place it beats (strictly); the places below move down one.
void Insert(int (&values)[5], int (&who)[5], std::int64_t value, int holder, bool greater) {
    const int v = int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    for (int k = 0; k < 5; ++k) {
        // The strict comparison leaves an equal older entry ahead: with greater set, 7 put into 9,
        // 7, 5, 3, 1 lands third and pushes out the 1.
        if (greater ? v > values[k] : v < values[k]) {
            for (int i = 4; i > k; --i) {
                values[i] = values[i - 1];
                who[i] = who[i - 1];
            }
            values[k] = v;
            who[k] = holder;
            return;
        }
    }
}

bool SameTerminal(const PlayerParam& pp) {
    return std::memcmp(pp.rfcTerminalId, GameWork::World().nTId, sizeof pp.rfcTerminalId) == 0;
}

bool ValidRow(int no) {
    return no >= 0 && no < 16;
}

// Counts the non-zero 2-bit codes, so seen (1) and obtained (3) weigh the same: a byte of 0x0D
// holds the codes 1, 3, 0, 0 and adds 2.
int CountTreasureCodes(const unsigned char (&record)[25]) {
    int found = 0;
    for (unsigned char byte : record) {
        for (int j = 0; j < 4; ++j)
            found += ((byte >> (2 * j)) & 3) != 0;
    }
    return found;
}

// Player p must be registered, because pp.no is used as an index here without a check. The
// character record is updated first; a map size outside 0 to 2 then ends the function before the
// top-five lists.
void TallyPlayer(TOTAL& total, int x, int p, const std::vector<bool>& registered) {
    auto& players = GameWork::PlayerVector();
    const int n = int(players.size());
    const PlayerParam& pp = players[std::size_t(p)].m_param;
    PERSONAL& r = total.p[x][pp.no];
    const int rank = int(pp.rank);
    const unsigned int type = pp.p.type;

    if (n >= 3 && n <= 4) {
        // Three players use index 0 and four use index 1; rank 1 goes to column 0. Other player
        // counts leave both tables alone.
        Count(r.nPlay[n - 3]);
        if (rank >= 1 && rank <= 4) Count(r.nRank[n - 3][rank - 1]);
    }
    Add(r.nCrime, pp.crime);
    if (type < 8) {
        if (rank == 1) Count(r.nWin[type]);
        Count(r.nUse[type]);
    }
    for (int i = 0; i < n; ++i) {
        if (!registered[std::size_t(i)]) continue;
        const int row = players[std::size_t(i)].m_param.no;
        // On the player's own row the figure comes from die_p, on the others from mas_p.
        // Unregistered players were skipped above, since their row number may belong to no record
        // or to another character.
        const std::int64_t v = i == p ? pp.die_p[std::size_t(i)] : pp.mas_p[std::size_t(i)];
        Raise(r.nKill_p[0][row], v);
        Add(r.nKill_p[1][row], v);
    }
    RaiseAndAdd(r.nKill_z, pp.mas_m[0]);
    RaiseAndAdd(r.nDie_z, pp.die_m[0]);
    RaiseAndAdd(r.nKill_m, pp.mas_m[1]);
    RaiseAndAdd(r.nDie_m, pp.die_m[1]);
    RaiseAndAdd(r.nKill_e, pp.mas_m[2]);
    RaiseAndAdd(r.nDie_e, pp.die_m[2]);
    const std::int64_t attacks = AddStep(AddStep(pp.ass[0], pp.ass[1]), pp.ass[2]);
    RaiseAndAdd(r.nAtk, attacks);
    RaiseAndAdd(r.nAtk_v, pp.ass[0]);
    RaiseAndAdd(r.nAtk_s, pp.ass[1]);
    RaiseAndAdd(r.nAtk_b, pp.ass[2]);
    for (int i = 0; i < n && i < 4; ++i) {
        if (registered[std::size_t(i)])
            Raise(r.robMny[players[std::size_t(i)].m_param.no], pp.rob_money[std::size_t(i)]);
    }
    Raise(r.prize, pp.max_prize);
    MergeTreasureFlags(r.trs, pp.trs);

    const int mapSize = GameWork::World().turn.map_size;
    if (mapSize < 0 || mapSize > 2) return;
    TTL_MAP& t = total.tm[x][mapSize];
    const int s = pp.no;
    if (rank == 1) Count(t.nTop[s]);
    if (rank == n) Count(t.nLast[s]);
    // Holders are stored as the row plus one, so 0 never names a record.
    const int who = s + 1;

    std::int64_t kills = 0;
    for (int i = 0; i < n && i < 4; ++i) {
        // The player's own entry is left out of the kills, while the deaths below include it.
        if (i != p) kills = AddStep(kills, pp.mas_p[std::size_t(i)]);
    }
    for (unsigned int m : pp.mas_m)
        kills = AddStep(kills, m);
    std::int64_t deaths = 0;
    for (unsigned int d : pp.die_m)
        deaths = AddStep(deaths, d);
    for (int i = 0; i < n && i < 4; ++i)
        deaths = AddStep(deaths, pp.die_p[std::size_t(i)]);
    std::int64_t robbed = 0;
    for (int i = 0; i < n && i < 4; ++i) {
        if (i != p) robbed += pp.rob_money[std::size_t(i)];
    }
    // Only words with both bit 7 and a count are taken, the ones that merge as code 3: 0x81
    // counts, 0x80 and 0x05 do not.
    const auto treasures = std::count_if(pp.trs.begin(), pp.trs.end(),
                                         [](unsigned int w) { return (w & 0x80) && (w & ~0x80u); });

    Insert(t.mny, t.wMny, pp.total, who, true);
    Insert(t.minus, t.wMinus, pp.lowest, who, false);
    Insert(t.nKill, t.wKill, kills, who, true);
    Insert(t.nDie, t.wDie, deaths, who, true);
    Insert(t.nKill_z, t.wKill_z, pp.mas_m[0], who, true);
    Insert(t.nKill_m, t.wKill_m, pp.mas_m[1], who, true);
    Insert(t.nKill_e, t.wKill_e, pp.mas_m[2], who, true);
    Insert(t.nAtk, t.wAtk, attacks, who, true);
    Insert(t.nAtk_v, t.wAtk_v, pp.ass[0], who, true);
    Insert(t.nAtk_s, t.wAtk_s, pp.ass[1], who, true);
    Insert(t.nAtk_b, t.wAtk_b, pp.ass[2], who, true);
    Insert(t.robMny, t.wRobMny, robbed, who, true);
    Insert(t.prize, t.wPrize, pp.max_prize, who, true);
    Insert(t.trs, t.wTrs, treasures, who, true);
    if (rank == 1) {
        // Level and time are entered for the winner only, lowest first; week 2, day 3 is ranked as
        // 17.
        Insert(t.level, t.wLevel, pp.p.lv, who, false);
        const GameWork::TURN& turn = GameWork::World().turn;
        Insert(t.turn, t.wTurn, std::int64_t(turn.week) * 7 + turn.day, who, false);
    }
}

} // namespace TallyLocal

void MergeTreasureFlags(unsigned char (&record)[25], const std::array<unsigned int, 100>& words) {
    for (std::size_t w = 0; w < words.size(); ++w) {
        const unsigned int word = words[w];
        // 0 nothing (a word with only bit 7 set is a flag, not a treasure), 1 seen, 3 seen and obtained.
        unsigned int code = 0;
        if ((word & ~0x80u) != 0) code = (word & 0x80u) != 0 ? 3u : 1u;
        // The OR never takes a flag away. Word 5 with the value 0x81 has code 3, which goes into
        // byte 1, shifted by 2, as 0x0C.
        record[w / 4] = static_cast<unsigned char>(record[w / 4] | (code << (2 * (w % 4))));
    }
}

void TallyGame(TOTAL& total, bool registration, bool online, int* counter,
               const std::function<void(int player)>& notRegistered, AchievementStore* stats) {
    auto& players = GameWork::PlayerVector();
    const int n = int(std::min<std::size_t>(players.size(), 4));
    const int x = online ? 1 : 0;

    if (registration) {
        std::vector<bool> registered(std::size_t(n), false);
        auto& records = total.p[x];
        int counted = 0;
        for (int i = 0; i < n; ++i, ++counted) {
            TallyLocal::PlayerParam& pp = players[std::size_t(i)].m_param;
            if (online && !TallyLocal::SameTerminal(pp)) continue;
            // A player whose current row already bears its name keeps it. Without this check a
            // match in rows 8 to 15 would be missed, as the search below covers only 0 to 7.
            if (TallyLocal::ValidRow(pp.no) && records[pp.no].Name() == pp.w_name) {
                registered[std::size_t(i)] = true;
                continue;
            }
            // A full pass for the name comes before an empty row is taken, so a character in row 5
            // is found even when row 2 is free.
            for (int pass = 0; pass < 2 && !registered[std::size_t(i)]; ++pass) {
                for (int k = 0; k < 8; ++k) {
                    // First a record of the same name, then an unused one.
                    const bool match = pass == 0 ? records[k].Name() == pp.w_name : records[k].Name().empty();
                    if (!match) continue;
                    pp.no = static_cast<signed char>(k);
                    // Naming the row claims it at once, so the next player no longer sees it as
                    // empty.
                    if (pass == 1) records[k].SetName(pp.w_name);
                    registered[std::size_t(i)] = true;
                    break;
                }
            }
        }
        for (int p = 0; p < n; ++p) {
            const TallyLocal::PlayerParam& pp = players[std::size_t(p)].m_param;
            if (online && !TallyLocal::SameTerminal(pp)) continue;
            if (!registered[std::size_t(p)]) {
                if (notRegistered) notRegistered(p);
                if (!TallyLocal::ValidRow(pp.no)) continue;
                for (int r = 0; r < n; ++r) {
                    if (r == p || !registered[std::size_t(r)]) continue;
                    PERSONAL& other = records[players[std::size_t(r)].m_param.no];
                    other.nKill_p[0][pp.no] = 0;
                    other.nKill_p[1][pp.no] = 0;
                    other.robMny[pp.no] = 0;
                }
                continue;
            }
            TallyLocal::TallyPlayer(total, x, p, registered);
        }
        if (counter) *counter = counted;
    }

    unsigned char before[25];
    std::memcpy(before, total.trs, sizeof before);
    for (int i = 0; i < n; ++i) {
        const TallyLocal::PlayerParam& pp = players[std::size_t(i)].m_param;
        if (pp.com == 0 && (!online || TallyLocal::SameTerminal(pp))) MergeTreasureFlags(total.trs, pp.trs);
    }
    TreasureRecordChanged = std::memcmp(before, total.trs, sizeof before) != 0;

    AchievementStore& store = stats ? *stats : AchievementStore::Instance();
    // A failed query counts as not achieved.
    const auto achieved = [&](int id) {
        bool held = false;
        return store.GetAchievement(AchievementIds[std::size_t(id)], held) && held;
    };
    const bool have[3] = {achieved(22), achieved(23), achieved(24)};
    // With all three held the count is not needed; the change flag has already been set by now.
    if (have[0] && have[1] && have[2]) return;
    const int found = TallyLocal::CountTreasureCodes(total.trs);
    const int needed[3] = {1, 50, 100};
    for (int a = 0; a < 3; ++a) {
        // The thresholds pair with the ids 22, 23 and 24: a count of 60 unlocks 22 and 23 if not
        // yet held, but not 24.
        if (!have[a] && found >= needed[a]) UnlockAchievement(store, 22 + a);
    }
}

} // namespace SaveData

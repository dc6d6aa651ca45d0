#pragma once

namespace SaveData {

// One character's play statistics. Pairs [2] hold {best of one game, sum over all games}.
struct PSN {
    char name[64] = {};
    int nPlay[2] = {};
    int nCrime = 0;
    int nRank[2][4] = {};
    int nWin[8] = {};
    int nUse[8] = {};
    int nKill_p[2][16] = {};
    int nKill_z[2] = {};
    int nDie_z[2] = {};
    int nKill_m[2] = {};
    int nDie_m[2] = {};
    int nKill_e[2] = {};
    int nDie_e[2] = {};
    int nAtk[2] = {};
    int nAtk_v[2] = {};
    int nAtk_s[2] = {};
    int nAtk_b[2] = {};
    int prize = 0;
    int robMny[16] = {};
    unsigned char trs[25] = {};
};

} // namespace SaveData

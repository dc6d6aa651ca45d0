#pragma once

#include "foundation/save/Serializer.h"

namespace SaveData {

// The hall of fame of one board map size: five best values per category and who holds them
// (character record index + 1, 0 for an empty place).
class TTL_MAP : public Utility::Serializer {
public:
    int nTop[16] = {};
    int nLast[16] = {};
    int mny[5] = {};
    int wMny[5] = {};
    int minus[5] = {};
    int wMinus[5] = {};
    int nKill[5] = {};
    int wKill[5] = {};
    int nDie[5] = {};
    int wDie[5] = {};
    int nKill_z[5] = {};
    int wKill_z[5] = {};
    int nKill_m[5] = {};
    int wKill_m[5] = {};
    int nKill_e[5] = {};
    int wKill_e[5] = {};
    int nAtk[5] = {};
    int wAtk[5] = {};
    int nAtk_v[5] = {};
    int wAtk_v[5] = {};
    int nAtk_s[5] = {};
    int wAtk_s[5] = {};
    int nAtk_b[5] = {};
    int wAtk_b[5] = {};
    int robMny[5] = {};
    int wRobMny[5] = {};
    int prize[5] = {};
    int wPrize[5] = {};
    int trs[5] = {};
    int wTrs[5] = {};
    int level[5] = {};
    int wLevel[5] = {};
    int turn[5] = {};
    int wTurn[5] = {};

protected:
    void Register() override;
};

} // namespace SaveData

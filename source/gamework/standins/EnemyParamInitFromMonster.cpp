// Stand-in until the monster table is built: a fresh record with the monster's type and place and
// the same placeholder values for every monster.
#include "foundation/records/EnemyParam.h"

#include <string>

namespace GameWork {

namespace {

constexpr int kPlaceholderHp = 30;
constexpr int kPlaceholderStrength = 10;
constexpr int kPlaceholderMoney = 100;
constexpr unsigned kPlaceholderExp = 10;

} // namespace

void EnemyParam::InitFromMonster(int row, EnemyParam* out, int map, const int* position) {
    if (out == nullptr) return;
    *out = EnemyParam();
    Param& p = out->p;
    p.type = static_cast<unsigned>(row);
    p.name = "Monster " + std::to_string(row);
    p.exp = kPlaceholderExp;
    p.money = kPlaceholderMoney;
    p.hp = p.max_hp = kPlaceholderHp;
    p.atk = p.b_atk = kPlaceholderStrength;
    p.def = p.b_def = kPlaceholderStrength;
    p.spd = p.b_spd = kPlaceholderStrength;
    p.mgc = p.b_mgc = kPlaceholderStrength;
    p.lv = 1;
    p.map = map;
    if (position != nullptr) {
        p.cx = static_cast<unsigned>(position[0]);
        p.cy = static_cast<unsigned>(position[1]);
    }
    p.status[29] = -1;
}

} // namespace GameWork

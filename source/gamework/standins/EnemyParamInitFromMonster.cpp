// Stand-in until the monster table is built: the record gets the monster's type and place and the
// same placeholder values for every monster.
#include "foundation/records/EnemyParam.h"

namespace GameWork {

void EnemyParam::InitFromMonster(int row, EnemyParam* out, int map, const int* position) {
    if (!out) return;
    out->rank = 0;
    out->p.type = static_cast<unsigned>(row);
    out->p.map = map;
    if (position) {
        out->p.cx = static_cast<unsigned>(position[0]);
        out->p.cy = static_cast<unsigned>(position[1]);
    }
}

} // namespace GameWork

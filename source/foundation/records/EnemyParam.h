#pragma once

#include "foundation/records/Param.h"
#include "foundation/save/Serializer.h"

namespace GameWork {

// A monster or board opponent as a combatant.
class EnemyParam : public Utility::Serializer {
public:
    Param p;
    int rank = 0;

    // Fills out from monster row `row` standing on map at position {cx, cy}: a fresh record (rank
    // 0) with type = row, the row's name and values, status entry 29 at -1; no position puts it at
    // (0, 0). A row outside the table leaves out as it was (an error line). Defined with the monster
    // table.
    static void InitFromMonster(int row, EnemyParam* out, int map, const int* position);

protected:
    void Register() override {
        AddElement("p", p);
        AddElement("rank", rank);
    }
};

} // namespace GameWork

// One village of the takeover: the guard drops onto it out of a flash, then the village belongs to
// the villain with a monster guard of a type no other village of its continent has, or, with the
// copy flag (area 6), to a copy of the boss.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace QXFramework {
class Object;
}

namespace Game {

class CoBsMuraderon : public QXFramework::Behaviour::Co {
public:
    CoBsMuraderon(int column, int row, int copy) : column(column), row(row), copy(copy) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The rules of the takeover of village v (steps 5 and 6).
    static void GuardWithCopy(int village);
    static void GuardWithMonster(int village);
    // The village at (column, row): the square kind of the shown map minus 120, or, when the square
    // is not a village square, the village record standing there; -1 when there is none.
    static int FindVillage(const QXFramework::Behaviour& self, int column, int row);

    int frame = 0;
    int column;
    int row;
    int copy;
    int step = 0;
    int village = -1;
    std::shared_ptr<QXFramework::Object> occupant;
};

} // namespace Game

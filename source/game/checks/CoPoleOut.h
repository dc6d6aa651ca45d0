// A barrier pole vanishes: the map with the pole is shown around its square, a white flash, and the
// pole is gone.
#pragma once

#include "game/checks/CoCheckBoss.h"

namespace Game {

class CoCheckBoss::CoPoleOut : public QXFramework::Behaviour::Co {
public:
    CoPoleOut(int column, int row, int map, int pole) : m_column(column), m_row(row), m_map(map), m_pole(pole) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_frame = 0;
    int m_column;
    int m_row;
    int m_map;
    int m_pole;
};

} // namespace Game

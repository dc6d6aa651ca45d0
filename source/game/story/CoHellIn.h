// Area 10's entrance: Hell's Door opens on a square drawn in one of the hell areas of the board
// (TURN `hell_ct`, `hell_cx`, `hell_cy`), every alliance is torn apart (Game::CoUnionOut) and the
// Great Demon Lord takes the boss slot.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace Game {

class CoHellIn : public QXFramework::Behaviour::Co {
public:
    // The hell areas of the board: inclusive square rectangles {x0, y0, x1, y1}.
    static const std::array<std::array<int, 4>, 9> HellAreaTable;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Step 3 on the loaded map: `hell_ct` drawn, then the door's square drawn among the squares
    // (kinds 10-39) of that area. An area without a square still takes its draw and leaves the
    // door where it was.
    static void ChooseDoor(const QXFramework::Main* main);

private:
    int m_frame = 0;
};

} // namespace Game

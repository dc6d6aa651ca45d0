// One step of the acting player's piece: from its square along the road in the direction of
// Game::StepButtons to the next square, cell by cell with the board view following it. It refuses
// a step with no road that way (or a road that ends before a square), a rock on the way and a square
// the piece may not stop on as its last; on the way it switches the area at a border cell of the
// main board, poisons on a swamp (undone by stepping straight back out), rings the Loud Sandals and
// redraws pieces that share a square. Game::StepResult tells the direction taken, or -1.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstddef>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class CoPlMvOne : public QXFramework::Behaviour::Co {
public:
    // remaining: squares left in the walk with this step; previousDirection: the direction of the
    // step before (-1 none); back: the step undoes the previous one, and may enter any road cell.
    CoPlMvOne(int remaining, int previousDirection, int back);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    const int remaining;
    const int previousDirection;
    const int back;

private:
    bool Finish(int result);
    bool Reversing() const { return previousDirection >= 0 && direction == (previousDirection ^ 1); }
    // The fighters on the square under the piece with the acting player added (empty when nobody
    // else stands there).
    void CollectSharing();
    // Re-places the piece of the listed fighter at m_listIndex and shows its status object; true
    // while one of them runs, false (m_phase 0 again) when both are done.
    bool Redraw(GameBehaviour& game);

    int direction = -1;
    int cellKind = 0;
    int drawnKind = -1;
    int speed = 0;
    int frames = 0;
    bool swampMatch = false;
    int m_player = -1;
    GameWork::Param* m_fighter = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
    int m_list[5]{};
    int m_listCount = 0;
    int m_listIndex = 0;
    // Of the redraw of a listed fighter: 0 none, 1 its piece next, 2 its status object next.
    int m_phase = 0;
};

} // namespace Game

// The walk of a roll: the acting player walks the rolled squares one step at a time. A human steers
// with the direction buttons, takes steps back with cancel or the reverse direction, may look
// around the board, open the data screens or the world map, or have the piece walked to a square
// picked with the board cursor; at the last square the player confirms the stop ("No" takes the
// last step back). In the dark only the data screens and the world map are offered and the walk
// ends without the question. A computer player hands the whole walk to its own routine. The flag
// marks beside the piece of the player who controls it move onto the piece for the walk. A piece
// that comes to rest poisoned by a swamp takes the swamp damage, never below 1 HP.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace GameWork {
class Param;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class CoPlMove : public QXFramework::Behaviour::Co {
public:
    // The window slots of the walk: the spaces-left count, the button help, a cursor mode's help.
    static constexpr int kSpacesSlot = 8;
    static constexpr int kHelpSlot = 9;
    static constexpr int kCursorHelpSlot = 10;

    // A roll above kMaxWalkSquares is walked as that many.
    explicit CoPlMove(int roll);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Remaining() const { return remaining; }

private:
    bool Finish();
    // The flag marks of the player who controls the piece sit on the piece during the walk.
    void PutFlagMarksOnThePiece(GameBehaviour& game) const;
    // Closes the help and the count window (each waited for); true while one closes.
    bool CloseWindows(GameBehaviour& game, int next);

    int frames = 0;
    int m_player = -1;
    GameWork::Param* m_fighter = nullptr;
    int held = 0;
    int m_trigger = 0;
    int remaining = 0;
    // path[k]: the direction of the step that brought the piece to its k-th square (1-based; path[1]
    // is -1, the starting square).
    std::array<int, 34> path{};
    int stepIndex = 1;
    int back = 0;
    bool walking = false;
    bool forcedBack = false;
    bool m_dark = false;
    bool m_padStarted = false;
    int m_afterClose = 0;
};

} // namespace Game

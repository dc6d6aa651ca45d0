// The end-of-game check after each turn: whether the goal of the current area has been reached.
// If so, either the game ends (the last area of the chosen length is done) or the area is cleared:
// the villain leaves the board, the god's event runs and play moves on to the next area. The
// verdict is left in Game::EndCheckResult for the turn cycle.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>

namespace GameWork {
class TURN;
}

namespace Game {

// Set when the long game's last area ends; the end-of-game achievements read and clear it.
extern std::uint8_t StoryCompleteFlag;

class CoCheckEndGame : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Whether the game ends with this area: by the game length (map_size), the area (story) and,
    // in the long game, the progress of the final boss's event.
    static bool GameEnds(const GameWork::TURN& turn);

private:
    enum Resume : int { kBegin = 0, kOverlayRead, kBossGone, kEventDone };
};

} // namespace Game

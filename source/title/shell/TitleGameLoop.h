// The game's part of the frame loop with the title's start-up load: the board game's, and the message
// window's interface animation from the title's files, each released again at shutdown.
#pragma once

#include "game/mode/BoardGameLoop.h"

namespace Title {

class TitleGameLoop : public Game::BoardGameLoop {
public:
    void LoadResources() override;
    // Gives the interface animation back before the graphics layer goes, then the board's block.
    void ReleaseResources() override;
};

} // namespace Title

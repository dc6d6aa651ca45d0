// What the frame loop asks of the board game: fast-forward (bits 0x30000 of the game flags), the
// field-resource block's frame-end slot, and the block's load at start-up (with the key icons of
// the key configuration) and release at shutdown. The key configuration's screen keeps the loop's
// defaults.
#pragma once

#include "shell/IGameLoop.h"

namespace Game {

class BoardGameLoop : public IGameLoop {
public:
    bool FastForward() override;
    void FrameEndDraw() override;
    void LoadResources() override;
    void ReleaseResources() override;
};

} // namespace Game

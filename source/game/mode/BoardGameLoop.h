// What the frame loop asks of the board game: fast-forward (bits 0x30000 of the game flags), the
// key configuration (its request from F1, its freeze of the game and its step at the frame end),
// the field-resource block's frame-end slot, the block's load at start-up (with the key icons of
// the key configuration) and release at shutdown, and the options screen's loader thread.
#pragma once

#include "shell/IGameLoop.h"

namespace Game {

class BoardGameLoop : public IGameLoop {
public:
    bool FastForward() override;
    bool KeyConfigActive() override;
    // F1 in a board game: nothing online or while the configuration runs.
    void RequestKeyConfig() override;
    void KeyConfigStep() override;
    void FrameEndDraw() override;
    void LoadResources() override;
    void ReleaseResources() override;
    void StartSettingLoader() override;
    void StopSettingLoader() override;
};

} // namespace Game

// What the frame loop needs of the game above the engine: the board game's fast-forward and
// per-frame draw, the key configuration, and the game's resident resources. The game binds it at
// start-up (Utility::Service<IGameLoop>); the defaults are those of a program without the game.
#pragma once

class IGameLoop {
public:
    virtual ~IGameLoop() = default;

    // True while fast-forward is on (bits 0x30000 of the board game's flags).
    virtual bool FastForward() { return false; }
    // True while the key configuration has its start request set or runs (every frame is frozen).
    virtual bool KeyConfigActive() { return false; }
    // F1 during the board game, tested on the game thread before the mode update.
    virtual void RequestKeyConfig() {}
    // The key configuration's step at the frame end.
    virtual void KeyConfigStep() {}
    // The turn loop's per-frame draw at the frame end, while it exists.
    virtual void FrameEndDraw() {}
    // The game's part of the start-up loads, on the "Load Thread".
    virtual void LoadResources() {}
    // The game's releases at shutdown, after the singletons have gone.
    virtual void ReleaseResources() {}
    // The options screen's loader thread, started once a run when the title first comes (after
    // the start-up loader has ended).
    virtual void StartSettingLoader() {}
    // Stops that loader after the file it is reading and waits for it (shutdown).
    virtual void StopSettingLoader() {}
};

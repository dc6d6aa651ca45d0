// The script host of the running program: the scene resources of the graphics layer, the pad
// layer's input, the screen fade, and the online layer's pad and one-shot synchronisation.
#pragma once

#include "graphics/scene/GraphicsScriptHost.h"

class GameScriptHost : public QXFramework::GraphicsScriptHost {
public:
    uint32_t GetRepeat() override;
    uint32_t GetHold() override;
    // With all pads read together (input mode 2 or 3, or the board game's shared input), the
    // player whose pad pressed; otherwise player.
    int FindKeySender(int player, uint32_t mask) override;

    bool IsSyncActive() override;
    bool SyncInput() override;
    bool OneshotStart(const std::shared_ptr<QXFramework::Behaviour>& behaviour) override;
    void OneshotReceive() override;
    void OneshotSend(int player, uint32_t value) override;
    bool OneshotStop(const std::shared_ptr<QXFramework::Behaviour>& behaviour) override;

    uint32_t GetFadeColor() override;
    uint32_t GetFadeTarget() override;
    void StartFade(int frames, uint32_t from, uint32_t to) override;
};

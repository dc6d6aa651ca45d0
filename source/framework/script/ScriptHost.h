#pragma once

#include "foundation/core/Service.h"
#include "kernel/memory/QXAllocator.h"

#include "kernel/memory/kstring.h"
#include <array>
#include <cstdint>
#include <memory>

namespace QX2D {
class BG;
class SpriteAnime;
} // namespace QX2D

namespace QXFramework {

class Behaviour;
class Object;

// What the script services need of the layers above the framework: pad input and its online
// synchronisation, the game-flag bit of key waits, the screen fade, an option, and the loaders of
// the scene resources. The game installs its own at start-up; the default answers as a local game
// with no input and no resources.
class ScriptHost {
public:
    virtual ~ScriptHost();

    // Buttons of the current input with key repeat, and those held this frame.
    virtual uint32_t GetRepeat() { return 0; }
    virtual uint32_t GetHold() { return 0; }
    // The player whose pad pressed a button of mask when all pads are read together; else player.
    virtual int FindKeySender(int player, uint32_t mask) { return player; }

    // Pad synchronisation of online games.
    virtual bool IsSyncActive() { return false; }
    virtual bool SyncInput() { return false; }
    virtual bool OneshotStart(const std::shared_ptr<Behaviour>& behaviour) { return false; }
    virtual void OneshotReceive() {}
    virtual void OneshotSend(int player, uint32_t value) {}
    virtual bool OneshotStop(const std::shared_ptr<Behaviour>& behaviour) { return false; }

    // Saves and sets the game-flag bit 0x20 while a key wait exists; restores it afterwards.
    virtual void PushFlag20() {}
    virtual void PopFlag20() {}

    // The full-screen fade: current and target colour (0xAABBGGRR) and its start. The frame end
    // advances the real fade; this default has no frame end and so reaches the target at once.
    virtual uint32_t GetFadeColor() { return m_fadeColor; }
    virtual uint32_t GetFadeTarget() { return m_fadeTarget; }
    virtual void StartFade(int frames, uint32_t from, uint32_t to) {
        m_fadeColor = to;
        m_fadeTarget = to;
    }

    // Scene resources and model objects.
    virtual std::shared_ptr<QX2D::BG> LoadBG(const std::kstring& path) { return nullptr; }
    virtual std::shared_ptr<QX2D::SpriteAnime> LoadSpriteAnime(const std::kstring& path) { return nullptr; }
    virtual std::shared_ptr<Object> CreateModelObject(Behaviour& behaviour, int index, int filter,
                                                      const std::array<float, 4>& position,
                                                      const std::array<float, 4>& rotation) {
        return nullptr;
    }

private:
    uint32_t m_fadeColor = 0;
    uint32_t m_fadeTarget = 0;
};

// The installed host (never null): Utility::Service<ScriptHost>. The start-up installs the game's
// host; null puts the default back.
ScriptHost& GetScriptHost();
void SetScriptHost(ScriptHost* host);
// Installs a host for the life of the scope and puts the one before it back at the end.
using ScriptHostScope = Utility::Service<ScriptHost>::Scope;
// True while a host other than the default is installed.
bool IsScriptHostSet();

} // namespace QXFramework

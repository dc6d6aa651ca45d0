// The intro that plays while the "Read Event" thread builds a character event: the board picture is
// frozen into a texture, pulses twice, zooms into the viewer with acceleration and fades to black.
// Game-flag bit 0x20 is clear while it lives; the snapshot texture goes at the end of the frame in
// which the intro is dropped.
#pragma once

#include "event/manager/EventManager.h"
#include "framework/script/Main.h"
#include "framework/script/TEventHandler.h"
#include "game/script/GameBehaviour.h"

#include <cstddef>
#include <memory>

namespace Kernel {
struct TextureHandle;
}

namespace Event {

class EventManager::CoEventIn : public QXFramework::Behaviour::Co, public Game::ClearsFlag20 {
public:
    // The board animations the intro lends the manager (entries 0-7 of every board script).
    static constexpr std::size_t kBoardAnimes = 8;
    // The pulse: eight growing steps of 40 x b, then eight shrinking ones; the picture pulses twice.
    static constexpr int kPulseStep = 40;
    static constexpr int kPulseFrames = 16;
    static constexpr int kPulses = 2;
    static constexpr int kHoldFrames = 10;
    static constexpr int kZoomFrames = 44;
    static constexpr int kFadeFrames = 8;
    static constexpr int kUnitScale = 4096;

    CoEventIn();
    ~CoEventIn() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Scale of the snapshot in 1/4096 and the zoom speed (0: the zoom step does nothing).
    int Scale() const { return m_zoom->scale; }
    int Speed() const { return m_zoom->speed; }
    Kernel::TextureHandle* Snapshot() const { return m_snapshot; }

    // One zoom step, as draw hook 0 runs it once a draw: the scale grows by 20 x speed, the speed by
    // a quarter of itself (at least 1).
    struct Zoom {
        int scale = kUnitScale;
        int speed = 0;
        void Step();
    };

private:
    enum Resume : int {
        kShowPiece = 1,
        kBattleIn,
        kSnapshot,
        kPulse,
        kHold,
        kZoomIn,
        kFade,
        kDone,
    };

    void Capture();
    void Paint(QXFramework::Main& main);
    void Finish(QXFramework::Behaviour& self);

    // Shared with draw hook 0, which may outlive a dropped intro by a frame.
    std::shared_ptr<Zoom> m_zoom;
    Utility::TEventHandler<QXFramework::Main> m_painter;
    QXFramework::Main* m_painterMain = nullptr;
    Kernel::TextureHandle* m_snapshot = nullptr;
    int m_frames = 0;
    int m_pulsePass = 0;
    int m_pulseStep = 0;
    int m_pulseCount = 0;
    std::size_t m_animeBase = 0;
    bool m_animesAdded = false;
};

} // namespace Event

// The UFO scene: a UFO flies over the board and carries the acting player off (mode 0, after an
// event's follow-up -5), or brings an abducted player back with all stats raised (mode 1, from the
// start-of-turn status check). Game-flag bit 0x20 stays clear while the scene lives.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/map/ReadMapRequest.h"

#include <array>
#include <cstdint>
#include <memory>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {
class GameBehaviour;
}

namespace Event {

class CoUfo : public QXFramework::Behaviour::Co {
public:
    static constexpr int kAbduction = 0;
    static constexpr int kReturn = 1;
    // Script ids: the UFO and its ten beam rings.
    static constexpr int kUfoObject = 350;
    static constexpr int kFirstRing = 351;
    static constexpr int kRings = 10;
    static constexpr int kSwingSpeed = 848;
    static constexpr int kSwingLimit = 20480;
    static constexpr int kStatCap = 999;

    // The UFO's swing angle (1/4096 degrees) and the beam's ring counter (0-10), shared with the
    // draw hook.
    static int SwingAngle;
    static int RingCounter;
    // The scene that holds the draw hook (null when none does).
    static CoUfo* Current;

    CoUfo(Game::GameBehaviour& behaviour, int returning);
    ~CoUfo() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // One draw pass of the scene: the swing, the beam rings, then the board's own update.
    void UfoStep();

    int GetGain() const { return gain; }
    int GetBeam() const { return beam; }

private:
    bool Wait();
    void StartWait(int frames) { frames_ = frames; }
    void MakeUfo(int sequence);
    void StepRings();

    Game::GameBehaviour& behaviour;
    int returning;
    int frames_ = 0;
    int swingSpeed = 0;
    int gain = 0;
    int ufoAnime = -1;
    Game::ReadMapRequest request;
    GameWork::Param* param = nullptr;
    GameWork::PlayerParam* playerParam = nullptr;
    int player = 0;
    // 0 off, 1 on, -1 fading: the running rings finish, no new one starts.
    int beam = 0;
    std::array<std::int16_t, kRings> rings{};
};

// Starts the scene on the behaviour's stack; true: the caller yields until it has ended.
bool Ufo(Game::GameBehaviour& behaviour, int returning);

} // namespace Event

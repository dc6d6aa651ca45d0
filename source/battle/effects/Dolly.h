// The curse (attack magic 12). Dark smoke rains onto the target for a second; a large doll comes
// down spinning until it hovers over the target's head while a chant repeats; a black curtain runs
// down the screen in uneven rounded drips until the screen is black; the doll finishes its turn,
// plays its last motion and vanishes; the target bulges and shrinks back while the black fades,
// and as the wobble ends the impact is written (hit code 3). The curse itself is the battle rules'.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Dolly : public EffectClass<Dolly> {
public:
    using Point = std::array<float, 4>;

    // One drip of the curtain: its lowest point (20.12, layout units), how many lines it spans and
    // how fast it falls (20.12 a frame).
    struct Drip {
        std::int32_t bottom = 0;
        std::int32_t width = 0;
        std::int32_t speed = 0;
    };

    static constexpr int kDrips = 120;
    static constexpr int kLines = 480;

    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the doll; Init builds it on the game thread.
    static void LoadResource();

    void InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    void UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    // Counts down and lets one puff of dark smoke sink onto the target slot.
    void DarkSmoke(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);
    // Makes the doll high above the target slot, sinking and spinning.
    std::shared_ptr<QXFramework::S3DObject> DropDoll(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);
    // Sets the drips and lines of the curtain up.
    void StartCurtain();
    // Lets the drips fall, draws the lines for this frame; true when every line reached the bottom.
    bool StepCurtain(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

    std::array<Drip, kDrips> drips{};
    std::array<QXFramework::Behaviour::GLINE, kLines> lines{};
    std::int32_t wobbleStep = 0;
    // Frames spent in state 0.
    std::int32_t frameCount = 0;
    std::shared_ptr<QXFramework::S3DObject> doll;
    // Frames to the next puff of smoke.
    std::int32_t smokeCountdown = 0;
    // The scheduler frame at which the chant last started.
    std::uint64_t lastChantTick = 0;

private:
    friend class Utility::SingletonR<Dolly>;
    Dolly();

    // The doll's place and turn: its model's, or the scene's own while it has no model.
    float* Place();
    float& Turn();

    Point m_place{0, 0, 0, 1};
    Point m_velocity{0, 0, 0, 1};
    float m_turn = 0.0f;
    float m_turnStep = 0.0f;
    FileImage m_file;
};

} // namespace Battle

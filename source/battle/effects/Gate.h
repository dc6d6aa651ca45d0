// Heavensgate (magic row 36, also played for the union magics that convert to it): after a white
// flash a dragon rises before the target, rears and flies off sideways as the screen goes black;
// far away a spinning gate opens with a sheet of light on it and the heavens behind; a second
// dragon bursts from the gate and the camera rides with it across the sky down onto the target,
// which it devours (hit code 3 once it has gone); the stage returns and a red flash fades away.
// The scene draws nothing from CRandom.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

struct TaWork;

class Gate : public EffectClass<Gate> {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;

    static void LoadResource();
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);

    void StartDragon(const Ptr& behaviour, int t);
    void StartGate(const Ptr& behaviour, int t);
    void StartLight(const Ptr& behaviour);
    void StartHeavens(const Ptr& behaviour);
    void StartMaw(const Ptr& behaviour, int t);

    std::shared_ptr<QXFramework::S3DObject> dragon;
    std::shared_ptr<QXFramework::S3DObject> gate;
    std::shared_ptr<QXFramework::S3DObject> light;
    std::shared_ptr<QXFramework::S3DObject> heavens;
    std::shared_ptr<QXFramework::S3DObject> maw;
    int counter = 0;
    TaWork* lightFade = nullptr;

private:
    friend class Utility::SingletonR<Gate>;
    Gate() = default;

    // Where the gate stands (its object's position, or where it would stand without a model).
    const float* GatePosition() const;
    // The world position of the first node of the maw's model, which the camera rides in state 9.
    void TrackMaw();

    std::array<FileImage, 5> m_files{};
    bool m_read = false;
    std::array<float, 4> m_gatePlace{0, 0, 0, 1};
    std::array<float, 4> m_ride{0, 0, 0, 1};
    // The gate's looping sound runs.
    bool m_gateSound = false;
};

} // namespace Battle

// The tidal wave (attack magic 26). The screen darkens and a great wave rises where the caster
// stands, its water texture flowing; the camera swings over to the target and holds; 120 frames
// after it has settled the impact is written (hit code 3) and the wave fades out, the water
// stopping once it is gone. The scrubbed items or field magic are the battle rules'.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

struct TsWork;

class Wave : public EffectClass<Wave> {
public:
    using Point = std::array<float, 4>;

    // The water texture's window, in texels, and its scroll a frame before the speed rule.
    static constexpr int kScrollCell = 768;
    static constexpr int kScrollSpeed = 10;

    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the wave; Init builds it on the game thread.
    static void LoadResource();

    void InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    void UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    // Makes the wave at the position, turned to face the other side.
    void CreateWave(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const Point& position);

    std::shared_ptr<QXFramework::S3DObject> wave;
    // The flowing of the water (null once removed).
    TsWork* waterScroll = nullptr;
    // Frames left before the impact.
    std::int32_t holdCountdown = 0;

private:
    friend class Utility::SingletonR<Wave>;
    Wave() = default;

    FileImage m_file;
};

} // namespace Battle

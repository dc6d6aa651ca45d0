// The sleep spell (attack magic 13). Four sheep run one after another from far behind the target
// past it, trailing smoke; as the first one passes the camera cuts to the target, which takes its
// sleeping stance (hit code 3), and closes in on it. The sleep itself is the battle rules': the
// target's sleep entry is set only while its stance is chosen.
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

class Nemnem : public EffectClass<Nemnem> {
public:
    using Point = std::array<float, 4>;

    struct Sheep {
        std::shared_ptr<QXFramework::S3DObject> sheep;
        std::int32_t smokeCountdown = 0;
        std::int32_t delay = 0;
        // 0 waiting, 1 running, 2 past the target.
        std::int32_t phase = 0;
        // Where the sheep is and how fast it runs; read from and kept with its model, so that the
        // scene runs the same whether or not the model could be made.
        Point position{0, 0, 0, 1};
        float speedZ = 0.0f;
    };

    static constexpr int kSheep = 4;

    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the sheep model; Init builds it on the game thread.
    static void LoadResource();

    void InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    void UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    // Smoke, start and progress of each sheep; the last step of every Update.
    void UpdateSheep(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

    std::array<Sheep, kSheep> sheep{};
    FileImage sheepFile;

private:
    friend class Utility::SingletonR<Nemnem>;
    Nemnem();
};

} // namespace Battle

// Drain Magic M and D (defence rows 12 and 13): the screen and the defender's outline take the
// row's colour while a drain model, as wide as the defender, plays once at it and the defender
// plays its next animation; when the model has played out the screen fades out of the colour, the
// outline returns (hit code 4). The effect changes no record: the battle rules cut the damage and
// raise the defender's magic or defence boost around the scene.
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

class Pool : public EffectClass<Pool> {
public:
    using Rgb = std::array<std::int32_t, 3>;

    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads both drain models for Init to build.
    static void LoadResource();

    // The row's model list entry and battle animation: 14 and 47 for row 12, 15 and 48 for row 13.
    static int ModelEntryOf(int row);
    static int AnimeOf(int row);
    const Rgb& FlashOf(int row) const;
    static Rgb OutlineOf(int row);

    std::shared_ptr<QXFramework::S3DObject> drain;
    std::array<Rgb, 2> flashColours{};
    std::array<FileImage, 2> drainFiles;

private:
    friend class Utility::SingletonR<Pool>;
    Pool();
};

} // namespace Battle

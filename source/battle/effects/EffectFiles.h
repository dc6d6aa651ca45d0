// The files an effect class loads, in load order: models and animated models by number and sprite
// animations by path. The loader thread reads them (ReadEffectFiles); the game thread builds them
// into the class's model and sprite lists (BuildEffectFiles). A missing or damaged file is reported
// by its read or its build, naming it, and leaves its entry empty, so that the other files keep
// their model list entries and animation numbers.
#pragma once

#include "battle/load/FileImage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace QX2D {
class SpriteAnime;
}
namespace QX3D {
class ModelData;
}

namespace Battle {

struct EffectFile {
    enum Kind : int { kModel, kAnime, kSprite };
    Kind kind = kModel;
    // The model or animated model number (kModel, kAnime).
    std::int32_t number = 0;
    // The sprite animation's path (kSprite).
    const char* path = nullptr;
};

std::vector<FileImage> ReadEffectFiles(std::span<const EffectFile> files);
// Builds the images (read by ReadEffectFiles for the same list) in list order, models into models
// and sprite animations into sprites, and lets go of the images.
void BuildEffectFiles(std::span<const EffectFile> files, std::vector<FileImage>& images,
                      std::vector<std::shared_ptr<QX3D::ModelData>>& models,
                      std::vector<std::shared_ptr<QX2D::SpriteAnime>>& sprites);

} // namespace Battle

// The model files an effect class loads by number, in its load order: read whole on the loader
// thread, then built into model data on the game thread in that order. A file that is missing or
// damaged (its read or its build names it) leaves its entry empty.
#pragma once

#include "battle/load/FileImage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace QX3D {
class ModelData;
}

namespace Battle {

struct EffectModelFile {
    // An animated model (QX3D::AnimeModelData numbering) or a plain one (model numbering).
    bool animated;
    std::int32_t number;
};

// Reads each file into the image of the same index.
void ReadEffectModelFiles(std::span<const EffectModelFile> files, std::span<FileImage> images);
// Appends the model data built from the images to models, in order, and empties the images.
void BuildEffectModelFiles(std::span<const EffectModelFile> files, std::span<FileImage> images,
                           std::vector<std::shared_ptr<QX3D::ModelData>>& models);

} // namespace Battle

/*
 * Reads and builds model files by index, stopping at the shorter of the two spans; the caller
 * supplies the image storage, and entries already in models stay in front.
 */
#include "battle/effects/EffectModelFiles.h"

#include "battle/load/FileBuilds.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/ModelData.h"

namespace Battle {

void ReadEffectModelFiles(std::span<const EffectModelFile> files, std::span<FileImage> images) {
    for (std::size_t k = 0; k < files.size() && k < images.size(); ++k)
        images[k] = FileImage::Read(files[k].animated ? AnimeModelFile(files[k].number) : ModelFile(files[k].number));
}

void BuildEffectModelFiles(std::span<const EffectModelFile> files, std::span<FileImage> images,
                           std::vector<std::shared_ptr<QX3D::ModelData>>& models) {
    for (std::size_t k = 0; k < files.size() && k < images.size(); ++k) {
        if (files[k].animated)
            models.push_back(BuildAnimeModelData(files[k].number, images[k]));
        else
            models.push_back(BuildModelData(files[k].number, images[k]));
        // Each image is emptied right after its build, so the file data does not pile up beside
        // the finished models.
        images[k] = FileImage{};
    }
}

} // namespace Battle

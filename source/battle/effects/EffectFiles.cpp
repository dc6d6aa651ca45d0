/*
 * Loads a mixed file list in two passes tied together by index: image k belongs to file k. The
 * build then splits the entries by kind, so anime, sprite, model fills models 0, sprites 0 and
 * models 1.
 */
#include "battle/effects/EffectFiles.h"

#include "battle/load/FileBuilds.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/ModelData.h"
#include "graphics_core/2d/SpriteAnime.h"

#include <string>

namespace Battle {

std::vector<FileImage> ReadEffectFiles(std::span<const EffectFile> files) {
    std::vector<FileImage> images;
    images.reserve(files.size());
    for (const EffectFile& file : files) {
        switch (file.kind) {
        case EffectFile::kModel: images.push_back(FileImage::Read(ModelFile(file.number))); break;
        case EffectFile::kAnime: images.push_back(FileImage::Read(AnimeModelFile(file.number))); break;
        // A null path still adds an image, because leaving one out would shift the later images
        // onto the wrong files.
        case EffectFile::kSprite: images.push_back(FileImage::Read(file.path ? file.path : "")); break;
        }
    }
    return images;
}

void BuildEffectFiles(std::span<const EffectFile> files, std::vector<FileImage>& images,
                      std::vector<std::shared_ptr<QX3D::ModelData>>& models,
                      std::vector<std::shared_ptr<QX2D::SpriteAnime>>& sprites) {
    models.clear();
    sprites.clear();
    for (std::size_t k = 0; k < files.size(); ++k) {
        const FileImage none{};
        // With fewer images than files, the rest are built from an empty image and so keep their
        // list entries.
        const FileImage& image = k < images.size() ? images[k] : none;
        switch (files[k].kind) {
        case EffectFile::kModel: models.push_back(BuildModelData(files[k].number, image)); break;
        case EffectFile::kAnime: models.push_back(BuildAnimeModelData(files[k].number, image)); break;
        case EffectFile::kSprite: sprites.push_back(BuildSpriteAnime(image)); break;
        }
    }
    images.clear();
}

} // namespace Battle

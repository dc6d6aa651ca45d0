// The graphics objects of the battle's loaders, made on the game thread from files that a loader
// thread has read (FileImage). Each gives null for a file that was missing (its read reported it)
// or is damaged (reported here, naming the file), so that object is left out.
#pragma once

#include "battle/load/FileImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace QX2D {
class BG;
class SpriteAnime;
class TXD;
} // namespace QX2D
namespace QX3D {
class AnimeModelData;
class ModelData;
} // namespace QX3D

namespace Battle {

// The file of model number id (in the current language) and of animated model number n.
std::string ModelFile(std::int32_t id);
std::string AnimeModelFile(std::int32_t number);

// Model data of number id with the outline and edge marks that loading by number gives it.
std::shared_ptr<QX3D::ModelData> BuildModelData(std::int32_t id, const FileImage& file);
// Model data from a file of its own (the doll), numbered id.
std::shared_ptr<QX3D::ModelData> BuildModelDataAs(std::int32_t id, const FileImage& file, bool outline);
std::shared_ptr<QX3D::AnimeModelData> BuildAnimeModelData(std::int32_t number, const FileImage& file);
std::shared_ptr<QX2D::SpriteAnime> BuildSpriteAnime(const FileImage& file);
std::shared_ptr<QX2D::TXD> BuildTextureDictionary(const FileImage& file);
std::shared_ptr<QX2D::BG> BuildBackground(const FileImage& file);

} // namespace Battle

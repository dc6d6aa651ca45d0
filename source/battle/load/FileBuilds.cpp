/*
 * Builds graphics objects from FileImage bytes in one common shape: an empty image gives null, a
 * scope object offers the decoded picture, and then the maker of the class is called. The scope
 * object must come before the maker and outlive the call, since the makers look the picture up
 * while they run. The model functions differ in how the outline and the edge marks are chosen.
 */
#include "battle/load/FileBuilds.h"

#include "foundation/text/GameText.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/ModelData.h"
#include "graphics_core/resource/TXD.h"

#include <cstdio>

namespace Battle {
namespace FileBuildsLocal {

// The models that loading by number draws with an outline, and the numbers shared by two ids.
constexpr std::int32_t kFirstStageModel = 206;
// 191 is 8 * 24 - 1, the end of eight blocks of 24 models.
constexpr std::int32_t kLastEdgedModel = 191;
constexpr std::int32_t kModelsPerClass = 24;

} // namespace FileBuildsLocal

// The language is read at the call, so a path taken when a loader starts keeps that language.
std::string ModelFile(std::int32_t id) { return QX3D::ModelData::ModelPath(id, CurrentLanguage); }

std::string AnimeModelFile(std::int32_t number) { return QX3D::AnimeModelData::AnimePath(number); }

std::shared_ptr<QX3D::ModelData> BuildModelData(std::int32_t id, const FileImage& file) {
    if (!file) return nullptr;
    const Kernel::Utility::DecodedImages::Use pictures(file.pictures.get());
    auto data = QX3D::ModelData::MakeShared(id, file.bytes.data, file.bytes.size, id < FileBuildsLocal::kFirstStageModel, file.path);
    // The last number of each block of 24 gets no edge marks: 71 % 24 is 23 and is skipped, while
    // 53 % 24 is 5 and is marked. Numbers 192 to 205 are outlined but not marked.
    if (data && id <= FileBuildsLocal::kLastEdgedModel && id % FileBuildsLocal::kModelsPerClass != FileBuildsLocal::kModelsPerClass - 1) data->SetEdgeAll();
    return data;
}

std::shared_ptr<QX3D::ModelData> BuildModelDataAs(std::int32_t id, const FileImage& file, bool outline) {
    if (!file) return nullptr;
    const Kernel::Utility::DecodedImages::Use pictures(file.pictures.get());
    return QX3D::ModelData::MakeShared(id, file.bytes.data, file.bytes.size, outline, file.path);
}

std::shared_ptr<QX3D::AnimeModelData> BuildAnimeModelData(std::int32_t number, const FileImage& file) {
    if (!file) return nullptr;
    const Kernel::Utility::DecodedImages::Use pictures(file.pictures.get());
    return QX3D::AnimeModelData::MakeShared(number, file.bytes.data, file.bytes.size, false, file.path);
}

std::shared_ptr<QX2D::SpriteAnime> BuildSpriteAnime(const FileImage& file) {
    if (!file) return nullptr;
    const Kernel::Utility::DecodedImages::Use pictures(file.pictures.get());
    std::string error;
    auto anime = QX2D::SpriteAnime::CreateFromFile(file.bytes.data, file.bytes.size, file.path, &error);
    // Without a message from the maker, the path still names the file.
    if (!anime) std::fprintf(stderr, "%s\n", error.empty() ? (file.path + ": damaged").c_str() : error.c_str());
    return anime;
}

std::shared_ptr<QX2D::TXD> BuildTextureDictionary(const FileImage& file) {
    if (!file) return nullptr;
    const Kernel::Utility::DecodedImages::Use pictures(file.pictures.get());
    return QX2D::TXD::CreateFromFile(file.bytes.data, file.bytes.size, true, true, file.path);
}

std::shared_ptr<QX2D::BG> BuildBackground(const FileImage& file) {
    if (!file) return nullptr;
    const Kernel::Utility::DecodedImages::Use pictures(file.pictures.get());
    return QX2D::BG::CreateFromFile(file.bytes.data, file.bytes.size, false, 0, file.path);
}

} // namespace Battle

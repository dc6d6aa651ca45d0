/*
 * Starts the battle's loaders that do not belong to a slot. All but the stage loader collect their
 * paths in a FileSet, keep the index of a file or of the first in a run, and pass an install step
 * that builds the objects into Resources() by those indexes. The order of the Add calls is
 * therefore tied to the install's loops and must change with them. The stage loader shares a
 * StageFiles between its steps instead.
 */
#include "battle/load/SceneLoaders.h"

#include "battle/load/BattleResources.h"
#include "battle/load/FileBuilds.h"
#include "battle/load/FileImage.h"
#include "battle/load/LoaderList.h"
#include "battle/load/ReadId.h"
#include "battle/stage/BattleMap.h"
#include "battle/stage/StageFiles.h"
#include "foundation/text/GameText.h"
#include "foundation/text/ResourcePath.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/ModelData.h"

#include <memory>
#include <string>
#include <vector>

namespace Battle {
namespace SceneLoadersLocal {

constexpr const char* kEtc = "/Battle/Etc/";

// The files of one loader: the paths are taken on the game thread when the loader starts, the
// thread reads them in order, the install reads the images by index.
struct FileSet {
    // Complete before the loader starts, since the thread walks it without a lock.
    std::vector<std::string> paths;
    std::vector<FileImage> images;

    std::size_t Add(std::string path) {
        paths.push_back(std::move(path));
        return paths.size() - 1;
    }
    void Read() {
        images.clear();
        images.reserve(paths.size());
        // A failed read still adds its empty image, so images[i] belongs to paths[i].
        for (const std::string& path : paths)
            images.push_back(FileImage::Read(path));
    }
    // Valid only after Read, and for an index that Add returned or one within its run; the index
    // is not checked.
    const FileImage& operator[](std::size_t i) const { return images[i]; }
};

std::string Etc(const char* name) { return std::string(kEtc) + name; }

std::string Localised(const char* name, bool localized) {
    return GameWork::ResourcePath(kEtc, name, false, localized).c_str();
}

// Both steps hold the shared_ptr, so the set lives until LoaderList drops the install, even after
// the caller has returned.
void StartFiles(ReadId id, const std::shared_ptr<FileSet>& files, std::function<void(const FileSet&)> install) {
    LoaderList::Instance().Start(
        static_cast<int>(id), ReadThreadName(id), [files] { files->Read(); },
        [files, install = std::move(install)] { install(*files); });
}

} // namespace SceneLoadersLocal

void StartIconRead() {
    auto files = std::make_shared<SceneLoadersLocal::FileSet>();
    for (const char* name : {"BICON_00.spranm", "BICON_01.spranm", "VS.spranm"})
        files->Add(SceneLoadersLocal::Etc(name));
    StartFiles(ReadId::Icon, files, [](const SceneLoadersLocal::FileSet& f) {
        BattleResources& r = Resources();
        // The icons start at 0 in the set, so entry and file index agree; r.icons must not have
        // more entries than the files added above.
        for (std::size_t i = 0; i < r.icons.size(); ++i)
            r.icons[i] = BuildSpriteAnime(f[i]);
    });
}

// The stage number is captured for both steps: the thread replaces the contents of the shared
// StageFiles, and the install makes the map from them.
void StartBattleMapRead(int stage) {
    auto files = std::make_shared<StageFiles>();
    LoaderList::Instance().Start(
        static_cast<int>(ReadId::BattleMap), ReadThreadName(ReadId::BattleMap),
        [files, stage] { *files = StageFiles::Read(stage); },
        [files, stage] { Resources().stage = BattleMap::Create(stage, *files); });
}

void StartCoinRead() {
    auto files = std::make_shared<SceneLoadersLocal::FileSet>();
    const std::size_t coin = files->Add(ModelFile(262));
    const std::size_t sprite = files->Add(SceneLoadersLocal::Localised("B_MG.spranm", true));
    // The second dictionary is added right after this one and is reached as dictionary0 + 1.
    const std::size_t dictionary0 = files->Add(SceneLoadersLocal::Localised("bcoin_00.txd", true));
    files->Add(SceneLoadersLocal::Localised("bcoin_01.txd", true));
    const std::size_t dead0 = files->Add(AnimeModelFile(12));
    // Models 263 to 265 lie in a row, so coinEffectModels[2] is number 265 at effect0 + 2.
    const std::size_t effect0 = files->Add(ModelFile(263));
    files->Add(ModelFile(264));
    files->Add(ModelFile(265));
    const std::size_t dead1 = files->Add(AnimeModelFile(13));
    const std::size_t deathSprite = files->Add(SceneLoadersLocal::Etc("dead0_00.spranm"));
    // Six animated models lie in a row from here: numbers 6 to 11 at revive0 to revive0 + 5.
    const std::size_t revive0 = files->Add(AnimeModelFile(6));
    for (int n = 7; n <= 11; ++n)
        files->Add(AnimeModelFile(n));
    const std::size_t next0 = files->Add(SceneLoadersLocal::Etc("next_00.mpd"));
    files->Add(SceneLoadersLocal::Etc("H_next_00.mpd"));
    // The indexes are captured by copy, because the step runs after this function has returned.
    StartFiles(ReadId::Coin, files, [=](const SceneLoadersLocal::FileSet& f) {
        BattleResources& r = Resources();
        r.coinModel = BuildModelData(262, f[coin]);
        r.coinSprite = BuildSpriteAnime(f[sprite]);
        for (std::size_t i = 0; i < r.coinDictionaries.size(); ++i)
            r.coinDictionaries[i] = BuildTextureDictionary(f[dictionary0 + i]);
        r.coinEffectAnime0 = BuildAnimeModelData(12, f[dead0]);
        for (std::size_t i = 0; i < r.coinEffectModels.size(); ++i)
            r.coinEffectModels[i] = BuildModelData(263 + std::int32_t(i), f[effect0 + i]);
        r.coinEffectAnime1 = BuildAnimeModelData(13, f[dead1]);
        r.deathSprite = BuildSpriteAnime(f[deathSprite]);
        for (std::size_t i = 0; i < r.reviveModels.size(); ++i)
            r.reviveModels[i] = BuildAnimeModelData(6 + std::int32_t(i), f[revive0 + i]);
        for (std::size_t i = 0; i < r.nextBackgrounds.size(); ++i)
            r.nextBackgrounds[i] = BuildBackground(f[next0 + i]);
    });
}

void StartMarkRead() {
    auto files = std::make_shared<SceneLoadersLocal::FileSet>();
    for (const char* name : {"EFCT_00.spranm", "EFCT_01.spranm", "B_MK_00.spranm"})
        files->Add(SceneLoadersLocal::Etc(name));
    const std::size_t mark = files->Add(ModelFile(261));
    // Entry i of the effect models is animated model i, at effect0 + i.
    const std::size_t effect0 = files->Add(AnimeModelFile(0));
    for (int n = 1; n <= 4; ++n)
        files->Add(AnimeModelFile(n));
    const std::size_t digits = files->Add(SceneLoadersLocal::Etc("BM_GR_03.txd"));
    StartFiles(ReadId::Mark, files, [=](const SceneLoadersLocal::FileSet& f) {
        BattleResources& r = Resources();
        for (std::size_t i = 0; i < r.markSprites.size(); ++i)
            r.markSprites[i] = BuildSpriteAnime(f[i]);
        // A missing file leaves this null, so the blend pass below tests it first.
        r.markModel = BuildModelData(261, f[mark]);
        // The mark model (the fighters' shadows) is drawn blended throughout.
        if (r.markModel)
            r.markModel->ForEachPrimitive([](QX3D::ModelData::Primitive& p, std::size_t) { p.blend = 2; });
        for (std::size_t i = 0; i < r.markEffectModels.size(); ++i)
            r.markEffectModels[i] = BuildAnimeModelData(std::int32_t(i), f[effect0 + i]);
        r.digits = BuildTextureDictionary(f[digits]);
    });
}

void StartMojiRead() {
    auto files = std::make_shared<SceneLoadersLocal::FileSet>();
    // The two flower sprites have to come first, because the install reads them from index 0.
    files->Add(SceneLoadersLocal::Etc("HANA_00A.spranm"));
    files->Add(SceneLoadersLocal::Etc("HANA_00B.spranm"));
    // The level sprite has its own picture for the languages 2 to 4.
    const std::size_t level = files->Add(SceneLoadersLocal::Localised("LEVEL.spranm", CurrentLanguage >= 2 && CurrentLanguage <= 4));
    const std::size_t text = files->Add(AnimeModelFile(5));
    StartFiles(ReadId::Moji, files, [=](const SceneLoadersLocal::FileSet& f) {
        BattleResources& r = Resources();
        for (std::size_t i = 0; i < r.flowerSprites.size(); ++i)
            r.flowerSprites[i] = BuildSpriteAnime(f[i]);
        r.levelSprite = BuildSpriteAnime(f[level]);
        r.textModel = BuildAnimeModelData(5, f[text]);
    });
}

// The three loaders write separate parts of Resources(), so they may finish in any order. Mark and
// Moji are not started here.
void StartPreloadReads(int stage) {
    StartIconRead();
    StartBattleMapRead(stage);
    StartCoinRead();
}

} // namespace Battle

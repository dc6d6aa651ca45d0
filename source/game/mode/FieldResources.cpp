/*
 * Loads and drops what the board scenes share: a static block of sprites and models, one texture
 * dictionary, and whatever the replaceable steps load for other board parts. The preload fills the
 * block first and then runs the load steps; the release empties the block and runs the release
 * steps. Both hold FieldResourceMutex throughout, so a caller asking for the block meanwhile
 * waits. A flag under that mutex makes a repeated preload return at once until a release clears
 * it.
 */
#include "game/mode/FieldResources.h"

#include "event/alliance/Event_40CoResult.h"
#include "event/god/GodFiles.h"
#include "foundation/text/ResourcePath.h"
#include "game/atlas/Atlas.h"
#include "game/board/BoxWindow.h"
#include "game/board/StatusWindow.h"
#include "game/board/WeekWindow.h"
#include "game/fight/CoBattleIn.h"
#include "game/mode/FilesAhead.h"
#include "game/mode/GameFlags.h"
#include "game/roulette/RouletteEffects.h"
#include "graphics/3d/ModelData.h"
#include "graphics/board/FieldMapStore.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/TXD.h"
#include "shop/base/ShopScenePaths.h"

#include <mutex>

namespace Game {

std::shared_ptr<QX2D::TXD> BattleMarkTxd;
// Starts empty, and neither the preload nor the release touches it; calling an empty std::function
// throws, so a caller tests it first.
std::function<void()> FieldFrameEnd;

namespace FieldSteps {
Maker<void(const ModelPtr&, const ModelPtr&)> buildBattleInPieces{&CoBattleIn::BuildPieces};
Maker<void()> loadStatusWindow{&StatusWindow::LoadTextures};
Maker<void()> loadWeekWindow{&WeekWindow::LoadTextures};
Maker<void()> loadBoxWindow{&BoxWindow::LoadResource};
Maker<void()> loadRouletteEffects{&PreloadRouletteEffects};
Maker<void()> loadAtlas{&Atlas::LoadResource};
// The list's order sets the priority: FilesAhead::Read works from the back and stops at the first
// file that no longer fits the bytes left, so the shop scenes, listed first, are the first to be
// left out.
Maker<void()> readFilesAhead{[] {
    std::vector<std::string> paths = Shop::ShopScenePaths();
    for (std::vector<std::string> more : {Event::GodScenePaths(), Event::UnionResultPaths()})
        paths.insert(paths.end(), more.begin(), more.end());
    FilesAhead::Read(paths);
}};
Maker<void()> releaseBattleInPieces{&CoBattleIn::ReleasePieces};
Maker<void()> releaseStatusWindow{&StatusWindow::ReleaseTextures};
Maker<void()> releaseWeekWindow{&WeekWindow::ReleaseTextures};
Maker<void()> releaseBoxWindow{&BoxWindow::ReleaseResource};
Maker<void()> releaseRouletteEffects{&ReleaseRouletteEffects};
Maker<void()> releaseAtlas{&Atlas::ReleaseResource};
Maker<void()> releaseFilesAhead{&FilesAhead::Release};
Maker<void()> releaseFieldMaps{&QX2D::FieldMapStore::Release};
} // namespace FieldSteps

namespace FieldResourcesLocal {

FieldResources s_block;
// Set once the preload has run, whatever it found: a missing file is reported by its loader and
// leaves its entry empty, and the release still releases the rest.
bool s_loaded = false;

struct RoadSprite {
    const char* name;
    bool localized;
};
// A row's position is its index in roadSprites, so rows must keep their order.
constexpr std::array<RoadSprite, 8> kRoadSprites{{{"F_00_RD_00.spranm", false},
                                                  {"F_00_RD_01.spranm", true},
                                                  {"F_00_RD_02.spranm", false},
                                                  {"F_00_RD_07.spranm", false},
                                                  {"F_00_RD_08.spranm", false},
                                                  {"F_00_RD_27.spranm", false},
                                                  {"F_00_RD_28.spranm", true},
                                                  {"F_00_RD_29.spranm", false}}};
constexpr int kFirstFieldModel = 255;
// Index 4 is the row of F_00_RD_08.spranm and must follow that row if it moves.
constexpr std::size_t kDarknessSprite = 4;

} // namespace FieldResourcesLocal

void PreloadFieldResources() {
    std::lock_guard lock(FieldResourceMutex);
    if (FieldResourcesLocal::s_loaded) return;
    // Set before the loads: the mutex is recursive, so a step that called the preload again on
    // this thread would get in, and returns here instead of loading twice.
    FieldResourcesLocal::s_loaded = true;
    for (std::size_t i = 0; i < FieldResourcesLocal::kRoadSprites.size(); ++i) {
        const std::kstring path =
            GameWork::ResourcePath("/Field/Map/", FieldResourcesLocal::kRoadSprites[i].name, false,
                                   FieldResourcesLocal::kRoadSprites[i].localized);
        FieldResourcesLocal::s_block.roadSprites[i] = QX2D::SpriteAnime::Create(path.c_str());
    }
    // The darkness is drawn with the shader of its group, as a map texture.
    if (const auto& darkness = FieldResourcesLocal::s_block.roadSprites[FieldResourcesLocal::kDarknessSprite];
        darkness && darkness->texture) {
        darkness->texture->mapTexture = 1;
        darkness->texture->SetShaderByType(darkness->texture->GetShaderGroup());
    }
    for (std::size_t i = 0; i < FieldResourcesLocal::s_block.models.size(); ++i)
        FieldResourcesLocal::s_block.models[i] =
            QX3D::ModelData::Load(FieldResourcesLocal::kFirstFieldModel + static_cast<int>(i));
    // Must come after the loop above, which fills entries 0 and 1 (models 255 and 256), passed
    // here as left and right.
    FieldSteps::buildBattleInPieces(FieldResourcesLocal::s_block.models[0],
                                    FieldResourcesLocal::s_block.models[1]);
    FieldSteps::loadStatusWindow();
    FieldSteps::loadWeekWindow();
    FieldSteps::loadBoxWindow();
    FieldSteps::loadRouletteEffects();
    FieldSteps::loadAtlas();
    FieldSteps::readFilesAhead();
    BattleMarkTxd = QX2D::TXD::Load("/Battle/Etc/BM_GR_00.txd", true, true);
}

void ReleaseFieldResources() {
    std::lock_guard lock(FieldResourceMutex);
    // Everything is released even when the preload never ran: the board's windows load their own
    // dictionaries when they are made, and none of them may outlive the graphics device.
    FieldResourcesLocal::s_loaded = false;
    // A reset gives up only the block's share: a sprite or model that another owner still holds
    // lives until that owner lets go.
    for (auto& sprite : FieldResourcesLocal::s_block.roadSprites)
        sprite.reset();
    for (auto& model : FieldResourcesLocal::s_block.models)
        model.reset();
    FieldSteps::releaseBattleInPieces();
    FieldSteps::releaseStatusWindow();
    FieldSteps::releaseWeekWindow();
    FieldSteps::releaseBoxWindow();
    FieldSteps::releaseRouletteEffects();
    FieldSteps::releaseAtlas();
    FieldSteps::releaseFilesAhead();
    FieldSteps::releaseFieldMaps();
    BattleMarkTxd.reset();
}

// The lock covers the wait for a running preload or release, not the later use of the reference.
// The block is static, so the reference stays valid, but a release empties the entries behind it.
FieldResources& GetFieldResources() {
    std::lock_guard lock(FieldResourceMutex);
    return FieldResourcesLocal::s_block;
}

} // namespace Game

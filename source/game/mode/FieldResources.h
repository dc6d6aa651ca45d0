// The field-resource block: the road sprites and field models that every board scene shares,
// loaded once per run by the start-up loader and released at shutdown, and the frame-end slot. The
// preload also loads, through replaceable steps, the resources of the board parts that keep their
// own (battle entry, status, week and box windows, roulette effects, world map), and reads the
// scene files of the shops, the god scenes and the alliance result ahead (FilesAhead).
#pragma once

#include "game/script/Maker.h"

#include <array>
#include <functional>
#include <memory>

namespace QX2D {
class SpriteAnime;
class TXD;
} // namespace QX2D
namespace QX3D {
class ModelData;
}

namespace Game {

struct FieldResources {
    // Entries 0-7 of every board behaviour's sprite list: F_00_RD_00, 01, 02, 07, 08, 27, 28, 29.
    std::array<std::shared_ptr<QX2D::SpriteAnime>, 8> roadSprites;
    // Field models 255-260 (F_00_RD_00 to F_00_RD_05).
    std::array<std::shared_ptr<QX3D::ModelData>, 6> models;
};

// The texture dictionary "/Battle/Etc/BM_GR_00.txd", filled by the preload.
extern std::shared_ptr<QX2D::TXD> BattleMarkTxd;

// The frame end calls this once per frame while it is set (the turn cycle's hint drawer). Game
// thread only.
extern std::function<void()> FieldFrameEnd;

// Once per run, on the start-up loader thread: fills the block unless it is filled, under
// FieldResourceMutex.
void PreloadFieldResources();
// At shutdown, under the same mutex, when the block was filled; a later preload fills it again.
void ReleaseFieldResources();
// The block, after any preload still running has finished.
FieldResources& GetFieldResources();

// The steps of the preload and the release that belong to other parts of the board.
namespace FieldSteps {
using ModelPtr = std::shared_ptr<QX3D::ModelData>;
extern Maker<void(const ModelPtr& left, const ModelPtr& right)> buildBattleInPieces;
extern Maker<void()> loadStatusWindow, loadWeekWindow, loadBoxWindow, loadRouletteEffects, loadAtlas,
    readFilesAhead;
extern Maker<void()> releaseBattleInPieces, releaseStatusWindow, releaseWeekWindow, releaseBoxWindow,
    releaseRouletteEffects, releaseAtlas, releaseFilesAhead, releaseFieldMaps;
} // namespace FieldSteps

} // namespace Game

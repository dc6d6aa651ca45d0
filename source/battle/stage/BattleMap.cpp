/*
 * Chooses the map class for a stage, builds its background, model and snow from the files read,
 * and draws them each frame. Creation checks the stage number and the files before anything is
 * built, and reports a mismatch with a null pointer. A part whose file is absent stays null, and
 * the drawing methods pass over it. DrawStage sets the order: the 2D background first, then the
 * model and the snow inside the 3D part.
 */
#include "battle/stage/BattleMap.h"

#include "battle/stage/BattleMapSnow.h"
#include "battle/stage/BattleMap_BGANIME.h"
#include "battle/stage/BattleMap_SEA.h"
#include "battle/stage/BattleMap_SUBMARINE.h"
#include "battle/stage/StageFiles.h"
#include "framework/script/DrawLayer.h"
#include "game/mode/GameFlags.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/SceneDrawLayer.h"

#include <cstdio>

namespace Battle {
namespace BattleMapLocal {

// Model numbers follow the stage number: stage 3 gets 209.
constexpr int kFirstStageModel = 206;

// The camera of a frame drawn without a 3D camera (a draw layer that makes none): at the origin,
// looking along +z.
const QX3D::Camera& Resting() {
    static const std::shared_ptr<QX3D::Camera> camera = QX3D::Camera::Create();
    return *camera;
}

} // namespace BattleMapLocal

std::shared_ptr<BattleMap> BattleMap::Create(int stage) {
    if (stage == 45) stage = 0;
    // An impossible number skips the reading; the other Create reports it and returns null.
    if (stage < 0 || stage > 48) return Create(stage, StageFiles{});
    return Create(stage, StageFiles::Read(stage));
}

std::shared_ptr<BattleMap> BattleMap::Create(int stage, const StageFiles& files) {
    // Repeated because callers can enter here directly. For stage 45 the files must therefore be
    // marked as stage 0.
    if (stage == 45) stage = 0;
    if (stage < 0 || stage > 48) {
        std::fprintf(stderr, "Battle::BattleMap::Create: there is no stage %d (0 to 48)\n", stage);
        return nullptr;
    }
    if (files.stage != stage) {
        std::fprintf(stderr, "Battle::BattleMap::Create: the files read are of stage %d, not of stage %d\n",
                     files.stage, stage);
        return nullptr;
    }
    // Stages that need no class of their own get the plain BattleMap.
    switch (stage) {
    case 2:
    case 7:
    case 26:
    case 27:
    case 28:
    case 44:
        return std::make_shared<BattleMap_BGANIME>(stage, files);
    case 17:
        return std::make_shared<BattleMap_SUBMARINE>(stage, files);
    case 20:
    case 43:
    case 46:
    case 47:
    case 48:
        return std::make_shared<BattleMap_SEA>(stage, files);
    default:
        return std::make_shared<BattleMap>(stage, files);
    }
}

// Numbers below 10 are padded, so stage 7 becomes B_07. The buffer holds the longest int as well.
std::string BattleMap::StageName(int stage) {
    char name[16];
    std::snprintf(name, sizeof name, "B_%02d", stage);
    return name;
}

BattleMap::BattleMap(int stage, const StageFiles& files) : m_stage(stage) {
    if (files.background)
        m_background = QX2D::BG::CreateFromFile(files.background.bytes.data, files.background.bytes.size, false, 0,
                                                files.background.path);
    if (files.model)
        if (std::shared_ptr<QX3D::ModelData> data = QX3D::ModelData::MakeShared(
                stage + BattleMapLocal::kFirstStageModel, files.model.bytes.data, files.model.bytes.size, false, files.model.path))
            m_model = QX3D::Model::Create(std::move(data));
    // Snow depends on the stage number, not on whether a snow file was read.
    if (StageFiles::Snowy(stage)) m_snow = std::make_unique<BattleMapSnow>(files.snow);
}

BattleMap::~BattleMap() = default;

// Null means either that the stage has no sprite file or that it could not be made; only the
// second is reported.
std::shared_ptr<QX2D::SpriteAnime> BattleMap::MakeStageSprite(const StageFiles& files) {
    if (!files.sprite) return nullptr;
    std::string error;
    std::shared_ptr<QX2D::SpriteAnime> anime =
        QX2D::SpriteAnime::CreateFromFile(files.sprite.bytes.data, files.sprite.bytes.size, files.sprite.path, &error);
    if (!anime) std::fprintf(stderr, "%s\n", error.c_str());
    return anime;
}

int BattleMap::PanoramaWidth() const {
    return m_background ? static_cast<int>(m_background->GetPixelSize().first) : 0;
}

void BattleMap::DrawStage(const std::shared_ptr<QXFramework::SceneCamera>& camera) {
    // The local shared pointer keeps the camera alive for as long as the reference below is used.
    const std::shared_ptr<QX3D::Camera> own = Draw::SceneDrawLayer::CameraOf(camera);
    const QX3D::Camera& view = own ? *own : BattleMapLocal::Resting();
    QXFramework::DrawLayer& layer = QXFramework::GetDrawLayer();
    if (drawFlags & kDrawBackground) {
        // The 3D part is closed before the 2D background is drawn, and opened again only for the
        // model.
        layer.End3D();
        DrawBackground(view);
    }
    // With the model switched off the animation is reset and the snow is not updated either.
    if (!(drawFlags & kDrawModel)) {
        ResetAnimation();
        return;
    }
    layer.Begin3D(camera);
    DrawModel(view);
    if (m_snow) m_snow->Update(GetStageMain(), view.view);
}

void BattleMap::DrawModel(const QX3D::Camera&) {
    if (m_model) m_model->Draw(Game::MorePassesFollow != 0);
}

StageScrollPosition BattleMap::DrawBackground(const QX3D::Camera& camera) {
    if (!m_background) return {};
    const StageScrollPosition scroll =
        StageScroll(camera.eye, camera.target, static_cast<float>(PanoramaWidth()));
    // The background is drawn only in a pass with no more to follow, but the scroll position is
    // returned in every pass.
    if (Game::MorePassesFollow == 0)
        m_background->Draw(static_cast<float>(scroll.x), static_cast<float>(scroll.y), true);
    return scroll;
}

} // namespace Battle

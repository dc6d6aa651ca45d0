#include "battle/stage/BattleMap.h"

#include "battle/stage/BattleMapSnow.h"
#include "battle/stage/BattleMap_BGANIME.h"
#include "battle/stage/BattleMap_SEA.h"
#include "battle/stage/BattleMap_SUBMARINE.h"
#include "framework/script/DrawLayer.h"
#include "game/mode/GameFlags.h"
#include "graphics/2d/BG.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/SceneDrawLayer.h"

#include <cstdio>

namespace Battle {
namespace {

constexpr int kFirstStageModel = 206;

bool Snowy(int stage) {
    switch (stage) {
    case 6:
    case 21:
    case 24:
    case 25:
    case 28:
    case 31:
    case 34:
    case 48:
        return true;
    default:
        return false;
    }
}

// The camera of a frame drawn without a 3D camera (a draw layer that makes none): at the origin,
// looking along +z.
const QX3D::Camera& Resting() {
    static const std::shared_ptr<QX3D::Camera> camera = QX3D::Camera::Create();
    return *camera;
}

} // namespace

std::shared_ptr<BattleMap> BattleMap::Create(int stage) {
    if (stage == 45) stage = 0;
    switch (stage) {
    case 2:
    case 7:
    case 26:
    case 27:
    case 28:
    case 44:
        return std::make_shared<BattleMap_BGANIME>(stage);
    case 17:
        return std::make_shared<BattleMap_SUBMARINE>(stage);
    case 20:
    case 43:
    case 46:
    case 47:
    case 48:
        return std::make_shared<BattleMap_SEA>(stage);
    default:
        break;
    }
    if (stage < 0 || stage > 48) {
        std::fprintf(stderr, "Battle::BattleMap::Create: there is no stage %d (0 to 48)\n", stage);
        return nullptr;
    }
    return std::make_shared<BattleMap>(stage);
}

std::string BattleMap::StageName(int stage) {
    char name[16];
    std::snprintf(name, sizeof name, "B_%02d", stage);
    return name;
}

BattleMap::BattleMap(int stage) : m_stage(stage) {
    m_background = QX2D::BG::New("/Battle/Map/" + StageName(stage) + ".mpd", 0);
    if (std::shared_ptr<QX3D::ModelData> data = QX3D::ModelData::Load(stage + kFirstStageModel))
        m_model = QX3D::Model::Create(std::move(data));
    if (Snowy(stage)) m_snow = std::make_unique<BattleMapSnow>();
}

BattleMap::~BattleMap() = default;

int BattleMap::PanoramaWidth() const {
    return m_background ? static_cast<int>(m_background->GetPixelSize().first) : 0;
}

void BattleMap::DrawStage(const std::shared_ptr<QXFramework::SceneCamera>& camera) {
    const std::shared_ptr<QX3D::Camera> own = Draw::SceneDrawLayer::CameraOf(camera);
    const QX3D::Camera& view = own ? *own : Resting();
    QXFramework::DrawLayer& layer = QXFramework::GetDrawLayer();
    if (drawFlags & kDrawBackground) {
        layer.End3D();
        DrawBackground(view);
    }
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
    if (Game::MorePassesFollow == 0)
        m_background->Draw(static_cast<float>(scroll.x), static_cast<float>(scroll.y), true);
    return scroll;
}

} // namespace Battle

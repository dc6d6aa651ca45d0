// A battle stage: the panoramic background that scrolls with the battle camera, the stage model
// and, on the snowy stages, the falling snow. Main draws it first in its 3D pass (DrawStage). The
// variants add an animated sprite on the background, rising bubbles or a rolling sea.
#pragma once

#include "battle/rules/StageScroll.h"
#include "framework/object/StageBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace QX2D {
class BG;
class SpriteAnime;
} // namespace QX2D
namespace QX3D {
class Camera;
class Model;
} // namespace QX3D

namespace Battle {

class BattleMapSnow;
struct StageFiles;

class BattleMap : public QXFramework::StageBase {
public:
    static constexpr int kDrawBackground = 1;
    static constexpr int kDrawModel = 2;

    // The stage object of stage 0-48 (45 is built as stage 0), of the class the stage calls for.
    // It reads the stage's files and makes its textures and buffers through the graphics layer's
    // loaders, so it runs where those may be made. A file that is missing or damaged leaves its
    // part out (the loader reports the file); nullptr for a stage number outside 0-48.
    static std::shared_ptr<BattleMap> Create(int stage);
    // The same from files read beforehand (StageFiles::Read, on a loader thread): only the
    // objects are made here, on the game thread. nullptr when the files are of another stage.
    static std::shared_ptr<BattleMap> Create(int stage, const StageFiles& files);

    BattleMap(int stage, const StageFiles& files);
    ~BattleMap() override;
    BattleMap(const BattleMap&) = delete;
    BattleMap& operator=(const BattleMap&) = delete;

    // The frame's draw: the background (draw flag bit 0), then the model and the snow (bit 1); with
    // bit 1 clear the stage animation is reset instead.
    void DrawStage(const std::shared_ptr<QXFramework::SceneCamera>& camera) override;

    // Draws the stage model (and what a variant adds to it).
    virtual void DrawModel(const QX3D::Camera& camera);
    // Draws the background scrolled for the camera and returns the scroll.
    virtual StageScrollPosition DrawBackground(const QX3D::Camera& camera);
    // Puts the stage animation back to its start.
    virtual void ResetAnimation() {}

    // "B_" and two digits.
    static std::string StageName(int stage);

    int Stage() const { return m_stage; }
    std::int32_t drawFlags = kDrawBackground | kDrawModel;
    const std::shared_ptr<QX2D::BG>& Background() const { return m_background; }
    const std::shared_ptr<QX3D::Model>& Model() const { return m_model; }
    BattleMapSnow* Snow() const { return m_snow.get(); }
    // The background's width in pixels (0 without a background): one turn of the camera.
    int PanoramaWidth() const;

protected:
    // The stage's sprite animation from its file (null, with the reason reported, when the file
    // was missing or is damaged).
    static std::shared_ptr<QX2D::SpriteAnime> MakeStageSprite(const StageFiles& files);

    int m_stage;
    std::shared_ptr<QX2D::BG> m_background;
    std::shared_ptr<QX3D::Model> m_model;
    std::unique_ptr<BattleMapSnow> m_snow;
};

} // namespace Battle

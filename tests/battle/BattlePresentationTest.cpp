// The battle camera, lights, point lights and timed works on the null devices: the operations on
// the battle's camera and model objects, and the hooks that step them in the running game while a
// battle of the board is on.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/present/CameraSteps.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <array>
#include <optional>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace BattlePresentationTestLocal {

using Battle::Int3;
using QXFramework::S3DObject;

// Puts the speed setting, the battle state and the presentation's global records back as they
// were when the scope ends.
class PresentationScope {
public:
    PresentationScope() : m_speed(SpeedSetting), m_modelSpeed(Battle::ModelSpeedFactor) {}
    ~PresentationScope() {
        SpeedSetting = m_speed;
        Battle::ModelSpeedFactor = m_modelSpeed;
        Battle::ReleaseBattleCamera();
        Battle::OlWorks().clear();
        Battle::TsWorks().clear();
        Battle::PcWorks().clear();
        Battle::SfWorks().clear();
        Battle::GetBattleLight() = Battle::BattleLight{};
        Battle::ResetBattleState();
    }
    PresentationScope(const PresentationScope&) = delete;
    PresentationScope& operator=(const PresentationScope&) = delete;

private:
    std::int32_t m_speed;
    std::int32_t m_modelSpeed;
};

std::array<float, 3> Xyz(const std::array<float, 4>& v) {
    return {v[0], v[1], v[2]};
}

void ExpectNear3(const std::array<float, 3>& actual, const std::array<float, 3>& expected, float tolerance = 1e-3f) {
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

float Distance(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    const float x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
    return std::sqrt(x * x + y * y + z * z);
}

// Passes of the camera step until the camera stands still (at most limit).
int PassesUntilStill(int limit = 500) {
    for (int pass = 1; pass <= limit; ++pass) {
        Battle::UpdateBattleCamera();
        if (Battle::GetBattleCamera().mode == Battle::kCameraStill) return pass;
    }
    return -1;
}

Battle::CameraOrbit Orbit(std::array<float, 3> rotation, std::array<float, 3> lookAt, float distance) {
    return {{rotation[0], rotation[1], rotation[2], 1.0f}, {lookAt[0], lookAt[1], lookAt[2], 1.0f}, distance};
}

class BattlePresentation : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        Battle::ResetBattleEffects(nullptr);
    }

    // A model object of the first weapon model.
    static std::shared_ptr<S3DObject> ModelObject() {
        auto model = QX3D::Model::Create(QX3D::ModelData::Load(0));
        if (!model) return nullptr;
        return S3DObject::Create(model);
    }

    PresentationScope scope;
};

// ---- Camera ----

TEST_F(BattlePresentation, CameraPlacedAtOnceFollowsItsPointAndAZeroFrameMoveJumpsOnTheNextPass) {
    Battle::BattleCamera& cam = Battle::GetBattleCamera();
    ASSERT_TRUE(cam.camera);
    std::array<float, 4> point{100, 0, 50, 1};
    const float offset[4] = {0, -200, 0, 1};
    // Direction 3 is 90 degrees: the eye stands 1000 to the left of the target.
    Battle::MoveCamera(point.data(), offset, 3, 0, 1000.0f, -1);
    EXPECT_EQ(cam.mode, Battle::kCameraFollowOne);
    ExpectNear3(Xyz(cam.camera->target), {100, -200, 50});
    ExpectNear3(Xyz(cam.camera->eye), {-900, -200, 50});
    EXPECT_NE(cam.camera->flags & QX3D::Camera::RebuildView, 0u);
    point[0] = 300;
    Battle::UpdateBattleCamera();
    ExpectNear3(Xyz(cam.camera->target), {300, -200, 50});
    ExpectNear3(Xyz(cam.camera->eye), {-900, -200, 50});
    EXPECT_EQ(cam.mode, Battle::kCameraFollowOne);

    Battle::MoveCamera(point.data(), offset, 0, 0, 1000.0f, 0);
    EXPECT_EQ(cam.mode, Battle::kCameraTween);
    EXPECT_EQ(PassesUntilStill(), 1);
    ExpectNear3(Xyz(cam.camera->target), {300, -200, 50});
    EXPECT_NEAR(Distance(cam.camera->eye, cam.camera->target), 1000.0f, 0.01f);
    ExpectNear3(Xyz(cam.camera->eye), {300, -200, -950});
}

TEST_F(BattlePresentation, CameraTweensRunUntilAllSevenStepsAreZero) {
    Battle::BattleCamera& cam = Battle::GetBattleCamera();
    struct Case {
        const char* what;
        Battle::CameraOrbit from, to;
        bool relative;
        int frames;
        int passes;
        Battle::CameraOrbit end;
    } cases[] = {
        // +2 and -2 per pass cancel in sum, yet the tween runs its ten passes.
        {"cancelling steps", Orbit({0, 0, 0}, {0, 0, 0}, 500), Orbit({0, 0, 0}, {20, -20, 0}, 500), false, 10, 10,
         Orbit({0, 0, 0}, {20, -20, 0}, 500)},
        // Azimuth 10, relative -30: the target is 340, reached turning 1.5 degrees a pass the short way.
        {"relative below zero", Orbit({0, 10, 0}, {0, 0, 0}, 500), Orbit({0, -30, 0}, {0, 0, 0}, 0), true, 20, 20,
         Orbit({0, 340, 0}, {0, 0, 0}, 500)},
        // 350 to 10: the target becomes 370 and the stored angle ends there.
        {"azimuth through 360", Orbit({0, 350, 0}, {0, 0, 0}, 500), Orbit({0, 10, 0}, {0, 0, 0}, 500), false, 20, 20,
         Orbit({0, 370, 0}, {0, 0, 0}, 500)},
        // A distance step alone.
        {"distance", Orbit({0, 0, 0}, {0, 0, 0}, 500), Orbit({0, 0, 0}, {0, 0, 0}, 800), false, 30, 30,
         Orbit({0, 0, 0}, {0, 0, 0}, 800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle::StartCameraTween(&c.from, c.from, 0, false);
        Battle::UpdateBattleCamera();
        Battle::StartCameraTween(nullptr, c.to, c.frames, c.relative);
        EXPECT_EQ(PassesUntilStill(), c.passes);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(cam.current.rotation[i], c.end.rotation[i]) << i;
            EXPECT_FLOAT_EQ(cam.current.lookAt[i], c.end.lookAt[i]) << i;
        }
        EXPECT_FLOAT_EQ(cam.current.distance, c.end.distance);
        EXPECT_NEAR(Distance(cam.camera->eye, cam.camera->target), c.end.distance, 0.05f);
    }
}

TEST_F(BattlePresentation, CameraTweenStartsFromWholeUnitLookAtPoints) {
    Battle::BattleCamera& cam = Battle::GetBattleCamera();
    const Battle::CameraOrbit from = Orbit({0, 0, 0}, {10.7f, -200.2f, 0.5f}, 500);
    Battle::StartCameraTween(&from, Orbit({0, 0, 0}, {20.5f, -200, 0}, 500), 5, false);
    EXPECT_EQ(cam.current.lookAt, (Battle::Vec4{10, -201, 0, 1}));
    EXPECT_EQ(cam.target.lookAt, (Battle::Vec4{20, -200, 0, 1}));
    EXPECT_FLOAT_EQ(cam.step.lookAt[0], 2.0f);
    EXPECT_FLOAT_EQ(cam.step.lookAt[1], 0.2f);
}

TEST_F(BattlePresentation, CameraShakeMovesTheEyeOffsetAndEndsAtRest) {
    Battle::BattleCamera& cam = Battle::GetBattleCamera();
    Battle::SetBattleSpeed(0x101);
    cam.shake = {5, -10, 10};
    cam.shakeActive = true;
    std::vector<float> x, y;
    for (int pass = 0; pass < 30 && cam.shakeActive; ++pass) {
        Battle::UpdateBattleCamera();
        x.push_back(cam.camera->offset[0]);
        y.push_back(cam.camera->offset[1]);
    }
    EXPECT_FALSE(cam.shakeActive);
    EXPECT_EQ(x, (std::vector<float>{5, -4, 3, -2, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(y, (std::vector<float>{-10, 9, -8, 7, -6, 5, -4, 3, -2, 1, 0}));
    ExpectNear3(Xyz(cam.camera->offset), {0, 0, 0}, 0.0f);
}

TEST_F(BattlePresentation, CameraOnASlotMirrorsTheDirectionBySideAndLooksNoLowerThan180) {
    Battle::BattleCamera& cam = Battle::GetBattleCamera();
    Battle::FillBattleSlot(0, 0);
    Battle::FillBattleSlot(1, 1);
    struct Case {
        int slot, direction;
        float azimuth;
    } cases[] = {
        {1, 1, 60}, {1, 4, 330}, {1, 3, 0}, // odd slots: 15 - d below 12, else 3 - d
        {0, 1, 300}, {0, 5, 60}, {0, 3, 0}, // even slots: d - 3, plus 12 when negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " direction " << c.direction);
        Battle::MoveCameraToSlot(c.slot, c.direction, 350, 650.0f, 0);
        EXPECT_EQ(cam.mode, Battle::kCameraTween);
        EXPECT_EQ(cam.target.rotation[1], c.azimuth);
        EXPECT_EQ(cam.target.rotation[0], 350.0f);
        const float* at = Battle::SlotModelPosition(c.slot);
        const std::int32_t half = Battle::GetSlotModelHeight(c.slot) / 2;
        const float middle = float(Battle::State().slots[std::size_t(c.slot)].baseHeight - half * 4096) / 4096.0f;
        EXPECT_FLOAT_EQ(cam.target.lookAt[1], at[1] + std::min(middle, -180.0f));
        float size[2];
        Battle::GetSlotModelSize(c.slot, size);
        EXPECT_FLOAT_EQ(cam.target.distance, 650.0f + (size[0] + size[1]) * 0.5f * 300.0f);
    }
    // A fighter standing 2000 above the floor is looked at in its middle, above the -180 line.
    Battle::State().slots[1].baseHeight = -2000 * 4096;
    Battle::MoveCameraToSlot(1, 3, 0, 0.0f, 0);
    const float half = static_cast<float>(Battle::GetSlotModelHeight(1) / 2);
    EXPECT_FLOAT_EQ(cam.target.lookAt[1], Battle::SlotModelPosition(1)[1] - 2000.0f - half);
}

TEST_F(BattlePresentation, CameraBetweenTwoSlotsFramesThemAndFollowsTheirMidpoint) {
    Battle::BattleCamera& cam = Battle::GetBattleCamera();
    Battle::SetCameraBetweenSlots(0, 0, 1000.0f, 0, 1);
    EXPECT_EQ(cam.mode, Battle::kCameraBetween);
    const float* a = Battle::SlotModelPosition(0);
    const float* b = Battle::SlotModelPosition(1);
    // pA plus half of pB; the eye rises by d / 50 + 200.
    ExpectNear3(Xyz(cam.camera->eye), {a[0] + 0.5f * b[0], a[1] + 0.5f * b[1] - 220.0f, a[2] + 0.5f * b[2] - 1000.0f});
    ExpectNear3(Xyz(cam.camera->target), {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f - 200.0f, (a[2] + b[2]) * 0.5f});
    Battle::UpdateBattleCamera();
    ExpectNear3(Xyz(cam.camera->target), {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f - 200.0f, (a[2] + b[2]) * 0.5f});

    // Riding on a fighter: the eye follows the second point, the target the first.
    std::array<float, 4> look{0, 0, 0, 1}, eye{500, 0, 0, 1};
    const float lookOffset[3] = {0, -100, 0}, eyeOffset[3] = {0, -300, -50};
    Battle::SetCameraFollow(look.data(), lookOffset, eye.data(), eyeOffset);
    EXPECT_EQ(cam.mode, Battle::kCameraFollowTwo);
    eye[2] = 40;
    look[0] = -10;
    Battle::UpdateBattleCamera();
    ExpectNear3(Xyz(cam.camera->eye), {500, -300, -10});
    ExpectNear3(Xyz(cam.camera->target), {-10, -100, 0});
}

// ---- Lights ----

TEST_F(BattlePresentation, LightsTweenTheStageLightingAndStopWhenAllSixComponentsArrive) {
    Battle::State().stage = 2;
    Battle::SetLighting(100, 100, 0);
    const Battle::BattleLight& light = Battle::GetBattleLight();
    EXPECT_FALSE(light.tweenActive);
    EXPECT_FLOAT_EQ(Draw::GetLightColor(0)[0], 153.0f / 255.0f);
    EXPECT_FLOAT_EQ(Draw::GetAmbient()[0], 1638.0f / 4096.0f);
    const std::array<float, 4> direction = Draw::GetLightDirection(0);
    ExpectNear3({direction[0], direction[1], direction[2]}, {0.0f, -0.70710678f, -0.70710678f}, 1e-5f);

    // Darkening to 50 % over 60 passes: the ambient steps by -13 and arrives on pass 63.
    Battle::SetLighting(100, 50, 60);
    EXPECT_TRUE(light.tweenActive);
    EXPECT_EQ(light.ambientStep, Int3({-13, -13, -13}));
    EXPECT_EQ(light.lightStep, Int3({-5256, -5256, -5256}));
    for (int pass = 1; pass < 63; ++pass)
        Battle::UpdateBattleWorks();
    EXPECT_TRUE(light.tweenActive);
    EXPECT_EQ(light.colour, Int3({76, 76, 76}));
    Battle::UpdateBattleWorks();
    EXPECT_FALSE(light.tweenActive);
    EXPECT_EQ(light.ambientCurrent, Int3({819, 819, 819}));
    EXPECT_FLOAT_EQ(Draw::GetAmbient()[0], 819.0f / 4096.0f);
    EXPECT_FLOAT_EQ(Draw::GetLightColor(0)[0], 76.0f / 255.0f);

    // Back to the base at once while a tween runs: applied now, and the tween stops on its next pass.
    Battle::SetLighting(100, 50, 60);
    Battle::UpdateBattleWorks();
    Battle::SetLighting(100, 100, 0);
    EXPECT_FLOAT_EQ(Draw::GetLightColor(0)[0], 153.0f / 255.0f);
    EXPECT_TRUE(light.tweenActive);
    Battle::UpdateBattleWorks();
    EXPECT_FALSE(light.tweenActive);
    EXPECT_EQ(light.colour, Int3({153, 153, 153}));
    EXPECT_FLOAT_EQ(Draw::GetAmbient()[0], 1638.0f / 4096.0f);
}

TEST_F(BattlePresentation, PointLightsFadeKeepOrLeaveAndTheLastOneLightsAModel) {
    auto transform = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    transform->m[3][2] = 500;
    Battle::SfWork* kept = Battle::AddSfWork(transform, {0, 0, 0}, {255, 255, 255}, 30 | INT_MIN);
    Battle::SfWork* fading = Battle::AddSfWork(transform, {0, 0, 0}, {100, 100, 100}, 10);
    Battle::SfWork* still = Battle::AddSfWork(transform, {255, 0, 0}, {0, 0, 255}, 0);
    EXPECT_TRUE(kept->keep);
    EXPECT_FALSE(kept->done);
    EXPECT_TRUE(still->done);
    EXPECT_EQ(still->current, Int3({255 * 4096, 0, 0}));
    for (int pass = 1; pass < 10; ++pass)
        Battle::UpdateBattleWorks();
    EXPECT_EQ(Battle::SfWorks().size(), 3u);
    EXPECT_EQ(fading->current, Int3({9 * 40960, 9 * 40960, 9 * 40960}));
    Battle::UpdateBattleWorks();
    ASSERT_EQ(Battle::SfWorks().size(), 2u); // arrived and not kept: gone
    for (int pass = 11; pass <= 30; ++pass)
        Battle::UpdateBattleWorks();
    EXPECT_TRUE(kept->done);
    EXPECT_EQ(kept->current, Int3({255 * 4096, 255 * 4096, 255 * 4096}));
    Battle::UpdateBattleWorks();
    EXPECT_EQ(Battle::SfWorks().size(), 2u);

    // A model 500 away: the last record (red) decides light 2, at half strength.
    const float model[3] = {0, 0, 0};
    Battle::ApplyPointLights(model);
    ExpectNear3({Draw::GetLightColor(2)[0], Draw::GetLightColor(2)[1], Draw::GetLightColor(2)[2]}, {0.5f, 0, 0}, 1e-6f);
    ExpectNear3({Draw::GetLightDirection(2)[0], Draw::GetLightDirection(2)[1], Draw::GetLightDirection(2)[2]},
                {0, 0, 1}, 1e-6f);
    // A model standing on the light gets nothing from it: light 2 keeps what it had, with no NaN.
    Draw::SetLightColor(2, 0.25f, 0.25f, 0.25f);
    const float onTheLight[3] = {0, 0, 500};
    Battle::ApplyPointLights(onTheLight);
    EXPECT_EQ(Draw::GetLightColor(2)[0], 0.25f);
    EXPECT_FALSE(std::isnan(Draw::GetLightDirection(2)[0]));

    // Removing a record that is not listed does nothing; a listed one turns light 2 off.
    Battle::SfWork stranger;
    Battle::RemoveSfWork(&stranger);
    EXPECT_EQ(Battle::SfWorks().size(), 2u);
    EXPECT_EQ(Draw::GetLightColor(2)[0], 0.25f);
    Battle::RemoveSfWork(still);
    EXPECT_EQ(Battle::SfWorks().size(), 1u);
    EXPECT_EQ(Draw::GetLightColor(2)[0], 0.0f);
}

// ---- Works on model objects ----

TEST_F(BattlePresentation, AFadeInLightsTheObjectByItsOwnLightsUntilItMatchesTheScene) {
    auto object = ModelObject();
    ASSERT_TRUE(object);
    Battle::BattleLight& light = Battle::GetBattleLight();
    light.ambientCurrent = {2048, 2048, 2048};
    light.colour = {204, 204, 204};
    light.direction = {0, 100, 100};
    Battle::TaWork* fade = Battle::AddTaWork(object, 30, nullptr, nullptr, 0);
    EXPECT_EQ(object->GetAttr() & 0x10A, 0x10Au);
    EXPECT_EQ(fade->ambientStep, Int3({68, 68, 68}));
    for (int pass = 1; pass <= 30; ++pass)
        Battle::UpdateBattleWorks();
    EXPECT_FALSE(Battle::IsTaWorkDone(fade));
    EXPECT_FLOAT_EQ(object->ambient[0], 2040.0f / 4096.0f);
    Battle::UpdateBattleWorks();
    EXPECT_TRUE(Battle::IsTaWorkDone(fade));
    EXPECT_FLOAT_EQ(object->ambient[0], 0.5f);
    EXPECT_FLOAT_EQ(object->lights[0].colour[0], 204.0f / 255.0f);
    // Its ambient equals the scene's: both own-light bits are off, and it stays shown.
    EXPECT_EQ(object->GetAttr() & 0x10A, 0x2u);

    // The same fade against another scene ambient keeps the object's own ambient.
    Battle::TaWork* other = Battle::AddTaWork(object, 10, nullptr, nullptr, 0);
    light.ambientCurrent = {1024, 1024, 1024};
    for (int pass = 0; pass < 20 && !Battle::IsTaWorkDone(other); ++pass)
        Battle::UpdateBattleWorks();
    EXPECT_TRUE(Battle::IsTaWorkDone(other));
    EXPECT_EQ(object->GetAttr() & 0x10A, 0xAu);
}

TEST_F(BattlePresentation, AFadeOutHidesTheObjectAndTweensItsBlendValue) {
    auto object = ModelObject();
    ASSERT_TRUE(object);
    Battle::BattleLight& light = Battle::GetBattleLight();
    light.ambientCurrent = {2048, 2048, 2048};
    light.colour = {204, 204, 204};
    object->alpha = 0.8f;
    Battle::TaWork* fade = Battle::AddTaWork(object, 20, nullptr, nullptr, 0x2 | 0x10000);
    EXPECT_FLOAT_EQ(fade->alphaStep, -0.04f);
    float lastAlpha = object->alpha;
    int passes = 0;
    while (!Battle::IsTaWorkDone(fade) && passes < 200) {
        Battle::UpdateBattleWorks();
        ++passes;
        EXPECT_LE(object->alpha, lastAlpha);
        lastAlpha = object->alpha;
        if (!Battle::IsTaWorkDone(fade)) {
            EXPECT_NE(object->GetAttr() & S3DObject::kVisible, 0u);
        }
    }
    EXPECT_TRUE(Battle::IsTaWorkDone(fade));
    EXPECT_LE(passes, 30);
    EXPECT_EQ(object->alpha, 0.0f);
    EXPECT_EQ(object->GetAttr() & S3DObject::kVisible, 0u);
    EXPECT_EQ(object->ambient[0], 0.0f);

    // A length of 0 is taken as one pass, with nothing divided by zero.
    object->SetAttr(S3DObject::kVisible);
    Battle::TaWork* instant = Battle::AddTaWork(object, 0, nullptr, nullptr, 0x10000);
    EXPECT_FALSE(std::isnan(instant->alphaStep));
    Battle::UpdateBattleWorks();
    EXPECT_TRUE(Battle::IsTaWorkDone(instant));
    EXPECT_EQ(object->alpha, 1.0f);
    EXPECT_FLOAT_EQ(object->ambient[0], 0.5f);
    // Removing a fade that has ended does nothing.
    Battle::RemoveTaWork(instant);
    EXPECT_TRUE(Battle::TaWorks().empty());
}

TEST_F(BattlePresentation, ALightWorkSweepsTheObjectsOwnLightOneRecordPerObject) {
    auto object = ModelObject();
    ASSERT_TRUE(object);
    const std::array<std::int32_t, 6> from{100, 0, 1000, 255, 128, 0}, to{100, 0, -1000, 255, 128, 0};
    Battle::OlWork* first = Battle::AddOlWork(object, from, to, 20);
    Battle::OlWork* again = Battle::AddOlWork(object, from, to, 20 | 0x8000);
    EXPECT_EQ(first, again);
    EXPECT_EQ(Battle::OlWorks().size(), 1u);
    EXPECT_EQ(first->directionStep, Int3({0, 0, -100}));
    EXPECT_NE(object->GetAttr() & S3DObject::kLights12, 0u);
    for (int pass = 1; pass <= 19; ++pass)
        Battle::UpdateBattleWorks();
    EXPECT_EQ(Battle::OlWorks().size(), 1u);
    // 19 of 20 steps of -100: z stands at -900.
    EXPECT_NEAR(object->lights[1].direction[2], -900.0f / std::sqrt(100.0f * 100.0f + 900.0f * 900.0f), 1e-5f);
    EXPECT_FLOAT_EQ(object->lights[1].colour[1], 128.0f / 255.0f);
    Battle::UpdateBattleWorks();
    EXPECT_TRUE(Battle::OlWorks().empty());
    EXPECT_NE(object->GetAttr() & S3DObject::kLights12, 0u); // 0x8000 keeps the own lights on

    // Without 0x8000 the own lights go off at the end; a length of 0 takes one pass.
    Battle::AddOlWork(object, from, to, 0);
    Battle::UpdateBattleWorks();
    EXPECT_TRUE(Battle::OlWorks().empty());
    EXPECT_EQ(object->GetAttr() & S3DObject::kLights12, 0u);
    EXPECT_NEAR(object->lights[1].direction[2], -1000.0f / std::sqrt(100.0f * 100.0f + 1000.0f * 1000.0f), 1e-5f);

    // The sweep with a flash comes from the side the model stands on.
    object->GetModel()->SetPositionXYZ(-50, 0, 0);
    Battle::SweepLightFlash(nullptr, object, 200, 100, 0);
    ASSERT_EQ(Battle::OlWorks().size(), 1u);
    EXPECT_EQ(Battle::OlWorks()[0]->direction, Int3({-100, 0, 1000}));
    EXPECT_EQ(Battle::OlWorks()[0]->targetDirection, Int3({-100, 0, -1000}));
    EXPECT_EQ(Battle::OlWorks()[0]->targetColour, Int3({200, 100, 0}));
    EXPECT_EQ(Battle::OlWorks()[0]->frames, 20);
}

TEST_F(BattlePresentation, ATextureScrollMovesTheObjectsWindowAndItsRemovalClearsIt) {
    auto object = ModelObject();
    ASSERT_TRUE(object);
    // The model draws with a texture of 128 x 32 texels while the test runs.
    QX3D::ModelData& data = *object->GetModel()->data;
    Kernel::TextureHandle* const saved = data.texture;
    data.texture = Kernel::Graphics::CreateTexture(128, 32, nullptr, Kernel::FormatFlag::Rgba8);
    ASSERT_NE(data.texture, nullptr);
    struct Restore {
        QX3D::ModelData& data;
        Kernel::TextureHandle* saved;
        ~Restore() {
            Kernel::Graphics::ReleaseTextureLater(data.texture);
            data.texture = saved;
        }
    } restore{data, saved};
    const std::uint32_t w = 128, h = 32;
    Battle::TsWork* across = Battle::AddTsWork(object, 8, 0, 64, 0, 3, 0);
    EXPECT_EQ(across->length, 64);
    Battle::StepTextureScrolls();
    EXPECT_EQ(object->blockA, (std::array<float, 4>{8.0f / float(w), 0.0f, 64.0f / float(w), 1.0f}));
    // The offset, 61 texels, goes to the draw as that part of the texture's width.
    EXPECT_EQ(object->blockB, (std::array<float, 2>{61.0f / float(w), 0}));
    Battle::RemoveTsWork(across);
    EXPECT_EQ(object->blockA, (std::array<float, 4>{}));
    EXPECT_EQ(object->blockB, (std::array<float, 2>{}));
    // Down the texture: the whole height wraps.
    Battle::TsWork* down = Battle::AddTsWork(object, 0, 0, 0, 0, -5, 2);
    EXPECT_EQ(down->length, int(h));
    Battle::StepTextureScrolls();
    EXPECT_EQ(object->blockB, (std::array<float, 2>{0, 5.0f / float(h)}));
    Battle::TsWork stranger;
    Battle::RemoveTsWork(&stranger);
    EXPECT_EQ(Battle::TsWorks().size(), 1u);
}

TEST_F(BattlePresentation, PaletteCyclingCopiesTheNextColourRowIntoRowZero) {
    auto object = ModelObject();
    ASSERT_TRUE(object);
    // A palette of five 16-texel rows: every texel of row r holds r + 1 in all four bytes.
    std::vector<std::uint8_t> pixels(256 * 4, 0);
    for (std::size_t r = 0; r < 5; ++r)
        std::memset(pixels.data() + r * 64, int(r + 1), 64);
    Kernel::TextureHandle* palette =
        Kernel::Graphics::CreateTexture(256, 1, pixels.data(), Kernel::FormatFlag::Palette);
    ASSERT_NE(palette, nullptr);
    std::vector<Kernel::TextureHandle*>& palettes = object->GetModel()->data->palettes;
    palettes.push_back(palette);
    const int index = int(palettes.size()) - 1;
    const auto rowZero = [&] {
        auto* bytes = static_cast<std::uint8_t*>(Kernel::Graphics::LockTextureAddress(palette, true, true));
        std::vector<std::uint8_t> row(bytes, bytes + 64);
        Kernel::Graphics::UnlockTextureAddress(palette);
        return row;
    };
    Battle::SetBattleSpeed(0x102);
    Battle::PcWork* cycle = Battle::AddPcWork(object->GetModel(), index, 4, 5);
    EXPECT_EQ(cycle->cycle.period, 10);
    std::vector<int> shown{rowZero()[0]};
    for (int frame = 1; frame <= 50; ++frame) {
        Battle::StepPaletteCycles();
        const std::vector<std::uint8_t> row = rowZero();
        EXPECT_EQ(std::count(row.begin(), row.end(), row[0]), 64);
        if (frame % 10 == 0) shown.push_back(row[0]);
    }
    // Colour rows 1, 2, 3, 4 and 1 again (texel row 1 holds the value 2).
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 2, 3}));
    Battle::RemovePcWork(cycle);
    EXPECT_TRUE(Battle::PcWorks().empty());
    palettes.pop_back();
    Kernel::Graphics::ReleaseTextureLater(palette);
}

TEST_F(BattlePresentation, SlotShadowsFollowTheirFighterAndFadeAsItRises) {
    auto fighter = ModelObject();
    auto shadow = ModelObject();
    ASSERT_TRUE(fighter && shadow);
    Battle::BattleSlot& slot = Battle::State().slots[1];
    slot.present = 1;
    slot.model = fighter;
    slot.shadow = shadow;
    shadow->GetModel()->SetPositionXYZ(0, 3, 0);
    fighter->alpha = 0.8f;
    struct Case {
        float y;
        float level;
    } cases[] = {
        {0, 0.8f},       // on the floor: full shadow times the fighter's blend value
        {-150, 0.4f},    // 200 - 100 = 100 of 200
        {-299, 0.004f},  // trunc(199.33) = 199: 1 of 200
        {-300, 0.0f},    // gone
        {-900, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        fighter->GetModel()->SetPositionXYZ(120, c.y, -40);
        Battle::UpdateSlotShadows();
        EXPECT_EQ(shadow->GetModel()->GetPosition()[0], 120.0f);
        EXPECT_EQ(shadow->GetModel()->GetPosition()[1], 3.0f);
        EXPECT_EQ(shadow->GetModel()->GetPosition()[2], -40.0f);
        EXPECT_FLOAT_EQ(shadow->colour[0], c.level);
        EXPECT_EQ(shadow->colour[3], 1.0f);
    }
    // A hidden fighter leaves its shadow's colour alone.
    fighter->SetAttr(0);
    shadow->colour = {0.3f, 0.3f, 0.3f, 1.0f};
    Battle::UpdateSlotShadows();
    EXPECT_EQ(shadow->colour[0], 0.3f);
}

// ---- In the running game ----

// A battle on the board, held after its introduction, with the presentation stepping in Main's
// passes and draws.
class BattleHooks : public BattlePresentation {
protected:
    void SetUp() override {
        BattlePresentation::SetUp();
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        Hold({{4, 0x10}});
    }

    // Starts a battle between player 0 and player 1 and holds it once the introduction has run.
    void StartHeld() {
        GameHarness::beforeFrame = [this] {
            auto b = battle.lock();
            if (held || !b) return;
            b->GetCoroutines().Start(std::make_shared<Forever>());
            held = true;
        };
        scene = TestSupport::BoardScene::Steps(
            {[](TestSupport::BoardScene& s) { Battle::BtStartBattle(s, 2, kFighters.data()); }});
        ASSERT_NE(Enter(scene), nullptr);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return held; }, 400, "the introduction"));
        GameHarness::Frame();
    }

    class Forever : public QXFramework::Behaviour::Co {
    public:
        bool operator()(QXFramework::Behaviour::Ptr) override { return true; }
    };

    static constexpr std::array<std::int32_t, 2> kFighters{0, 1};
    std::weak_ptr<QXFramework::Behaviour> battle;
    bool held = false;
    std::shared_ptr<TestSupport::BoardScene> scene;

private:
    using BattleMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int, const Battle::FighterList&)>;
    BattleMaker::Scope m_real{Battle::Makers::battle, &Battle::BattleBehaviour::MakeHost};
    Game::Maker<void(QXFramework::Behaviour&)>::Scope m_seen{
        Battle::Makers::introduction, [this](QXFramework::Behaviour& b) { battle = b.shared_from_this(); }};
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                            const std::vector<QXFramework::String_Arg>&, int)>::Scope
        m_messages{Game::Makers::messageWait,
                   [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                       return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                   }};
};

TEST_F(BattleHooks, TheBattleStepsItsCameraAndWorksInMainsPassesAndDrawsAndLetsGoAtItsEnd) {
    StartHeld();
    std::shared_ptr<QXFramework::Behaviour> b = battle.lock();
    ASSERT_TRUE(b);
    Battle::BattleCamera& cam = Battle::GetBattleCamera();
    // The battle took Main's camera (or a camera of its own where Main's is not a 3D one); the
    // introduction turned it to each fighter brought in and left it, still, in front of the last
    // one (slot 1: direction 1 seen from its side, elevation 360, 650 beyond its size).
    ASSERT_TRUE(cam.camera);
    if (auto mainCamera = Draw::SceneDrawLayer::CameraOf(b->GetMain()->GetCamera())) {
        EXPECT_EQ(cam.camera, mainCamera);
    }
    EXPECT_EQ(cam.mode, Battle::kCameraStill);
    EXPECT_FLOAT_EQ(cam.current.rotation[0], 360.0f);
    EXPECT_FLOAT_EQ(cam.current.rotation[1], Battle::DirectionAzimuth(2));
    EXPECT_GT(cam.current.distance, 650.0f);
    EXPECT_LT(cam.current.distance, 2500.0f);
    EXPECT_NEAR(Distance(cam.camera->eye, cam.camera->target), cam.current.distance, 0.05f);
    EXPECT_NE(QXFramework::S3DObject::BattleLights, nullptr);
    b.reset();

    // A ten-pass camera move, a fade and a texture scroll advance frame by frame.
    const Battle::CameraOrbit to = Orbit({0, 90, 0}, {0, -200, 0}, 1200);
    Battle::StartCameraTween(nullptr, to, 10, false);
    auto object = ModelObject();
    ASSERT_TRUE(object);
    Battle::GetBattleLight().ambientCurrent = {2048, 2048, 2048};
    Battle::TaWork* fade = Battle::AddTaWork(object, 30, nullptr, nullptr, 0);
    Battle::AddTsWork(object, 0, 0, 64, 0, 3, 0);
    for (int frame = 1; frame <= 9; ++frame)
        GameHarness::Frame();
    EXPECT_EQ(cam.mode, Battle::kCameraTween);
    ASSERT_EQ(Battle::TsWorks().size(), 1u);
    EXPECT_EQ(Battle::TsWorks()[0]->offset, 64 - 27);
    GameHarness::Frame();
    EXPECT_EQ(cam.mode, Battle::kCameraStill);
    ExpectNear3(Xyz(cam.camera->target), {0, -200, 0});
    EXPECT_NEAR(Distance(cam.camera->eye, cam.camera->target), 1200.0f, 0.05f);
    for (int frame = 11; frame <= 30; ++frame)
        GameHarness::Frame();
    EXPECT_FALSE(Battle::IsTaWorkDone(fade));
    GameHarness::Frame();
    EXPECT_TRUE(Battle::IsTaWorkDone(fade));

    // The board drops its host: the battle lets go of the camera and the fades.
    Battle::AddTaWork(object, 30, nullptr, nullptr, 0);
    scene->GetCoroutines().Clear();
    GameHarness::Frame();
    EXPECT_TRUE(battle.expired());
    EXPECT_FALSE(cam.camera);
    EXPECT_TRUE(Battle::TaWorks().empty());
}

// The screen flash on the battle's Main, drawn frame by frame: a tint fades in and stays, a flash
// that returns comes back to that tint, and a flash cleared in no frames leaves Main in one.
TEST_F(BattleHooks, AScreenTintStaysAReturningFlashComesBackToItAndAClearedFlashLeavesMain) {
    using QXFramework::FlashObject;
    StartHeld();
    std::shared_ptr<QXFramework::Behaviour> b = battle.lock();
    ASSERT_TRUE(b);
    QXFramework::Main& main = *b->GetMain();
    const std::shared_ptr<QXFramework::Object> flash = main.GetFlashObject();
    FlashObject& fades = *main.GetFlashObject();
    // As the board's entry leaves it: white, at rest, in front in the 2D list.
    fades.GetAddFade().SetColor(FlashObject::PackAdd(255, 255, 255));
    fades.GetSubFade().SetColor(0);
    fades.SetFrameCounters(0, 0);
    main.RemoveObject3D(flash);
    main.AddObject(flash, b.get(), QXFramework::Main::kFlashId, QXFramework::Main::kFrontPriority);

    // From white to a red tint over 8 frames, drawn over the scene.
    const std::uint32_t red = FlashObject::PackSub(0, -255, -255);
    Battle::ScreenFlash(b, {0, -255, -255}, QXFramework::Main::kFlash3DPriority, 8);
    EXPECT_FALSE(main.FindRegistered(flash));
    EXPECT_EQ(main.GetObjectPriority3D(flash), QXFramework::Main::kFlash3DPriority);
    for (int frame = 1; frame < 8; ++frame) {
        GameHarness::Frame();
        EXPECT_TRUE(Battle::IsScreenFlashBusy(b)) << "frame " << frame;
    }
    GameHarness::Frame();
    EXPECT_FALSE(Battle::IsScreenFlashBusy(b));
    EXPECT_EQ(fades.GetSubFade().GetCurrent(), red);
    EXPECT_EQ(fades.GetAddFade().GetCurrent(), 0u);
    for (int frame = 0; frame < 10; ++frame)
        GameHarness::Frame();
    EXPECT_EQ(fades.GetSubFade().GetCurrent(), red) << "the tint stays";
    EXPECT_TRUE(main.FindRegistered3D(flash));

    // White at once, back to the red tint (not to no tint) over 4 frames.
    Battle::ScreenFlashReturn(b, {255, 255, 255}, 4);
    EXPECT_EQ(fades.GetAddFade().GetCurrent(), FlashObject::PackAdd(255, 255, 255));
    EXPECT_EQ(fades.GetSubFade().GetCurrent(), 0u);
    EXPECT_TRUE(Battle::IsScreenFlashBusy(b));
    for (int frame = 0; frame < 4; ++frame)
        GameHarness::Frame();
    EXPECT_FALSE(Battle::IsScreenFlashBusy(b));
    EXPECT_EQ(fades.GetAddFade().GetCurrent(), 0u);
    EXPECT_EQ(fades.GetSubFade().GetCurrent(), red);

    // No frames: the tint is gone after one, and with nothing left to show the flash leaves Main.
    Battle::ScreenFlash(b, {0, 0, 0}, 4, 0);
    EXPECT_EQ(main.GetObjectPriority3D(flash), 4);
    EXPECT_TRUE(Battle::IsScreenFlashBusy(b));
    GameHarness::Frame();
    EXPECT_FALSE(Battle::IsScreenFlashBusy(b));
    EXPECT_EQ(fades.GetSubFade().GetCurrent(), 0u);
    EXPECT_FALSE(main.FindRegistered3D(flash));
}

TEST_F(BattleHooks, AWholeBattleChoosesItsCommandsUnderTheCommandCamera) {
    std::vector<Battle::CameraOrbit> targets;
    std::vector<bool> attached;
    Game::Maker<std::optional<std::array<std::int32_t, 2>>(int)>::Scope commands(Battle::Makers::commands, [&](int) {
        targets.push_back(Battle::GetBattleCamera().target);
        attached.push_back(Battle::GetBattleCamera().camera != nullptr);
        return std::optional<std::array<std::int32_t, 2>>(std::array<std::int32_t, 2>{2, 2});
    });
    auto board = TestSupport::BoardScene::Steps(
        {[](TestSupport::BoardScene& s) { Battle::BtStartBattle(s, 2, kFighters.data()); }});
    ASSERT_NE(Enter(board), nullptr);
    // A fallen player's angel or death direction plays in slow motion before the end.
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return board->Finished(); }, 4000, "the battle"));
    ASSERT_EQ(targets.size(), 2u);
    for (const Battle::CameraOrbit& t : targets) {
        // The elevation turns from 355 up through 360: its target is stored as 360.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(Battle::WrapAppliedAngle(t.rotation[i]), Battle::kCommandCamera.rotation[i]) << i;
        EXPECT_EQ(t.lookAt, Battle::kCommandCamera.lookAt);
        EXPECT_EQ(t.distance, Battle::kCommandCamera.distance);
    }
    EXPECT_EQ(attached, (std::vector<bool>{true, true}));
    EXPECT_FALSE(Battle::GetBattleCamera().camera);
}

} // namespace BattlePresentationTestLocal

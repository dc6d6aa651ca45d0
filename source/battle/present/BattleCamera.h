// The battle camera: where the camera of the battle's Main looks from and at, how it moves along
// its orbit, what it follows and how it shakes. One global record, advanced once per pass of
// Main::Exec by the battle's exec hook (Battle::UpdateBattleCamera). The rules, the effects and the
// aftermath place it with the operations below and wait for the end of a tween by polling mode 0.
//
// Points are pointers to float triples (x, y, z), usually the positions of model objects; a point
// that a follow mode stores must stay valid while that mode lasts. Directions index the table of
// twelve azimuths (30 degrees apart); elevations are degrees; y grows downwards.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace QX3D {
class Camera;
}
namespace QXFramework {
class Behaviour;
}

namespace Battle {

using Vec4 = std::array<float, 4>;

// A camera position as an orbit: rotation (elevation, azimuth, roll, w 1.0) in degrees, the
// look-at point (w 1.0) and the eye's distance from it.
struct CameraOrbit {
    Vec4 rotation{0, 0, 0, 1};
    Vec4 lookAt{0, 0, 0, 1};
    float distance = 0;
};

enum CameraMode : std::int32_t {
    kCameraStill = 0,
    kCameraTween = 1,
    kCameraFollowOne = 2,
    kCameraBetween = 3,
    kCameraFollowTwo = 4,
};

struct BattleCamera {
    // The camera of the battle's Main (a detached camera when Main's camera is not a 3D one, as on
    // the draw layer that draws nothing); null before ResetBattleCamera and after the release.
    std::shared_ptr<QX3D::Camera> camera;
    CameraOrbit current;
    CameraOrbit target;
    // The per-pass increments of a tween (same layout as an orbit).
    CameraOrbit step{{0, 0, 0, 1}, {0, 0, 0, 1}, 0};
    std::int32_t mode = kCameraStill;
    const float* followA = nullptr;
    const float* followB = nullptr;
    std::array<float, 3> offsetA{};
    std::array<float, 3> offsetB{};
    bool shakeActive = false;
    // The eye's displacement while shaking; effect code writes it and sets shakeActive.
    std::array<float, 3> shake{};
};

// The two fixed camera requests of the battle: the overview of the whole stage (the opening and
// the battle reset) and the view the commands are chosen under.
inline const CameraOrbit kOverviewCamera{{355, 0, 0, 1}, {0, -150, 0, 1}, 2500};
inline const CameraOrbit kCommandCamera{{0, 55, 0, 1}, {-100, -200, 0, 1}, 2000};

// The one battle camera record.
BattleCamera& GetBattleCamera();

// The azimuth of direction index 0..11 (30 degrees apart).
float DirectionAzimuth(int direction);

void SetCamera(const float* target, const float* offset, int direction, int elevation, float distance);
void MoveCamera(const float* target, const float* offset, int direction, int elevation, float distance,
                int frames);
// MoveCamera with the offset (0, 0, 0, 1) when offset is null.
void MoveCameraDefault(const float* target, const float* offset, int direction, int elevation, float distance,
                       int frames);
void MoveCameraToSlot(int slot, int direction, int elevation, float extraDistance, int frames);
void SetCameraFollow(const float* lookPoint, const float* lookOffset, const float* eyePoint,
                     const float* eyeOffset);
void SetCameraFollowSlot(const float* lookPoint, const float* lookOffset, int slot);
void SetCameraBetweenSlots(int direction, int elevation, float distance, int slotA, int slotB);
// from may be null (the tween starts where the camera is); frames 0 takes the target on the next pass.
void StartCameraTween(const CameraOrbit* from, const CameraOrbit& to, int frames, bool relative);
void CopyCameraOrbit(CameraOrbit& destination, const CameraOrbit& source);

// The empty camera state, attached to the first camera of the behaviour's Main.
void ResetBattleCamera(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
// The empty camera state with no camera; the fade list is emptied too.
void ReleaseBattleCamera();
// The per-pass camera step (the first step of the battle's exec hook).
void UpdateBattleCamera();

// The position a slot's camera operations use: its model's position, or its home place on the
// floor when the slot has no model object.
const float* SlotModelPosition(int slot);

} // namespace Battle

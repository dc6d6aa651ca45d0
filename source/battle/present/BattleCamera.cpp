/*
 * Drives the battle's single camera record and writes the result into the 3D camera. Each
 * placement function picks a mode: the direct ones write eye, target and roll at once and store
 * the points to follow, while a tween only fills the record's orbits and steps. UpdateBattleCamera
 * then carries the mode forward one pass at a time and applies any shake as an eye offset.
 * ResetBattleCamera has to come first, because the setters do nothing without a camera. Followed
 * points are kept as pointers, their offsets as copies.
 */
#include "battle/present/BattleCamera.h"

#include "battle/present/BattleWorks.h"
#include "battle/rules/SizeClassTable.h"
#include "battle/rules/present/CameraSteps.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "kernel/graphics/CMatrix.h"

#include <algorithm>
#include <cmath>

namespace Battle {

namespace BattleCameraLocal {

constexpr float kDegrees = 3.14159265f / 180.0f;

float Sin(float degrees) {
    return std::sin(degrees * kDegrees);
}
float Cos(float degrees) {
    return std::cos(degrees * kDegrees);
}

// A null point reads as (0, 0, 0), so a caller may leave out an offset, and a follow mode with no
// point looks at its offset alone.
std::array<float, 3> Read3(const float* p) {
    return p ? std::array<float, 3>{p[0], p[1], p[2]} : std::array<float, 3>{};
}

// Every write to the camera's eye, target, offset or roll asks for the view to be rebuilt.
void SetEye(const std::array<float, 3>& eye) {
    // The pointer is null before ResetBattleCamera and after ReleaseBattleCamera; the write is
    // then dropped silently, here and in the other setters.
    if (QX3D::Camera* c = GetBattleCamera().camera.get()) {
        c->eye = {eye[0], eye[1], eye[2], 1.0f};
        c->flags |= QX3D::Camera::RebuildView;
    }
}
void SetTarget(const std::array<float, 3>& target) {
    if (QX3D::Camera* c = GetBattleCamera().camera.get()) {
        c->target = {target[0], target[1], target[2], 1.0f};
        c->flags |= QX3D::Camera::RebuildView;
    }
}
void SetRoll(float roll) {
    if (QX3D::Camera* c = GetBattleCamera().camera.get()) {
        c->roll = roll;
        c->flags |= QX3D::Camera::RebuildView;
    }
}
void SetEyeOffset(const std::array<float, 3>& offset) {
    if (QX3D::Camera* c = GetBattleCamera().camera.get()) {
        c->offset = {offset[0], offset[1], offset[2], 1.0f};
        c->flags |= QX3D::Camera::RebuildView;
    }
}

std::array<float, 3> Add(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
std::array<float, 3> Midpoint(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f};
}

// The z translation of a slot's model matrix, negated for the even slots (the left side).
float SlotSideX(int slot) {
    // The slot indexes the array unchecked, so callers clamp it first. Row 3 of the matrix holds
    // the translation; without a matrix, the z of SlotModelPosition stands in. A z of 400 becomes
    // -400 for slot 0 and stays 400 for slot 1.
    const BattleSlot& s = State().slots[static_cast<std::size_t>(slot)];
    float x = s.modelMatrix ? s.modelMatrix->m[3][2] : SlotModelPosition(slot)[2];
    if ((slot & 1) == 0) x = -x;
    return x;
}

int SlotHeightSize(int slot) {
    return GetSlotModelHeight(slot);
}

void ResetState(BattleCamera& state) {
    // The followed pointers are dropped together with the mode, so no later pass reads a point
    // whose model has gone. The camera pointer is left to the callers: one replaces it, the other
    // releases it.
    state.current = CameraOrbit{};
    state.target = CameraOrbit{};
    state.step = CameraOrbit{};
    state.mode = kCameraStill;
    state.followA = state.followB = nullptr;
    state.offsetA = state.offsetB = {};
    state.shakeActive = false;
    state.shake = {};
}

} // namespace BattleCameraLocal

BattleCamera& GetBattleCamera() {
    static BattleCamera camera;
    return camera;
}

float DirectionAzimuth(int direction) {
    // Directions outside the table are clamped, not wrapped: 12 gives 330 degrees just as 11 does,
    // and -1 gives 0.
    return 30.0f * static_cast<float>(std::clamp(direction, 0, 11));
}

const float* SlotModelPosition(int slot) {
    // One static place per slot, so that the fallback pointers of two slots can be held at the
    // same time, as SetCameraBetweenSlots does.
    static std::array<std::array<float, 4>, kBattleSlots> homes{};
    slot = std::clamp(slot, 0, kBattleSlots - 1);
    const BattleSlot& s = State().slots[static_cast<std::size_t>(slot)];
    // This pointer reaches into the live model, so a follow mode sees the fighter move. It must
    // not be used once that model is gone.
    if (auto* object = dynamic_cast<QXFramework::S3DObject*>(s.model.get()))
        if (object->GetModel()) return object->GetModel()->coordinate[0].position.data();
    // The fallback is rewritten on each call, while its address stays valid for the life of the
    // program.
    const HomePlace home = GetSlotHomePlace(slot);
    std::array<float, 4>& place = homes[static_cast<std::size_t>(slot)];
    place = {static_cast<float>(home.x), 0.0f, static_cast<float>(home.z), 1.0f};
    return place.data();
}

// The eye is placed once on a sphere around the look-at point; later passes only aim it at the
// moving target again. With direction 0, elevation 30 and distance 1000 the eye lies at y + 500
// and z - 866. Since y grows downwards, a positive elevation looks up from below.
void SetCamera(const float* target, const float* offset, int direction, int elevation, float distance) {
    BattleCamera& state = GetBattleCamera();
    const std::array<float, 3> t = BattleCameraLocal::Add(BattleCameraLocal::Read3(target), BattleCameraLocal::Read3(offset));
    const float az = DirectionAzimuth(direction), el = static_cast<float>(elevation);
    const std::array<float, 3> eye{t[0] - BattleCameraLocal::Sin(az) * BattleCameraLocal::Cos(el) * distance, t[1] + BattleCameraLocal::Sin(el) * distance,
                                   t[2] - BattleCameraLocal::Cos(az) * BattleCameraLocal::Cos(el) * distance};
    BattleCameraLocal::SetRoll(0.0f);
    BattleCameraLocal::SetEye(eye);
    BattleCameraLocal::SetTarget(t);
    // The target is kept by address and must outlive the mode; the offset is copied and may be a
    // temporary.
    state.followA = target;
    state.offsetA = BattleCameraLocal::Read3(offset);
    state.mode = kCameraFollowOne;
}

void MoveCameraDefault(const float* target, const float* offset, int direction, int elevation, float distance,
                       int frames) {
    static constexpr float kNoOffset[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    MoveCamera(target, offset ? offset : kNoOffset, direction, elevation, distance, frames);
}

// The sign of frames picks the behaviour: negative places the camera at once and keeps following
// the target, 0 takes the new orbit on the next update, and a positive count glides there. In the
// last two cases the look-at point is read here once, so a target that moves afterwards is not
// followed.
void MoveCamera(const float* target, const float* offset, int direction, int elevation, float distance,
                int frames) {
    if (frames < 0) {
        SetCamera(target, offset, direction, elevation, distance);
        return;
    }
    const std::array<float, 3> t = BattleCameraLocal::Add(BattleCameraLocal::Read3(target), BattleCameraLocal::Read3(offset));
    CameraOrbit orbit;
    orbit.rotation = {static_cast<float>(elevation), DirectionAzimuth(direction), 0.0f, 1.0f};
    orbit.lookAt = {t[0], t[1], t[2], 1.0f};
    orbit.distance = distance;
    StartCameraTween(nullptr, orbit, frames, false);
}

void MoveCameraToSlot(int slot, int direction, int elevation, float extraDistance, int frames) {
    slot = std::clamp(slot, 0, kBattleSlots - 1);
    const BattleSlot& s = State().slots[static_cast<std::size_t>(slot)];
    // The camera looks at the middle of the fighter's height, never lower than 180 above the floor.
    const std::int32_t half = BattleCameraLocal::SlotHeightSize(slot) / 2;
    // baseHeight is 20.12 fixed point, hence the factor 4096. With baseHeight 0, a height of 500
    // gives y = -250, while a height of 200 gives -100 and is raised to -180.
    float y = static_cast<float>(s.baseHeight - half * 4096) / 4096.0f;
    y = std::min(y, -180.0f);
    const float offset[4] = {BattleCameraLocal::SlotSideX(slot), y, 0.0f, 1.0f};
    // The two sides get mirrored azimuths, and both formulas keep 0..11 within 0..11. Direction 5
    // becomes 2 (60 degrees) for an even slot and 10 (300 degrees) for an odd one.
    int mirrored;
    if (slot & 1)
        mirrored = 15 - direction < 12 ? 15 - direction : 3 - direction;
    else
        mirrored = direction - 3 < 0 ? direction - 3 + 12 : direction - 3;
    float size[2] = {0.0f, 0.0f};
    GetSlotModelSize(slot, size);
    // Bigger models push the camera back: sizes of 1.0 and 2.0 average 1.5 and add 450 to
    // extraDistance.
    const float distance = extraDistance + (size[0] + size[1]) * 0.5f * 300.0f;
    MoveCamera(SlotModelPosition(slot), offset, mirrored, elevation, distance, frames);
}

void SetCameraFollow(const float* lookPoint, const float* lookOffset, const float* eyePoint,
                     const float* eyeOffset) {
    BattleCamera& state = GetBattleCamera();
    state.mode = kCameraFollowTwo;
    BattleCameraLocal::SetRoll(0.0f);
    state.followA = lookPoint;
    state.offsetA = BattleCameraLocal::Read3(lookOffset);
    state.followB = eyePoint;
    state.offsetB = BattleCameraLocal::Read3(eyeOffset);
    // Target and eye are also written here, so the view is right before the first update refreshes
    // them.
    BattleCameraLocal::SetTarget(BattleCameraLocal::Add(BattleCameraLocal::Read3(lookPoint), state.offsetA));
    BattleCameraLocal::SetEye(BattleCameraLocal::Add(BattleCameraLocal::Read3(eyePoint), state.offsetB));
}

void SetCameraFollowSlot(const float* lookPoint, const float* lookOffset, int slot) {
    slot = std::clamp(slot, 0, kBattleSlots - 1);
    // The negative height lifts the eye by the model's full height. The array is a local, which
    // works because SetCameraFollow copies its offsets.
    const float eyeOffset[4] = {BattleCameraLocal::SlotSideX(slot), -static_cast<float>(BattleCameraLocal::SlotHeightSize(slot)), 0.0f, 1.0f};
    SetCameraFollow(lookPoint, lookOffset, SlotModelPosition(slot), eyeOffset);
}

void SetCameraBetweenSlots(int direction, int elevation, float distance, int slotA, int slotB) {
    BattleCamera& state = GetBattleCamera();
    const float* a = SlotModelPosition(slotA);
    const float* b = SlotModelPosition(slotB);
    const std::array<float, 3> pA = BattleCameraLocal::Read3(a), pB = BattleCameraLocal::Read3(b);
    // pA plus half of pB (not the midpoint): the framing the battle's camera codes were made for.
    const std::array<float, 3> c{pA[0] + 0.5f * pB[0], pA[1] + 0.5f * pB[1], pA[2] + 0.5f * pB[2]};
    const float az = DirectionAzimuth(direction), el = static_cast<float>(elevation);
    // The eye is computed once; later passes move only the target as the two models move. Both are
    // raised further as the distance grows: at 1000 the eye rises by 220 and the target by 200.
    const std::array<float, 3> eye{c[0] + BattleCameraLocal::Sin(az) * BattleCameraLocal::Cos(el) * distance,
                                   c[1] + BattleCameraLocal::Sin(el) * distance - (distance / 50.0f + 200.0f),
                                   c[2] - BattleCameraLocal::Cos(az) * BattleCameraLocal::Cos(el) * distance};
    state.mode = kCameraBetween;
    BattleCameraLocal::SetRoll(0.0f);
    BattleCameraLocal::SetEye(eye);
    state.followA = a;
    state.followB = b;
    state.offsetA = {0.0f, -180.0f - distance / 50.0f, 0.0f};
    BattleCameraLocal::SetTarget(BattleCameraLocal::Add(BattleCameraLocal::Midpoint(pA, pB), state.offsetA));
}

void StartCameraTween(const CameraOrbit* from, const CameraOrbit& to, int frames, bool relative) {
    BattleCamera& state = GetBattleCamera();
    frames = std::max(frames, 0);
    state.mode = kCameraTween;
    // The steps are cleared first so that a tween of 0 frames reaches the next update with nothing
    // left to move.
    state.step = CameraOrbit{};
    // A relative target is measured from the orbit held on entry, so it has to be worked out
    // before from replaces that orbit.
    if (relative) {
        for (std::size_t i = 0; i < 3; ++i) {
            state.target.rotation[i] = WrapRelativeAngle(state.current.rotation[i] + to.rotation[i]);
            state.target.lookAt[i] = state.current.lookAt[i] + to.lookAt[i];
        }
        state.target.rotation[3] = state.target.lookAt[3] = 1.0f;
        state.target.distance = state.current.distance + to.distance;
    } else {
        state.target = to;
    }
    if (from) state.current = *from;
    if (frames == 0) {
        // Only the record jumps here. The camera itself moves in the next UpdateBattleCamera,
        // which also returns the mode to still, so a caller polling the mode sees the tween until
        // then.
        state.current = state.target;
        return;
    }
    // Both ends are adjusted before the differences are taken, so the steps lead to the adjusted
    // target. An x going from 0 to -100 in 20 frames steps by -5.
    FloorLookAt(state.current.lookAt);
    FloorLookAt(state.target.lookAt);
    for (std::size_t i = 0; i < 3; ++i) {
        state.step.lookAt[i] = (state.target.lookAt[i] - state.current.lookAt[i]) / static_cast<float>(frames);
        state.step.rotation[i] = CalcAngleStep(state.target.rotation[i], state.current.rotation[i], frames);
    }
    state.step.lookAt[3] = state.step.rotation[3] = 1.0f;
    state.step.distance = (state.target.distance - state.current.distance) / static_cast<float>(frames);
}

void CopyCameraOrbit(CameraOrbit& destination, const CameraOrbit& source) {
    destination = source;
}

void ResetBattleCamera(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    BattleCamera& state = GetBattleCamera();
    BattleCameraLocal::ResetState(state);
    std::shared_ptr<QX3D::Camera> camera;
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    if (main) camera = Draw::SceneDrawLayer::CameraOf(main->GetCamera());
    // Without a 3D camera in Main (the draw layer that draws nothing) the battle still moves a
    // camera of its own, which nothing draws with.
    if (!camera) camera = QX3D::Camera::Create();
    state.camera = std::move(camera);
    // These writes go through state.camera, so they must follow the assignment above.
    BattleCameraLocal::SetEye({0.0f, 0.0f, 0.0f});
    BattleCameraLocal::SetTarget({0.0f, 0.0f, 0.0f});
    BattleCameraLocal::SetRoll(0.0f);
}

void ReleaseBattleCamera() {
    // UpdateBattleCamera may still run after this: the mode is still, and no camera is left to
    // write to.
    BattleCamera& state = GetBattleCamera();
    BattleCameraLocal::ResetState(state);
    state.camera.reset();
    TaWorks().clear();
}

void UpdateBattleCamera() {
    BattleCamera& state = GetBattleCamera();
    switch (state.mode) {
    case kCameraTween: {
        for (std::size_t i = 0; i < 3; ++i)
            AdvanceTweenValue(state.current.lookAt[i], state.step.lookAt[i], state.target.lookAt[i]);
        for (std::size_t i = 0; i < 3; ++i)
            AdvanceTweenValue(state.current.rotation[i], state.step.rotation[i], state.target.rotation[i]);
        AdvanceTweenDistance(state.current.distance, state.step.distance, state.target.distance);
        if (QX3D::Camera* c = state.camera.get())
            c->LookFromAngles(WrapAppliedAngle(state.current.rotation[0]), WrapAppliedAngle(state.current.rotation[1]),
                              WrapAppliedAngle(state.current.rotation[2]), state.current.lookAt,
                              state.current.distance);
        // A nonzero step in any of the seven values keeps the tween alive. Distance counts as
        // well, or a pure zoom would stop after one pass.
        bool moving = state.step.distance != 0.0f;
        for (std::size_t i = 0; i < 3; ++i)
            moving = moving || state.step.lookAt[i] != 0.0f || state.step.rotation[i] != 0.0f;
        if (!moving) state.mode = kCameraStill;
        break;
    }
    case kCameraFollowOne:
        // Only the target is refreshed; the eye stays where the placement put it.
        BattleCameraLocal::SetTarget(BattleCameraLocal::Add(BattleCameraLocal::Read3(state.followA), state.offsetA));
        break;
    case kCameraBetween:
        BattleCameraLocal::SetTarget(BattleCameraLocal::Add(BattleCameraLocal::Midpoint(BattleCameraLocal::Read3(state.followA), BattleCameraLocal::Read3(state.followB)), state.offsetA));
        break;
    case kCameraFollowTwo:
        BattleCameraLocal::SetTarget(BattleCameraLocal::Add(BattleCameraLocal::Read3(state.followA), state.offsetA));
        BattleCameraLocal::SetEye(BattleCameraLocal::Add(BattleCameraLocal::Read3(state.followB), state.offsetB));
        break;
    default:
        break;
    }
    // The shake lies outside the switch and so works in every mode, still included. The offset is
    // written before it is stepped, so the value an effect stored is shown unchanged for one pass.
    if (state.shakeActive) {
        BattleCameraLocal::SetEyeOffset(state.shake);
        if (StepShake(state.shake, SpeedDivide(1.0f))) state.shakeActive = false;
    }
}

} // namespace Battle

/*
 * Keeps the place, velocity and scale of a flying orb and copies them to its model, core sprite,
 * light and circling sprites. Read fills the file images on the loader thread; Begin then installs
 * them and creates the orb, and Prelude moves everything once per update. Between those updates
 * the spell steers with ScaleOrb, FlyToward, Arrived and Stop. The shared matrices are written in
 * place rather than replaced, so whatever was attached to them follows. EndScene hides or removes
 * the parts, and TakeDown repeats it and then removes the orb itself.
 */
#include "battle/effects/EnergyOrb.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ImageObjects.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/Behaviour.h"
#include "graphics/3d/Coordinate.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/CMatrix.h"

#include <cmath>
#include <numbers>

namespace Battle {
namespace EnergyOrbLocal {

// The orb is the second model of the spell (entry 15); its sprites are sprite entry 3.
constexpr int kOrbEntry = 15;
constexpr int kSpriteEntry = 3;
constexpr int kLoopFlags = 0x110;
constexpr float kSpin = 4.921875f;
// Degrees added to a ring's spin per update before the speed division; undivided, a sprite goes
// round in about 24 updates.
constexpr float kTurn = 14.94140625f;
constexpr float kSpeed = 45.0f;
// A full bob is 4096, so it takes about 36 updates.
constexpr int kPhaseStep = 113;
constexpr float kHeight = -100.0f;
constexpr int kTintLayer = 0x70000;
constexpr std::array<int, 3> kReddish{255, 200, 200};
constexpr std::array<int, 3> kBluish{200, 200, 255};

// The translation sits in the fourth row, the same place TurnOrbits writes for the rings.
Kernel::CMatrix Translated(const EnergyOrb::Point& p) {
    Kernel::CMatrix m = Kernel::CMatrix::Identity();
    m.m[3][0] = p[0];
    m.m[3][1] = p[1];
    m.m[3][2] = p[2];
    return m;
}

// Keeps the sign of its input: 725 gives 5 and -10 stays -10. Only the value passed on is wrapped;
// the stored spin goes on growing.
float Wrap(float degrees) { return std::fmod(degrees, 360.0f); }

} // namespace EnergyOrbLocal

// The matrices are allocated once here, because later code writes through these pointers without
// testing them.
EnergyOrb::EnergyOrb() : m_anchor(std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity())) {
    for (Orbit& orbit : orbits)
        orbit.frame = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
}

void EnergyOrb::Begin(const BehaviourPtr& behaviour, std::vector<std::shared_ptr<QX3D::ModelData>>& models,
                      std::vector<std::shared_ptr<QX2D::SpriteAnime>>& sprites, float x, float z, float coreScale) {
    // Must come first: the orb and its core are looked up among the entries that this call
    // registers.
    Install(behaviour, models, sprites);
    Flash(behaviour, {0, 0, 0}, {-153, -153, -153});
    CreateOrb(behaviour, {x, EnergyOrbLocal::kHeight, z, 1.0f}, coreScale);
}

// Colours are signed: 255 on each channel is white, and the negative values used as the goal
// darken the scene.
void EnergyOrb::Flash(const BehaviourPtr& behaviour, const std::array<int, 3>& from, const std::array<int, 3>& to) {
    SetScreenFlash(behaviour, from, to, EnergyOrbLocal::kTintLayer, PerFrame(60));
}

void EnergyOrb::LookAt(int direction) const {
    const float offset[3] = {0.0f, 0.0f, 0.0f};
    // Passes the address of m_place, not a snapshot, which is how the camera follows the flight.
    // TakeDown names the same address to end it.
    SetCamera(Position(), offset, direction, 350, 2000.0f);
}

// Nothing is built here, only read. Install takes the images without a lock, so this must have
// finished before it runs.
void EnergyOrb::Read(const Files& files) {
    m_files = files;
    m_read[0] = FileImage::Read(ModelFile(files.models[0]));
    m_read[1] = FileImage::Read(ModelFile(files.models[1]));
    m_read[2] = FileImage::Read(files.sprites);
}

void EnergyOrb::Install(const BehaviourPtr& behaviour, std::vector<std::shared_ptr<QX3D::ModelData>>& models,
                        std::vector<std::shared_ptr<QX2D::SpriteAnime>>& sprites) {
    // A file that was missing or damaged (its read or build names it) leaves its entry empty.
    models.clear();
    sprites.clear();
    // The order gives the entries their numbers, and the orb is the second model. A failed build
    // still pushes its null, so the other model keeps its place.
    models.push_back(BuildModelData(m_files.models[0], m_read[0]));
    models.push_back(BuildModelData(m_files.models[1], m_read[1]));
    sprites.push_back(BuildSpriteAnime(m_read[2]));
    // Drops the file images once they are built; another Install needs a new Read before it.
    m_read = {};
    RegisterEffectModels(behaviour, models, sprites);
}

const float* EnergyOrb::Position() const { return m_place.data(); }

float EnergyOrb::Scale() const { return m_scale; }

// Resets the motion as well as the pieces, since the same object may still hold the last scene's
// phase and velocity.
void EnergyOrb::CreateOrb(const BehaviourPtr& behaviour, const Point& p, float coreScale) {
    phase = 0;
    m_place = p;
    m_velocity = {0, 0, 0, 1};
    m_scale = 0.0f;
    *m_anchor = EnergyOrbLocal::Translated(p);
    orb.reset();
    // Only the orb model this spell loaded: without it the entry holds nothing to show.
    const auto& models = behaviour->GetModels();
    if (std::size_t(EnergyOrbLocal::kOrbEntry) < models.size() && models[std::size_t(EnergyOrbLocal::kOrbEntry)])
        orb = std::dynamic_pointer_cast<QXFramework::S3DObject>(
            behaviour->CreateModelObjectFree(EnergyOrbLocal::kOrbEntry, 0, p, {0, 0, 0, 1}));
    // Without a model the scene still runs, as flight and scale are kept in this class.
    if (orb) {
        orb->angularVelocity[2] = EnergyOrbLocal::kSpin;
        orb->GetModel()->coordinate[0].scale = {0.0f, 0.0f, 0.0f, 1.0f};
        orb->GetModel()->matrixDirty = 1;
    }
    // The anchor has to be at p already, because the core is attached to it.
    RenewCore(behaviour, 0, coreScale);
    // The top bit is set in unsigned arithmetic, and the int that results is negative.
    light = AddSfWork(m_anchor, {0, 0, 0}, EnergyOrbLocal::kReddish, int(std::uint32_t(PerFrame(120)) | 0x80000000u));
    SetSlotPointLight(true);
    // Remembers that the fighters' lighting was switched, so that TakeDown undoes it only then.
    m_lit = true;
}

void EnergyOrb::RenewCore(const BehaviourPtr& behaviour, int animation, float scale) {
    TakeDownSprite(behaviour, core);
    core = CreateSpriteObject(behaviour, EnergyOrbLocal::kSpriteEntry, animation, {0, 0, 0, 1},
                              EnergyOrbLocal::kLoopFlags, m_anchor, scale, false);
}

// Overwrites the sprite and ribbon handles without taking the old ones down, so RemoveOrbits must
// run before a second call.
void EnergyOrb::CreateOrbits(const BehaviourPtr& behaviour, bool reddish) {
    const std::array<int, 3>& colour = reddish ? EnergyOrbLocal::kReddish : EnergyOrbLocal::kBluish;
    for (std::size_t i = 0; i < orbits.size(); ++i) {
        Orbit& orbit = orbits[i];
        orbit.active = 1;
        // For i = 1 this is 163800 / 4096, or 39.99 degrees.
        orbit.tilt = float(int(i) * 455 * 360) / 4096.0f;
        // Starts the four a quarter turn apart; they all advance by the same amount and so keep
        // that distance.
        orbit.spin = float(i) * 90.0f;
        orbit.roll = 0.0f;
        *orbit.frame = Kernel::CMatrix::Identity();
        orbit.sprite = CreateSpriteObject(behaviour, EnergyOrbLocal::kSpriteEntry, reddish ? 2 : 1, {0, 0, 100, 1},
                                          EnergyOrbLocal::kLoopFlags, orbit.frame, 1.0f, false);
        // Without its sprite there is nothing for a ribbon to follow.
        orbit.trail = orbit.sprite ? CreateImageObjectAt(behaviour, orbit.sprite->world, {0, -8, 0}, {0, 8, 0},
                                                         {colour[0], colour[1], colour[2]}, SpeedScale(2))
                                   : -1;
    }
}

// Spin alone advances, while tilt and roll stay as CreateOrbits set them, so each sprite runs
// round a ring of fixed slant.
void EnergyOrb::TurnOrbits() {
    const float* at = Position();
    for (Orbit& orbit : orbits) {
        if (orbit.active == 0) continue;
        orbit.spin += SpeedDivide(EnergyOrbLocal::kTurn);
        Kernel::CMatrix& frame = *orbit.frame;
        frame = QX3D::Multiply(QX3D::Multiply(QX3D::RotationZ(EnergyOrbLocal::Wrap(orbit.roll)),
                                              QX3D::RotationY(EnergyOrbLocal::Wrap(orbit.spin))),
                               QX3D::RotationX(EnergyOrbLocal::Wrap(orbit.tilt)));
        // Prelude turns the rings before it moves the orb, so this is the place from the previous
        // update.
        frame.m[3][0] = at[0];
        frame.m[3][1] = at[1];
        frame.m[3][2] = at[2];
    }
}

void EnergyOrb::Prelude() {
    TurnOrbits();
    // The orb moves by its own record, so that its flight does not depend on how it is drawn.
    for (std::size_t i = 0; i < 3; ++i)
        m_place[i] += m_velocity[i];
    // Adds the full step at any battle speed, unlike the spin, which is divided.
    phase += EnergyOrbLocal::kPhaseStep;
    const double angle = double(phase) * 2.0 * std::numbers::pi / 4096.0;
    const float wave = float(std::trunc(std::sin(angle) * 4096.0));
    // Replaces whatever the velocity added to y. The first update has phase 113 and wave 706,
    // which gives y -98.28; over a full bob y runs from -110 to -90.
    m_place[1] = 10.0f * wave / 4096.0f + EnergyOrbLocal::kHeight;
    if (orb && orb->GetModel()) {
        orb->GetModel()->coordinate[0].position = m_place;
        orb->GetModel()->matrixDirty = 1;
    }
    *m_anchor = EnergyOrbLocal::Translated(m_place);
}

// Distance grows with size: at scale 4 a sprite sits at (200, 200, 200) in its ring's frame, and
// at 0 all of them meet in the centre.
void EnergyOrb::PlaceOrbits(float s) {
    for (Orbit& orbit : orbits)
        if (orbit.sprite) {
            orbit.sprite->sizeFactor = s;
            orbit.sprite->position = {50.0f * s, 50.0f * s, 50.0f * s, 1.0f};
        }
    if (core) core->sizeFactor = s;
}

bool EnergyOrb::ScaleOrb(float step, float goal) {
    float z = m_scale + SpeedDivide(step);
    // The sign of the step decides which side of the goal counts as past it. A step of 0 does not
    // report the goal as reached.
    const bool reached = (step < 0.0f && goal >= z) || (step > 0.0f && z >= goal);
    // Clamps the overshoot: 3.975 plus 0.075 would be 4.05 and becomes 4.
    if (reached) z = goal;
    m_scale = z;
    PlaceOrbits(z);
    if (orb && orb->GetModel()) {
        orb->GetModel()->coordinate[0].scale = {z, z, z, 1.0f};
        orb->GetModel()->matrixDirty = 1;
    }
    return reached;
}

void EnergyOrb::FlyToward(float x) {
    // Only the sign of the distance matters. From x 200 toward -300 the difference is -500, so the
    // speed is -45 before division; a difference of 0 goes the positive way. The speed is divided
    // once here and then kept for the whole flight.
    const float speed = SpeedDivide(x - Position()[0] >= 0.0f ? EnergyOrbLocal::kSpeed : -EnergyOrbLocal::kSpeed);
    m_velocity = {speed, 0.0f, 0.0f, 1.0f};
}

bool EnergyOrb::Arrived(const float* point) {
    Point copy = m_place;
    return ClampMoveToLimit(copy, m_velocity, {point[0], point[1], point[2], 1.0f}, false) == 7;
}

// Ends the flight only; the bobbing goes on, as Prelude sets y from the phase.
void EnergyOrb::Stop() { m_velocity = {0, 0, 0, 1}; }

void EnergyOrb::RemoveOrbits(const BehaviourPtr& behaviour) {
    for (Orbit& orbit : orbits) {
        TakeDownSprite(behaviour, orbit.sprite);
        orbit.active = 0;
        // Only a ribbon this orb holds: another may own the entry now.
        if (orbit.trail >= 0) RemoveImageObject(behaviour, orbit.trail);
        // Forgetting the handle lets this run again from TakeDown without removing a ribbon that
        // has since gone to someone else.
        orbit.trail = -1;
    }
}

// May run twice, at the end of the scene and again from TakeDown, so it tests the orb and the
// light and clears the light once it is removed.
void EnergyOrb::EndScene(const BehaviourPtr& behaviour) {
    if (orb) orb->SetAttr(0);
    TakeDownSprite(behaviour, core);
    if (light) RemoveSfWork(light);
    light = nullptr;
    RemoveOrbits(behaviour);
}

void EnergyOrb::RestoreSlotLighting() { SetSlotPointLight(false); }

void EnergyOrb::TakeDown(const BehaviourPtr& behaviour) {
    // The camera may still look at the orb: it stays where it is instead.
    StopCameraFollowing({m_place.data()});
    // Repeated here because a scene may be taken down before it has reached its own end.
    EndScene(behaviour);
    RemoveSceneObject(behaviour, orb);
    orb.reset();
    if (m_lit) RestoreSlotLighting();
    m_lit = false;
}

} // namespace Battle

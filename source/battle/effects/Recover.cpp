/*
 * Plays a defence scene in which an orb rises around the defender, closes in and breaks into
 * sparks. LoadResource fills the file images, Init turns them into registered models and sprites
 * and sets up the orb, and Update then steps the scene until it sets control->state to -1; Script
 * ends it. They all work on the one instance behind GetInstance, so the orb, its light and the
 * sparks live there between calls. The orb's path is computed in instance fields and copied to the
 * model near the end of Update, so the steps keep their timing without a model.
 */
#include "battle/effects/Recover.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/FileBuilds.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics/3d/Coordinate.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "kernel/graphics/CMatrix.h"

#include <algorithm>

namespace Battle {

namespace RecoverLocal {

constexpr std::int32_t kOrbModel = 266;
constexpr const char* kSparkFile = "/Battle/Magic/DM00_00.spranm";
// The behaviour's model and sprite entries of the effect's first model and sprite file.
constexpr int kOrbEntry = 14;
constexpr int kSparkEntry = 3;
constexpr int kSparkFlags = 0x110;
constexpr float kSparkScale = 0.5f;
constexpr std::int32_t kSceneLayerPriority = 0x40000;
constexpr int kTintLayer = 0x70000;
constexpr int kSceneFrames = 60;
constexpr std::uint32_t kEffectLit = QXFramework::S3DObject::kBattleLights;
constexpr std::array<std::uint32_t, 4> kTrailAlpha{0x40, 0x30, 0x20, 0x10};

// Maps rows 4 to 9 onto table indices 0 to 5, so row 9 gives 5. A row outside that range, such as
// 3 or 10, gives 0, which keeps the array reads in ColourIndexOf and BurstSizeOf in bounds.
int RowIndex(int row) {
    return row >= Recover::kFirstRow && row < Recover::kFirstRow + Recover::kRows ? row - 4 : 0;
}

// Changes only the battle-light bit and keeps the model's other attributes. CreateOrb turns it on
// and Script turns it off; a slot without a model is skipped.
void SetDefenderLit(int slot, bool lit) {
    const auto model = SlotModelObject(slot);
    if (!model) return;
    model->SetAttr(lit ? (model->GetAttr() | kEffectLit) : (model->GetAttr() & ~kEffectLit));
}

std::shared_ptr<QXFramework::SPR3DObject> MakeSpark(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
                                                    const Recover::Point& position, int colour) {
    return CreateSpriteObject(behaviour, kSparkEntry, colour, position, kSparkFlags, nullptr, kSparkScale,
                              false);
}

// With no behaviour or no Main the answer is false, so UpdateParticles then drops the spark
// instead of waiting for it.
bool InScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour,
             const std::shared_ptr<QXFramework::SPR3DObject>& sprite) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    return main && main->FindRegistered3D(sprite) != nullptr;
}

// Takes the sprites out of the scene before the handles are dropped, and frees the record for
// SpawnParticle. It touches only its own record, so UpdateParticles can call it from inside its
// loop.
void RemoveParticle(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Recover::Particle& particle) {
    particle.active = false;
    RemoveSceneObject(behaviour, particle.head);
    particle.head.reset();
    for (auto& trail : particle.trail) {
        RemoveSceneObject(behaviour, trail);
        trail.reset();
    }
}

} // namespace RecoverLocal

Recover::Recover() = default;

int Recover::ColourIndexOf(int row) const {
    return colourIndex[std::size_t(RecoverLocal::RowIndex(row))];
}
int Recover::BurstSizeOf(int row) const {
    return burstSize[std::size_t(RecoverLocal::RowIndex(row))];
}

int Recover::ActiveParticles() const {
    return int(std::count_if(particles.begin(), particles.end(), [](const Particle& p) { return p.active; }));
}

void Recover::LoadResource() {
    Recover& recover = GetInstance();
    recover.models.clear();
    recover.sprites.clear();
    recover.orbFile = FileImage::Read(ModelFile(RecoverLocal::kOrbModel));
    recover.sparkFile = FileImage::Read(RecoverLocal::kSparkFile);
}

void Recover::Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Recover& recover = GetInstance();
    // The files read on the loader thread become graphics objects here, on the game thread; a file
    // that was missing or damaged (reported by its read or build) is left out of the scene.
    recover.models.clear();
    recover.sprites.clear();
    // A failed build adds nothing, so an empty list is the sign that CreateOrb and SpawnParticle
    // test before they use an entry number.
    if (auto orb = BuildModelData(RecoverLocal::kOrbModel, recover.orbFile)) recover.models.push_back(std::move(orb));
    if (auto sparks = BuildSpriteAnime(recover.sparkFile)) recover.sprites.push_back(std::move(sparks));
    // The bytes are dropped once built, and Init empties the lists at its start, so each Init
    // needs its own LoadResource before it.
    recover.orbFile = {};
    recover.sparkFile = {};
    // Registration has to come before CreateOrb and the first spark, which ask for their model and
    // sprites by entry number.
    RegisterEffectModels(behaviour, recover.models, recover.sprites);

    const int slot = control->side;
    const int colour = recover.ColourIndexOf(control->index);
    const auto& rgb = recover.colourTable[std::size_t(colour)];
    recover.emitCountdown = 0;
    for (Particle& particle : recover.particles)
        particle = Particle{};
    // The tint is the colour's distance from full white: colour 0, {128, 128, 255}, gives {-127,
    // -127, 0}, which lowers red and green and leaves blue alone.
    ScreenFlash(behaviour, {rgb[0] - 255, rgb[1] - 255, rgb[2] - 255}, RecoverLocal::kTintLayer, PerFrame(RecoverLocal::kSceneFrames));
    SetLighting(100, 50, PerFrame(RecoverLocal::kSceneFrames));
    CreateOrb(behaviour, slot, colour);
    MoveCameraToSlot(slot, 11, 350, 2000.0f, 0);
    MoveCameraToSlot(slot, 2, 360, 1000.0f, PerFrame(180));
    QXFramework::PlaySE(165);
}

// Sets up the frame and the path values first and the model second, because Update needs the
// former even when no model can be made.
void Recover::CreateOrb(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int colour) {
    Recover& recover = GetInstance();
    const float* at = SlotModelPosition(slot);
    recover.orbFrame = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    recover.orbFrame->m[3][0] = at[0];
    recover.orbFrame->m[3][1] = at[1];
    recover.orbFrame->m[3][2] = at[2];
    recover.orbAngles = {0, 0, 0};
    // The 100 is the radius of the circle around the frame's axis; state 1 of Update later shrinks
    // it to 0.
    recover.orbLocal = {0, 0, 100, 1};
    recover.orbScale = 1.0f;
    // Only the orb this effect loaded: without it entry 14 may still hold another scene's model.
    const int id = FirstFreeObjectId(behaviour);
    if (!recover.models.empty())
        recover.orb =
            CreateModelObject(behaviour, RecoverLocal::kOrbEntry, recover.orbLocal, {0, 0, 0, 1}, recover.orbFrame);
    if (recover.orb) {
        // The model's objects are its colour variants.
        recover.orb->objectFilter = colour;
        // This turns the orb about itself; the circling comes from the frame that Update rotates.
        recover.orb->angularVelocity[1] = SpeedDivide(15.0f);
        if (QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr)
            main->AddObject3D(recover.orb, id, RecoverLocal::kSceneLayerPriority);
        const auto& rgb = recover.colourTable[std::size_t(colour)];
        recover.orbLight =
            AddSfWork(recover.orb->GetWorldMatrix(), {rgb[0], rgb[1], rgb[2]}, {rgb[0], rgb[1], rgb[2]}, 0);
    }
    RecoverLocal::SetDefenderLit(slot, true);
}

// Carries orbLocal through the frame as a row vector, with the translation in row 3. With no
// rotation and the defender at (10, 0, 20), the local point (0, 0, 100) becomes (10, 0, 120).
// orbFrame must exist, which Update checks before it gets here.
Recover::Point Recover::OrbWorldPosition() const {
    const Kernel::CMatrix& m = *orbFrame;
    Point world{0, 0, 0, 1};
    for (int c = 0; c < 3; ++c)
        world[std::size_t(c)] =
            orbLocal[0] * m.m[0][c] + orbLocal[1] * m.m[1][c] + orbLocal[2] * m.m[2][c] + m.m[3][c];
    return world;
}

void Recover::PlaceOrb() {
    if (!orb) return;
    QX3D::Coordinate& root = orb->GetModel()->coordinate[0];
    root.position = orbLocal;
    root.scale = {orbScale, orbScale, orbScale, 1.0f};
    orb->GetModel()->matrixDirty = 1;
}

void Recover::Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    Recover& recover = GetInstance();
    // No frame means CreateOrb has not run on this instance, so there is nothing to step and
    // control->state stays as it is.
    if (!recover.orbFrame) return;
    const int slot = control->side;
    const int colour = recover.ColourIndexOf(control->index);

    // The frame turns about the vertical axis: the orb circles the defender.
    recover.orbAngles[1] += float(SpeedDivideInt(15));
    const Kernel::CMatrix& frame = *recover.orbFrame;
    // Read before the assignment below: frame refers to the same matrix, and the product of
    // rotations that overwrites it carries no translation. Without these copies the orb would
    // circle the world's origin instead of the defender.
    const float tx = frame.m[3][0], ty = frame.m[3][1], tz = frame.m[3][2];
    *recover.orbFrame = QX3D::Multiply(
        QX3D::Multiply(QX3D::RotationZ(recover.orbAngles[2]), QX3D::RotationY(recover.orbAngles[1])),
        QX3D::RotationX(recover.orbAngles[0]));
    recover.orbFrame->m[3][0] = tx;
    recover.orbFrame->m[3][1] = ty;
    recover.orbFrame->m[3][2] = tz;

    const int height = GetSlotModelHeight(slot);
    switch (control->state) {
    case 0: {
        if (recover.orbScale < 5.0f) recover.orbScale += SpeedDivide(0.1f);
        const int quotient = std::max(1, PerFrameReal(90));
        // Up is negative y. The division is between integers and drops the remainder: with height
        // 400 and a quotient of 90 the orb rises 4 units a step and passes the limit of -500 on
        // step 126, since -500 itself does not satisfy the test.
        recover.orbLocal[1] -= float(height / quotient);
        if (recover.orbLocal[1] < float(-(height + 100))) {
            control->state = 1;
            PlaySlotAnimeStep(behaviour, slot, 6);
        }
        // The test sees the value before the decrement. A reload of 1 therefore gives a spark on
        // every second step: 0 emits and reloads 1, then 1 passes without one.
        if (recover.emitCountdown-- == 0) {
            recover.emitCountdown = SpeedScale(1);
            SpawnParticle(behaviour, recover.OrbWorldPosition(), {0, 0, 0, 1}, colour);
        }
        break;
    }
    case 1:
        // The radius shrinks by a fixed 5 a step, so from 100 it reaches 0 on step 20; no new
        // sparks are shed meanwhile.
        recover.orbLocal[2] -= 5.0f;
        if (recover.orbLocal[2] <= 0.0f) {
            control->state = 2;
            WriteHitCode(4);
            if (recover.orb) recover.orb->SetAttr(0);
            // The pointer is cleared right after the removal so that TakeDown does not remove the
            // same light a second time.
            if (recover.orbLight) RemoveSfWork(recover.orbLight);
            recover.orbLight = nullptr;
            const float* at = SlotModelPosition(slot);
            // The burst point is worked out from the slot and not from the orb, so it does not
            // depend on how far the last rising step went past the limit.
            const Point burst{at[0], at[1] - float(height + 100), at[2], 1.0f};
            SpawnBurst(behaviour, burst, recover.BurstSizeOf(control->index), colour);
            const auto& rgb = recover.colourTable[std::size_t(colour)];
            ScreenFade(behaviour, rgb[0], rgb[1], rgb[2], PerFrame(RecoverLocal::kSceneFrames));
            QXFramework::PlaySE(14);
            QXFramework::PlaySE(2);
        }
        break;
    case 2:
        // Waits for the sparks of both the rise and the burst. The count is taken before
        // UpdateParticles runs, so the scene ends one step after the last spark goes, or on the
        // first step of this state when no sprites were loaded.
        if (recover.ActiveParticles() == 0) control->state = -1;
        break;
    default:
        break;
    }
    recover.PlaceOrb();
    UpdateParticles(behaviour);
}

void Recover::SpawnParticle(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const Point& position,
                            const Point& velocity, int colour) {
    Recover& recover = GetInstance();
    // Only the sparks this effect loaded (entry 3 may still hold another scene's sprites).
    if (recover.sprites.empty()) return;
    const auto free = std::find_if(recover.particles.begin(), recover.particles.end(),
                                   [](const Particle& p) { return !p.active; });
    if (free == recover.particles.end()) return;
    // The head is made before the record is claimed, so a failure leaves the record free. A trail
    // sprite may come back null; UpdateParticles tests each one.
    auto head = RecoverLocal::MakeSpark(behaviour, position, colour);
    if (!head) return;
    free->active = true;
    free->head = head;
    head->velocity = {velocity[0], velocity[1], velocity[2], 1.0f};
    for (auto& trail : free->trail)
        trail = RecoverLocal::MakeSpark(behaviour, position, colour);
}

void Recover::SpawnBurst(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const Point& position,
                         int count, int colour) {
    for (int i = 0; i < count; ++i) {
        // The draws are taken in the order x, z, y and happen even when SpawnParticle then drops
        // the spark, so a burst of 10 always uses 30 numbers.
        const std::uint32_t x = CRandom::Rand();
        const std::uint32_t z = CRandom::Rand();
        const std::uint32_t y = CRandom::Rand();
        // The masks give 15 to -16 sideways and 7 to -8 vertically: x & 31 of 0 gives 15, and 31
        // gives -16.
        SpawnParticle(behaviour, position,
                      {float(15 - int(x & 31)), float(7 - int(y & 15)), float(15 - int(z & 31)), 1.0f},
                      colour);
    }
}

void Recover::UpdateParticles(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    Recover& recover = GetInstance();
    for (Particle& particle : recover.particles) {
        if (!particle.active) continue;
        auto& head = particle.head;
        auto& trail = particle.trail;
        for (std::size_t i = 1; i < trail.size(); ++i)
            if (trail[i] && trail[i - 1]) trail[i]->position = trail[i - 1]->position;
        for (std::size_t i = 0; i < trail.size(); ++i) {
            if (!trail[i]) continue;
            // Alpha goes in the top byte over white, 0x40FFFFFF for the first trail sprite. The
            // sizes below come to 0.8, 0.6, 0.4 and 0.2 of the head's.
            trail[i]->SetColor((RecoverLocal::kTrailAlpha[i] << 24) | 0xFFFFFFu);
            trail[i]->sizeFactor = head->sizeFactor * (1.0f - float(i + 1) / 5.0f);
        }
        if (trail[0]) trail[0]->position = head->position;
        // The head's position is not written here, only its speed: the fall gains until it reaches
        // 15, and the sideways parts lose a tenth each step, so 10 becomes 9 and then 8.1.
        auto& v = head->velocity;
        if (v[1] < 15.0f) v[1] += SpeedDivide(0.5f);
        if (v[0] != 0.0f) v[0] = v[0] * 9.0f / 10.0f;
        if (v[2] != 0.0f) v[2] = v[2] * 9.0f / 10.0f;
        // A spark on the floor goes; so does one the scene no longer draws (it would never land).
        if (head->position[1] >= 0.0f || !RecoverLocal::InScene(behaviour, head)) RecoverLocal::RemoveParticle(behaviour, particle);
    }
}

// The light goes first because it was set up from the orb's world matrix. Records that are not
// active hold no sprites and are skipped.
void Recover::TakeDown(const std::shared_ptr<QXFramework::Behaviour>& behaviour) {
    if (orbLight) RemoveSfWork(orbLight);
    orbLight = nullptr;
    RemoveSceneObject(behaviour, orb);
    orb.reset();
    for (Particle& particle : particles)
        if (particle.active) RecoverLocal::RemoveParticle(behaviour, particle);
}

void Recover::Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control) {
    RecoverLocal::SetDefenderLit(control->side, false);
    // A scene ended early (the action's finish) leaves no orb, light or spark behind.
    GetInstance().TakeDown(behaviour);
    // Release comes last, since TakeDown needs the handles kept in the instance.
    Release();
}

} // namespace Battle

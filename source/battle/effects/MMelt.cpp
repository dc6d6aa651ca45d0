/*
 * Plays a battle scene as a state machine: Update reads control->state, which runs from 0 to 6 and
 * ends at -1, and a state moves on when the camera rests, the asteroid reaches a depth, the impact
 * model hides, the flash runs out or the fires are gone. Init must come first, since it registers
 * the models, remembers the target side and makes the asteroid that later states move. The small
 * meteors run beside the states through UpdateMeteors. The scene's objects live in one shared
 * instance, and Script takes out what is left of them, at the end or midway.
 */
#include "battle/effects/MMelt.h"

#include "battle/effects/EffectFiles.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/SlotModels.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "random/CRandom.h"

#include <cmath>

namespace Battle {

namespace MMeltLocal {

using Object3D = std::shared_ptr<QXFramework::S3DObject>;

// LoadResource and Init both work from this table, one to read the files and the other to build
// them, so the images in m_files and the table must stay in step.
constexpr EffectFile kFiles[] = {
    {EffectFile::kModel, 278, nullptr},
    {EffectFile::kModel, 279, nullptr},
    {EffectFile::kAnime, 46, nullptr},
    {EffectFile::kAnime, 47, nullptr},
    {EffectFile::kModel, 280, nullptr},
    {EffectFile::kModel, 281, nullptr},
    {EffectFile::kSprite, 0, "/Battle/Magic/MM00_00.spranm"},
};
// Model list entries and battle animations once registered.
constexpr int kSurfaceEntry = 14, kAsteroidEntry = 15, kBurstType = 16, kMeteorType = 17, kBackdropEntry = 18,
              kCraterEntry = 19;
constexpr int kBurstAnime = 47, kMeteorAnime = 48;
constexpr int kFireEntry = 3;

constexpr int kSeRumble = 132, kSeDrift = 134, kSeMeteor = 23, kSeMeteorBurst = 51, kSeImpact = 21, kSeAfter = 135;
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Degrees for the small meteors' directions, from -30 (written 330) to 40 in steps of ten.
// SpawnMeteor masks its draw with 7 and indexes straight in, so the table must keep eight entries.
constexpr std::array<float, 8> kAngles{330, 340, 350, 0, 10, 20, 30, 40};
// Offsets from the crater's centre. StartCrater reads row j for craterSprites[j], so each of the
// eight fires needs its row.
constexpr std::array<std::array<float, 3>, 8> kFires{{{-100, 0, -50},
                                                      {200, 0, 150},
                                                      {-30, 0, 250},
                                                      {165, 0, -250},
                                                      {-1, 0, -40},
                                                      {159, 0, 27},
                                                      {182, 0, -50},
                                                      {-120, 0, 83}}};
constexpr MMelt::Point kZero{0, 0, 0, 1};

QXFramework::Main* MainOf(const MMelt::BehaviourPtr& behaviour) { return behaviour ? behaviour->GetMain() : nullptr; }

// An object of the behaviour's model list entry drawing only the part, under the first free id.
Object3D PartObject(const MMelt::BehaviourPtr& behaviour, int entry, int part, const MMelt::Point& at,
                    const MMelt::Point& rotation) {
    // The result is null without a behaviour, and also when the created object is not an
    // S3DObject, because the cast then yields null.
    if (!behaviour) return nullptr;
    return std::dynamic_pointer_cast<QXFramework::S3DObject>(
        behaviour->CreateModelObject(FirstFreeObjectId(behaviour), entry, part, at, rotation));
}

// A missing object or model is skipped, so the result of PartObject can be passed in untested.
void Scale(const Object3D& object, float x, float y, float z) {
    if (object && object->GetModel()) object->GetModel()->SetScale(x, y, z);
}

// The pointer leads into the model, so it must not be kept beyond the object's life. It is null
// when there is no object or no model.
const float* PositionOf(const Object3D& object) {
    return object && object->GetModel() ? object->GetModel()->GetPosition().data() : nullptr;
}

// A missing object counts as hidden, so a wait on one that could not be made ends at once instead
// of holding up the scene.
bool Hidden(const Object3D& object) { return !object || object->GetAttr() == 0; }

bool CameraStill() { return GetBattleCamera().mode == kCameraStill; }

// The reference is cleared after the removal, so a second call on the same member finds null and
// does nothing. Script relies on this for meteors that are already gone.
void Remove(const MMelt::BehaviourPtr& behaviour, Object3D& object) {
    if (object) RemoveSceneObject(behaviour, object);
    object.reset();
}

} // namespace MMeltLocal

void MMelt::LoadResource() {
    MMelt& self = GetInstance();
    self.m_files = ReadEffectFiles(MMeltLocal::kFiles);
    self.m_read = true;
}

// The result is a copy, so it keeps the old position when the asteroid is moved afterwards. The
// origin is also returned for an object without a model.
MMelt::Point MMelt::AsteroidPosition() const {
    if (const float* p = MMeltLocal::PositionOf(asteroid)) return {p[0], p[1], p[2], 1.0f};
    return MMeltLocal::kZero;
}

void MMelt::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    MMelt& self = GetInstance();
    // A row started without its loader reads its files here.
    if (!self.m_read) self.m_files = ReadEffectFiles(MMeltLocal::kFiles);
    self.m_read = true;
    // The order matters from here on: files are built before they are registered, and registered
    // before PartObject asks for their entries by number.
    BuildEffectFiles(MMeltLocal::kFiles, self.m_files, self.models, self.sprites);
    const int t = control->otherSide;
    self.m_target = t;
    RegisterEffectModels(behaviour, self.models, self.sprites);
    SetStageDrawMode(behaviour, 0);
    // The target's models come back in state 5, or in Script when the scene ends before that.
    ShowSlotModels(t, false);
    BtMagic::ShowBarrier(behaviour, false, t);
    self.spawnCountdown = 0;
    self.backdrop = MMeltLocal::PartObject(behaviour, MMeltLocal::kBackdropEntry, 0, MMeltLocal::kZero, MMeltLocal::kZero);
    MMeltLocal::Scale(self.backdrop, 0.5f, 0.5f, 0.5f);
    self.asteroid = MMeltLocal::PartObject(behaviour, MMeltLocal::kAsteroidEntry, 0, MMeltLocal::kZero, MMeltLocal::kZero);
    SetBlendOverride(self.asteroid, -1);
    SetModelPrimitivesMode(self.asteroid, false);
    MMeltLocal::Scale(self.asteroid, 0.95f, 0.95f, 0.95f);
    SetLighting(50, 100, 0);
    const Point at = self.AsteroidPosition();
    MoveCamera(at.data(), MMeltLocal::kZero.data(), 2, 15, 650.0f, 0);
    // State 0 does not go on until this move has come to rest.
    MoveCamera(at.data(), MMeltLocal::kZero.data(), 1, 15, 3000.0f, PerFrame(60));
    QXFramework::PlaySE(MMeltLocal::kSeRumble);
}

// A state stores its successor in control->state before doing the work of the change, so that work
// happens once and the next state first runs on the following call.
void MMelt::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    MMelt& self = GetInstance();
    // Called whatever the state, because bursts started in state 1 can still be playing in later
    // ones and are taken out of the scene there.
    self.UpdateMeteors(behaviour);
    const int t = self.m_target;
    switch (control->state) {
    case 0: {
        if (!MMeltLocal::CameraStill()) break;
        control->state = 1;
        const Point at = self.AsteroidPosition();
        MoveCamera(at.data(), MMeltLocal::kZero.data(), 0, 350, 3000.0f, PerFrame(300));
        self.shell = MMeltLocal::PartObject(behaviour, MMeltLocal::kAsteroidEntry, 1, MMeltLocal::kZero, MMeltLocal::kZero);
        if (self.shell) {
            // The shell's work gets the same length, PerFrame(300), as the camera move whose end
            // state 1 waits for.
            BattleBehaviour::AddTaWork(self.shell, PerFrame(300), nullptr, nullptr, TaWork::kDrawModeOn);
            if (self.asteroid && self.asteroid->GetModel()) self.shell->AssignSharedOrDefault(self.asteroid->GetModel()->matrix);
        }
        MMeltLocal::Scale(self.shell, 1.1f, 1.1f, 1.1f);
        break;
    }
    case 1: {
        // A meteor is tried every fourth frame, the first at once.
        if (self.spawnCountdown == 0) {
            self.spawnCountdown = 3;
            self.SpawnMeteor(behaviour);
        } else {
            --self.spawnCountdown;
        }
        if (!MMeltLocal::CameraStill()) break;
        control->state = 2;
        // Meteors still flying when the camera stops are dropped without a burst, even one that
        // was started earlier in this same call.
        for (Meteor& m : self.meteors) {
            if (!m.active) continue;
            m.active = false;
            MMeltLocal::Remove(behaviour, m.meteor);
        }
        // The shell is only hidden; Script removes the object.
        if (self.shell) self.shell->SetAttr(0);
        if (self.asteroid) {
            self.asteroid->SetAttr(self.asteroid->GetAttr() | QXFramework::S3DObject::kAmbient);
            self.asteroid->ambient = {1.0f, 0.5f, 0.5f, 1.0f};
            // This speed along z is what carries the asteroid to the depth of 2000 that state 2
            // waits for.
            self.asteroid->velocity = {0.0f, 0.0f, 15.0f, 1.0f};
            self.asteroid->angularVelocity[1] = 0.966796875f;
        }
        const Point at = self.AsteroidPosition();
        CameraOrbit orbit;
        orbit.rotation = {360.0f, 180.0f, 0.0f, 1.0f};
        orbit.lookAt = {at[0], at[1] + 500.0f, at[2], 1.0f};
        orbit.distance = 2000.0f;
        StartCameraTween(nullptr, orbit, 0, false);
        QXFramework::StopSE(MMeltLocal::kSeRumble, 5);
        QXFramework::PlaySE(MMeltLocal::kSeDrift);
        break;
    }
    case 2: {
        // Without an asteroid there is nothing to wait for and the state passes at once.
        if (self.asteroid && self.AsteroidPosition()[2] < 2000.0f) break;
        control->state = 3;
        self.surface = MMeltLocal::PartObject(behaviour, MMeltLocal::kSurfaceEntry, 0, {0, 0, 2000, 1}, {-29.970703125f, 0, 0, 1});
        if (self.asteroid && self.asteroid->GetModel()) {
            QX3D::Model& model = *self.asteroid->GetModel();
            self.asteroid->velocity[2] = 50.0f;
            // x and y are kept while the depth jumps back to -5000, from where the asteroid flies
            // towards the surface at 2000.
            const Point at = self.AsteroidPosition();
            model.SetPositionXYZ(at[0], at[1], -5000.0f);
            self.asteroid->angularVelocity[0] = self.asteroid->angularVelocity[1] = 0.966796875f;
            model.SetScale(0.1f, 0.1f, 0.1f);
            const float offset[4] = {100, 0, 0, 1};
            // The camera is given the address of the model's own position and not the copy in at.
            // That is why Script stops the following before it removes the asteroid.
            SetCamera(model.GetPosition().data(), offset, 6, 360, 3000.0f);
        }
        QXFramework::Main* main = MMeltLocal::MainOf(behaviour);
        // Read before the call below overwrites it. A negative answer becomes 0, and as 0 means
        // that nothing is saved, state 3 then restores nothing.
        self.savedPriority = main && self.asteroid ? main->GetObjectPriority3D(self.asteroid) : 0;
        if (self.savedPriority < 0) self.savedPriority = 0;
        if (main && self.asteroid) main->SetObjectPriority3D(self.asteroid, 0x30000);
        self.trailCountdown = 0;
        break;
    }
    case 3: {
        self.EmitTrail(behaviour);
        const Point at = self.AsteroidPosition();
        // The old priority returns once the asteroid has come as near as z -2000. Clearing
        // savedPriority makes this happen once, although the depth test stays true for the rest of
        // the flight.
        if (at[2] >= -2000.0f && self.savedPriority != 0) {
            if (QXFramework::Main* main = MMeltLocal::MainOf(behaviour)) main->SetObjectPriority3D(self.asteroid, self.savedPriority);
            self.savedPriority = 0;
        }
        const float* surface = MMeltLocal::PositionOf(self.surface);
        // The fallback is the point where state 2 puts the surface, so the impact comes at the
        // same depth without one.
        const Point ground = surface ? Point{surface[0], surface[1], surface[2], 1.0f} : Point{0, 0, 2000, 1};
        // The flight ends 600 short of the surface and the burst is placed 500 short of it. With
        // the surface at 2000, the asteroid stops at 1400 or just past it and the burst appears at
        // 1500.
        if (self.asteroid && at[2] < ground[2] - 600.0f) break;
        control->state = 4;
        self.impact = CreateModelObject(behaviour, MMeltLocal::kBurstType, {ground[0], ground[1], ground[2] - 500.0f, 1.0f},
                                        MMeltLocal::kZero, nullptr);
        PlayModelAnime(behaviour, self.impact, MMeltLocal::kBurstAnime, 2);
        if (self.impact) BattleBehaviour::AddTaWork(self.impact, SpeedScale(70), nullptr, nullptr, 3);
        // Hidden but not removed: Script still needs the address of its position to release the
        // camera.
        if (self.asteroid) self.asteroid->SetAttr(0);
        if (behaviour) behaviour->FlashSet({{0, 0, 0}, {255, 255, 255}, 4, PerFrame(120)});
        QXFramework::PlaySE(MMeltLocal::kSeImpact);
        QXFramework::StopSE(MMeltLocal::kSeDrift, 5);
        break;
    }
    case 4:
        if (MMeltLocal::Hidden(self.impact)) control->state = 5;
        break;
    case 5: {
        QXFramework::Main* main = MMeltLocal::MainOf(behaviour);
        // Waits for the flash to white begun in state 3. With no main or flash object the scene
        // goes on directly.
        if (main && main->GetFlashObject() && main->GetFlashObject()->GetForwardFrames() != 0) break;
        QXFramework::PlaySE(MMeltLocal::kSeAfter);
        control->state = 6;
        WriteHitCode(3);
        if (behaviour) behaviour->FlashSet({{255, 255, 255}, {0, 0, 0}, 4, PerFrame(60)});
        // The scene's pieces vanish and the stage returns in the same call that starts the fade
        // back from white, so the white screen covers the change.
        if (self.surface) self.surface->SetAttr(0);
        if (self.backdrop) self.backdrop->SetAttr(0);
        SetStageDrawMode(behaviour, 3);
        ShowSlotModels(t, true);
        BtMagic::ShowBarrier(behaviour, true, t);
        // Tells Script that the stage is back, so that a normal end does not restore it again.
        self.m_shown = true;
        const float* q = SlotModelPosition(t);
        self.StartCrater(behaviour, {q[0], q[1], q[2], 1.0f});
        MoveCameraToSlot(t, 1, 330, 3000.0f, 0);
        MoveCameraToSlot(t, 2, 330, 2000.0f, PerFrame(120));
        break;
    }
    case 6:
        // The pass in which the last fire goes out still returns true, so the scene ends one call
        // later.
        if (!self.UpdateCraterSprites(behaviour)) control->state = -1;
        break;
    default:
        break;
    }
}

// Serves the normal end as well as a cut. When control is null, the target remembered by Init is
// used.
void MMelt::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    if (MMelt* self = GetInstancePointer()) {
        const int t = control ? control->otherSide : self->m_target;
        StopCameraFollowing({MMeltLocal::PositionOf(self->asteroid)});
        // Everything the scene made goes with it, shown or hidden; the crater stays with the player.
        for (auto* object : {&self->asteroid, &self->shell, &self->backdrop, &self->surface, &self->impact})
            MMeltLocal::Remove(behaviour, *object);
        for (Meteor& m : self->meteors) {
            MMeltLocal::Remove(behaviour, m.meteor);
            m.active = false;
        }
        for (auto& burst : self->m_bursts)
            MMeltLocal::Remove(behaviour, burst);
        self->m_bursts.clear();
        for (CraterSprite& fire : self->craterSprites) {
            TakeDownSprite(behaviour, fire.sprite);
            fire.active = false;
        }
        QXFramework::StopSE(MMeltLocal::kSeRumble, 5);
        QXFramework::StopSE(MMeltLocal::kSeDrift, 5);
        // Cut short before the stage came back: it comes back now.
        if (!self->m_shown) {
            SetStageDrawMode(behaviour, 3);
            ShowSlotModels(t, true);
        }
        ShowPartnerModels(t, true);
    }
    // Called even when there was no instance to clear up.
    Release();
}

void MMelt::SpawnMeteor(const BehaviourPtr& behaviour) {
    Meteor* free = nullptr;
    for (Meteor& m : meteors)
        if (!m.active) {
            free = &m;
            break;
        }
    if (!free) return;
    free->active = true;
    // The draws come after the search for an idle slot, so none are spent while the four fly, but
    // both are spent when the model then cannot be made. Moving them would change the random
    // sequence for whatever draws next.
    const float a = MMeltLocal::kAngles[CRandom::Rand() & 7] * MMeltLocal::kDegrees;
    const float b = MMeltLocal::kAngles[CRandom::Rand() & 7] * MMeltLocal::kDegrees;
    // Start and target lie in the same direction, scaled by 2500 and 500. For a = 30 and b = 0
    // degrees the meteor starts near (-1250, 0, -2165) and aims for (-250, 0, -433). The angles
    // stay within 40 degrees of zero, so z is negative at both ends.
    const Point p{-2500.0f * std::sin(a), 2500.0f * std::sin(b), -2500.0f * std::cos(a), 1.0f};
    free->target = {-500.0f * std::sin(a), 500.0f * std::sin(b), -500.0f * std::cos(a), 1.0f};
    free->smokeCountdown = 0;
    // The angles were turned into radians for the sines; the rotation takes them in degrees again.
    free->meteor = CreateModelObject(behaviour, MMeltLocal::kMeteorType, p,
                                     {b / MMeltLocal::kDegrees, a / MMeltLocal::kDegrees, 0, 1}, nullptr);
    // Without its model there is no meteor to fly.
    if (!free->meteor) {
        free->active = false;
        return;
    }
    PlayModelAnime(behaviour, free->meteor, MMeltLocal::kMeteorAnime, 0);
    SetDepthBits(free->meteor, 1);
    QX3D::Model& model = *free->meteor->GetModel();
    if (model.data) {
        // The glow (object 0) draws after the rock, blended and with its back faces culled.
        model.data->SetDrawOrder({1, 0});
        model.data->ForEachPrimitive([](QX3D::ModelData::Primitive& primitive, std::size_t object) {
            if (object != 0) return;
            primitive.blend = 1;
            primitive.culling = 1;
        });
    }
    model.SetScale(0.7f, 0.7f, 2.0f);
    Vector4 velocity{0, 0, 0, 1};
    CalcVelocityToward(p, free->target, velocity, 50);
    free->meteor->velocity = velocity;
    QXFramework::SoundPlayerInstance().PlaySE(MMeltLocal::kSeMeteor, false, 1.0f, false);
}

void MMelt::UpdateMeteors(const BehaviourPtr& behaviour) {
    // Bursts that have played out leave the scene.
    std::erase_if(m_bursts, [&](std::shared_ptr<QXFramework::S3DObject>& burst) {
        if (!MMeltLocal::Hidden(burst)) return false;
        RemoveSceneObject(behaviour, burst);
        return true;
    });
    for (Meteor& m : meteors) {
        if (!m.active || !m.meteor) continue;
        const Point p = m.meteor->GetModel()->GetPosition();
        if (m.smokeCountdown == 0) {
            // With a countdown of n, one call in n + 1 makes a puff: n calls count down to 0 and
            // the next one smokes.
            m.smokeCountdown = SpeedScale(1);
            CreateMgcSmokeDefault(behaviour, p, MMeltLocal::kZero, 1.0f, PerFrame(60), 128, 3);
        } else {
            --m.smokeCountdown;
        }
        // Axis by axis, x, z, y: stopped when not moving or at or past the target.
        Point arrived = p;
        bool all = true;
        for (std::size_t axis : {std::size_t(0), std::size_t(2), std::size_t(1)}) {
            float& v = m.meteor->velocity[axis];
            // The sign of the speed tells which side lies past the target. With a target z of -433
            // and a positive speed, -440 is still flying and -420 has arrived.
            const bool stopped = v == 0.0f || (v > 0.0f && p[axis] >= m.target[axis]) ||
                                 (v < 0.0f && p[axis] <= m.target[axis]);
            if (!stopped) {
                all = false;
                continue;
            }
            v = 0.0f;
            // An axis that gets there first keeps speed 0 while the others catch up. Taking the
            // target's value puts the burst exactly on the target, not where the last step
            // overshot it.
            arrived[axis] = m.target[axis];
        }
        if (!all) continue;
        std::shared_ptr<Kernel::CMatrix> parent =
            asteroid && asteroid->GetModel() ? asteroid->GetModel()->matrix : nullptr;
        // The burst takes its rotation and scale from the meteor, so it has to be set up before
        // the meteor is removed.
        auto burst = CreateModelObject(behaviour, MMeltLocal::kBurstType, arrived,
                                       m.meteor->GetModel()->coordinate[0].rotation, parent);
        if (burst) {
            SetDepthBits(burst, 0);
            PlayModelAnime(behaviour, burst, MMeltLocal::kBurstAnime, 2);
            const auto& s = m.meteor->GetModel()->coordinate[0].scale;
            burst->GetModel()->SetScale(s[0], s[1], s[2]);
            BattleBehaviour::AddTaWork(burst, SpeedScale(70), nullptr, nullptr, 11);
            m_bursts.push_back(burst);
        }
        // The slot becomes free even if no burst could be made.
        m.active = false;
        MMeltLocal::Remove(behaviour, m.meteor);
        QXFramework::SoundPlayerInstance().PlaySE(MMeltLocal::kSeMeteorBurst, false, 1.0f, false);
    }
}

void MMelt::EmitTrail(const BehaviourPtr& behaviour) {
    if (trailCountdown != 0) {
        --trailCountdown;
        return;
    }
    trailCountdown = SpeedScale(1);
    CreateMgcSmokeDefault(behaviour, AsteroidPosition(), MMeltLocal::kZero, 2.0f, PerFrame(60), 128, 3);
}

void MMelt::StartCrater(const BehaviourPtr& behaviour, const Point& q) {
    // Only x and z follow the target; the crater is placed at height 0.
    auto crater = MMeltLocal::PartObject(behaviour, MMeltLocal::kCraterEntry, 0, {q[0], 0, q[2], 1}, MMeltLocal::kZero);
    std::shared_ptr<Kernel::CMatrix> parent;
    if (crater) {
        SetObjectLayer(behaviour, crater, 2);
        const auto& s = crater->GetModel()->coordinate[0].scale;
        crater->GetModel()->SetScale(3.0f, s[1], 3.0f);
        SetBlendOverride(crater, 2);
        SetDepthBits(crater, 0);
        // This shared pointer keeps the matrix alive for the fires, even if the crater object is
        // removed just below.
        parent = crater->GetModel()->matrix;
        // The player keeps the crater and takes it down; without a slot it goes at once.
        if (!BtMagic::Instance().AddEffect(kEffectTarget, crater, nullptr)) RemoveSceneObject(behaviour, crater);
    }
    for (std::size_t j = 0; j < craterSprites.size(); ++j) {
        const auto& o = MMeltLocal::kFires[j];
        CraterSprite& fire = craterSprites[j];
        fire.active = true;
        fire.smokeCounter = 0;
        fire.scale = 6.0f;
        fire.sprite = CreateSpriteObject(behaviour, MMeltLocal::kFireEntry, 0, {o[0], o[1], o[2], 1.0f}, 0x110, parent,
                                         fire.scale, false);
    }
}

bool MMelt::UpdateCraterSprites(const BehaviourPtr& behaviour) {
    bool any = false;
    for (CraterSprite& fire : craterSprites) {
        if (!fire.active) continue;
        any = true;
        // With a step of 0.1, a fire of size 6.0 lasts about sixty passes. The eight start alike
        // and shrink alike, so they go out in the same pass.
        fire.scale -= SpeedDivide(0.1f);
        if (fire.scale <= 0.0f) {
            fire.active = false;
            TakeDownSprite(behaviour, fire.sprite);
            continue;
        }
        if (fire.sprite) fire.sprite->sizeFactor = fire.scale;
        // c is the count before the increase. If SpeedScale(10) gives 10, the first draw comes at
        // c = 11, on the twelfth pass, and from then on one draw in eight makes a puff on average.
        // The counter is tested first so that no random number is spent before it has run.
        const int c = fire.smokeCounter++;
        if (c > SpeedScale(10) && (CRandom::Rand() & 7) == 0) {
            fire.smokeCounter = 0;
            // The position is meant relative to the fire, whose world matrix the puff is given
            // next; negative y is upwards.
            auto puff = CreateMgcSmokeDefault(behaviour, {0, -100, 0, 1}, {0, -10, 0, 1}, 1.0f, PerFrame(60), 128, 3);
            // It rises from above the fire.
            if (puff && fire.sprite) puff->AssignSharedOrDefault(fire.sprite->world);
        }
    }
    return any;
}

} // namespace Battle

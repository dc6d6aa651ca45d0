/*
 * Plays a long summoning scene as a state machine in Update, which goes from 0 to 5, 10 to 12 and
 * 20 to 24, then sets -1. Most steps wait for one of three things: the camera coming to rest, the
 * dragon's motion finishing or the screen flash ending. UpdateMouth stores the dragon's mouth
 * matrix in the instance, and Breathe, Blast and the camera moves read it, so it runs before them
 * in the same frame. Init prepares the backdrop and Script removes whatever still stands, also
 * when the scene is cut short.
 */
#include "battle/effects/MFreeze.h"

#include "battle/effects/EffectFiles.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ExplosionObject.h"
#include "battle/present/ImageObject.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/Explosion.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "random/CRandom.h"

#include <cmath>

namespace Battle {

namespace MFreezeLocal {

using Object3D = std::shared_ptr<QXFramework::S3DObject>;

// The same table goes to ReadEffectFiles and to BuildEffectFiles, so the images kept in m_files
// must stay in step with its rows.
constexpr EffectFile kFiles[] = {
    {EffectFile::kModel, 282, nullptr},
    {EffectFile::kAnime, 48, nullptr},
    {EffectFile::kAnime, 49, nullptr},
    {EffectFile::kAnime, 50, nullptr},
};
constexpr int kBackdropEntry = 14, kDragonType = 15, kBlockType = 16, kFlareType = 17;
// kDragonRise is the first of a run: Update plays it with + 1 to + 5, so 47 to 52 all belong to
// the dragon and 53 is the next number free for the block.
constexpr int kDragonRise = 47, kBlockForm = 53, kBlockBurst = 54, kFlareAnime = 55;
constexpr int kMouthObject = 6;
constexpr int kShardObject = 1;
constexpr int kShardBursts = 6;

constexpr int kSeFlash = 50, kSeRise = 101, kSeBreath = 133, kSeRoar = 169, kSeBlock = 4, kSeBurst = 63;
// Equal to 360 / 4096. Two backdrop layers turn by it with opposite signs.
constexpr float kTurn = 0.087890625f;
constexpr MFreeze::Point kZero{0, 0, 0, 1};

// Makes one part of the backdrop model under a free object id. The result is null without a
// behaviour or when the created object is not an S3DObject, so callers test it.
Object3D PartObject(const MFreeze::BehaviourPtr& behaviour, int part) {
    if (!behaviour) return nullptr;
    return std::dynamic_pointer_cast<QXFramework::S3DObject>(
        behaviour->CreateModelObject(FirstFreeObjectId(behaviour), kBackdropEntry, part, kZero, kZero));
}

std::shared_ptr<Kernel::CMatrix> MatrixOf(const Object3D& object) {
    return object && object->GetModel() ? object->GetModel()->matrix : nullptr;
}

// The fallback lets camera moves go on from a sensible place when a model could not be made.
MFreeze::Point PositionOf(const Object3D& object, const MFreeze::Point& otherwise) {
    if (!object || !object->GetModel()) return otherwise;
    return object->GetModel()->GetPosition();
}

MFreeze::Point SlotPoint(int slot) {
    const float* p = SlotModelPosition(slot);
    return {p[0], p[1], p[2], 1.0f};
}

// Direction 2 looking from the positive side, else 10.
int Dir(float x) { return x > 0.0f ? 2 : 10; }

bool CameraStill() { return GetBattleCamera().mode == kCameraStill; }

// Takes the pointer by reference and clears it, so a second call for the same member does nothing.
void Remove(const MFreeze::BehaviourPtr& behaviour, Object3D& object) {
    if (object) RemoveSceneObject(behaviour, object);
    object.reset();
}

// Only the translation in row 3 of the matrix is used; the puff's motion does not turn with the
// mouth.
void Puff(const MFreeze::BehaviourPtr& behaviour, const Kernel::CMatrix& m, float x, float y, float z, float scale,
          int life) {
    CreateMgcSmokeDefault(behaviour, {m.m[3][0], m.m[3][1], m.m[3][2], 1.0f}, {x, y, z, 1.0f}, scale,
                          PerFrameReal(life), 128, 3);
}

} // namespace MFreezeLocal

void MFreeze::LoadResource() {
    MFreeze& self = GetInstance();
    self.m_files = ReadEffectFiles(MFreezeLocal::kFiles);
    // Tells Init that the files have been read already.
    self.m_read = true;
}

void MFreeze::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    MFreeze& self = GetInstance();
    // Reads the files here when LoadResource has not run on this instance.
    if (!self.m_read) self.m_files = ReadEffectFiles(MFreezeLocal::kFiles);
    self.m_read = true;
    BuildEffectFiles(MFreezeLocal::kFiles, self.m_files, self.models, self.sprites);
    // The scene has no sprite files of its own.
    self.sprites.clear();
    RegisterEffectModels(behaviour, self.models, self.sprites);
    SetStageDrawMode(behaviour, 0);
    // With the countdowns at zero, the first mist ring, flash and breath come on the first call.
    self.mistCountdown = self.breathCountdown = self.flashCountdown = 0;
    self.mistStep = 30;

    auto& b = self.backdrop;
    // The first layer is the root: the second takes its matrix and the third takes the second's,
    // so they must be made in this order. FormBlock later attaches the block to the root as well.
    b[0] = MFreezeLocal::PartObject(behaviour, 2);
    SetObjectLayer(behaviour, b[0], 0);
    b[1] = MFreezeLocal::PartObject(behaviour, 0);
    if (b[1]) {
        b[1]->angularVelocity[1] = MFreezeLocal::kTurn;
        b[1]->AssignSharedOrDefault(MFreezeLocal::MatrixOf(b[0]));
        // Only the height is set to 2; the x and z scales are passed back unchanged.
        const auto& s = b[1]->GetModel()->coordinate[0].scale;
        b[1]->GetModel()->SetScale(s[0], 2.0f, s[2]);
    }
    SetObjectLayer(behaviour, b[1], 0);
    b[2] = MFreezeLocal::PartObject(behaviour, 1);
    if (b[2]) {
        b[2]->angularVelocity[1] = -MFreezeLocal::kTurn;
        b[2]->AssignSharedOrDefault(MFreezeLocal::MatrixOf(b[1]));
    }
    SetObjectLayer(behaviour, b[2], 0);

    const Point c = MFreezeLocal::SlotPoint(control->side);
    const float offset[4] = {0, -500, 0, 1};
    // State 1 waits for this move to end before the dragon is summoned.
    MoveCamera(c.data(), offset, MFreezeLocal::Dir(c[0]), 330, 3000.0f, PerFrame(180));
}

void MFreeze::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    MFreeze& self = GetInstance();
    const int c = control->side, t = control->otherSide;
    // Taken before the switch, so it is the caster's place until a dragon exists. State 1 has to
    // ask again after SummonDragon for that reason.
    const Point dragonAt = MFreezeLocal::PositionOf(self.dragon, MFreezeLocal::SlotPoint(c));
    switch (control->state) {
    case 0:
        self.EmitMist(behaviour, MFreezeLocal::SlotPoint(c));
        self.Flicker(behaviour);
        control->state = 1;
        break;
    case 1: {
        self.EmitMist(behaviour, MFreezeLocal::SlotPoint(c));
        self.Flicker(behaviour);
        // The mist and the flashes go on for as long as the opening camera move lasts.
        if (!MFreezeLocal::CameraStill()) break;
        control->state = 2;
        self.SummonDragon(behaviour, c);
        const Point at = MFreezeLocal::PositionOf(self.dragon, MFreezeLocal::SlotPoint(c));
        const float offset[4] = {0, -900, 0, 1};
        MoveCamera(at.data(), offset, MFreezeLocal::Dir(at[0]), 15, 2000.0f, PerFrame(60));
        // Rings emitted from state 2 on use this wider step instead of 30.
        self.mistStep = 90;
        break;
    }
    case 2: {
        // The mouth is refreshed first, so that the breath starts from this frame's pose and not
        // from the last one.
        self.UpdateMouth();
        self.Breathe(behaviour, self.mouth);
        self.EmitMist(behaviour, dragonAt);
        if (!IsAnimeFinished(self.dragon)) break;
        control->state = 3;
        const Point m = self.MouthPoint();
        const float offset[4] = {0, 200, 0, 1};
        // A move of zero duration cuts to the mouth, and the next call swings slowly from there to
        // direction 0. State 3 waits for that second move.
        MoveCamera(m.data(), offset, MFreezeLocal::Dir(dragonAt[0]), 15, 2000.0f, 0);
        MoveCamera(m.data(), offset, 0, 15, 2000.0f, PerFrame(180));
        ScreenFade(behaviour, 128, 128, 255, PerFrame(60));
        QXFramework::PlaySE(MFreezeLocal::kSeFlash);
        break;
    }
    case 3: {
        self.UpdateMouth();
        self.Breathe(behaviour, self.mouth);
        if (!MFreezeLocal::CameraStill()) break;
        control->state = 4;
        const Point m = self.MouthPoint();
        const float offset[4] = {0, 300, 0, 1};
        MoveCamera(m.data(), offset, MFreezeLocal::Dir(dragonAt[0]), 15, 3000.0f, 0);
        PlayModelAnime(behaviour, self.dragon, MFreezeLocal::kDragonRise + 1, 6);
        QXFramework::PlaySE(MFreezeLocal::kSeRise);
        break;
    }
    case 4:
        if (!IsAnimeFinished(self.dragon)) break;
        control->state = 5;
        PlayModelAnime(behaviour, self.dragon, MFreezeLocal::kDragonRise + 2, 6);
        QXFramework::PlaySE(MFreezeLocal::kSeRoar);
        break;
    case 5:
        self.UpdateMouth();
        // Unlike Breathe, Blast has no countdown, so a puff leaves the mouth on each frame from
        // here through state 11.
        self.Blast(behaviour, self.mouth);
        if (!IsAnimeFinished(self.dragon)) break;
        control->state = 10;
        PlayModelAnime(behaviour, self.dragon, MFreezeLocal::kDragonRise + 3, 0);
        MoveCameraToSlot(t, 1, 350, 2000.0f, PerFrame(120));
        break;
    case 10:
        self.UpdateMouth();
        self.Blast(behaviour, self.mouth);
        if (!MFreezeLocal::CameraStill()) break;
        control->state = 11;
        // The block comes first because Flare attaches the flare to the block's matrix.
        self.FormBlock(behaviour, t);
        self.Flare(behaviour);
        break;
    case 11: {
        self.UpdateMouth();
        self.Blast(behaviour, self.mouth);
        // Waits until the flare is no longer visible. A flare that could not be made does not hold
        // the scene up.
        if (self.flare && (self.flare->GetAttr() & QXFramework::S3DObject::kVisible) != 0) break;
        control->state = 12;
        PlayModelAnime(behaviour, self.block, MFreezeLocal::kBlockBurst, 6);
        // The old flare is removed before Flare overwrites the member; otherwise Script would have
        // no pointer left to take it out of the scene.
        MFreezeLocal::Remove(behaviour, self.flare);
        self.Flare(behaviour);
        const Point at = MFreezeLocal::PositionOf(self.block, MFreezeLocal::SlotPoint(t));
        const float offset[4] = {0, -400, 0, 1};
        MoveCamera(at.data(), offset, MFreezeLocal::Dir(at[0]), 360, 3000.0f, PerFrame(60));
        QXFramework::PlaySE(MFreezeLocal::kSeBlock);
        // The roar has run since state 4. Script stops it again, for a scene that ends before this
        // point.
        QXFramework::StopSE(MFreezeLocal::kSeRoar, std::uint32_t(SpeedScale(15)));
        break;
    }
    case 12:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 20;
        PlayModelAnime(behaviour, self.dragon, MFreezeLocal::kDragonRise + 4, 6);
        break;
    case 20:
        if (!IsAnimeFinished(self.dragon)) break;
        control->state = 21;
        PlayModelAnime(behaviour, self.dragon, MFreezeLocal::kDragonRise + 5, 6);
        break;
    case 21:
        if (!IsAnimeFinished(self.dragon)) break;
        control->state = 22;
        // The blow is reported here, as the block bursts, while the closing fades are still to
        // come.
        WriteHitCode(3);
        QXFramework::PlaySE(MFreezeLocal::kSeBurst);
        ScreenFade(behaviour, 128, 128, 255, PerFrame(60));
        // Shatter reads the polygons of the block's model, so the block can only be removed
        // afterwards.
        self.Shatter(behaviour);
        MFreezeLocal::Remove(behaviour, self.block);
        MoveCameraToSlot(t, 2, 350, 2000.0f, PerFrame(60));
        break;
    case 22:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 23;
        // Offsets of -255 on all three channels take the screen to black; the zeros in state 23
        // bring it back.
        ScreenFlash(behaviour, {-255, -255, -255}, 0x70000, PerFrameReal(30));
        break;
    case 23:
        if (IsScreenFlashBusy(behaviour)) break;
        control->state = 24;
        // The swap from backdrop to stage happens while the screen is black, so it is not seen.
        // The backdrop is only hidden here; Script removes the objects.
        for (const auto& object : self.backdrop)
            if (object) object->SetAttr(0);
        SetStageDrawMode(behaviour, 3);
        // Lets Script know that the stage and the tint need no restoring.
        self.m_stageBack = true;
        ScreenFlash(behaviour, {0, 0, 0}, 0x70000, PerFrameReal(30));
        break;
    case 24:
        if (!IsScreenFlashBusy(behaviour)) control->state = -1;
        break;
    default:
        break;
    }
}

void MFreeze::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    // A null instance means there is nothing to take down, and only the release is left to do.
    if (MFreeze* self = GetInstancePointer()) {
        MFreezeLocal::Remove(behaviour, self->dragon);
        MFreezeLocal::Remove(behaviour, self->flare);
        MFreezeLocal::Remove(behaviour, self->block);
        for (auto& object : self->backdrop)
            MFreezeLocal::Remove(behaviour, object);
        for (const auto& drawer : self->shards)
            RemoveSceneObject(behaviour, drawer);
        self->shards.clear();
        QXFramework::StopSE(MFreezeLocal::kSeRoar, 5);
        // Only a scene cut short before state 23 finished gets here; it would otherwise leave the
        // stage undrawn and the screen tinted.
        if (!self->m_stageBack) {
            SetStageDrawMode(behaviour, 3);
            ClearScreenTint(behaviour);
        }
        if (control) ShowPartnerModels(control->otherSide, true);
    }
    Release();
}

void MFreeze::Flicker(const BehaviourPtr& behaviour) {
    if (flashCountdown != 0) {
        --flashCountdown;
        return;
    }
    // One draw gives 20 to 27 before scaling: low bits of 5 give 25. The countdown then uses up
    // that many calls, and the flash comes on the call after.
    flashCountdown = SpeedScale(int(CRandom::Rand() & 7) + 20);
    ScreenFade(behaviour, 128, 128, 255, PerFrame(60));
    QXFramework::PlaySE(MFreezeLocal::kSeFlash);
}

void MFreeze::EmitMist(const BehaviourPtr& behaviour, const Point& p) {
    if (mistCountdown != 0) {
        --mistCountdown;
        return;
    }
    // Five before scaling, so five calls only count down and the sixth emits the next ring.
    mistCountdown = SpeedScale(5);
    MgcSmokeRing ring;
    // Positions and scale are fixed point with 4096 to the unit, so 1.5 becomes 6144. The scale
    // has to fit 16 signed bits: 2 gives 8192, but 8 would give 32768 and no longer fit.
    ring.x = std::int32_t(std::lround(p[0] * 4096.0f));
    ring.y = std::int32_t(std::lround((p[1] - 100.0f) * 4096.0f));
    ring.z = std::int32_t(std::lround(p[2] * 4096.0f));
    ring.radialSpeed = 20;
    ring.normalSpeed = 0;
    ring.lifetime = std::int16_t(PerFrame(180));
    ring.scale = std::int16_t(2 * 4096);
    ring.angleStep = std::int16_t(mistStep);
    ring.radius = 30;
    ring.spriteEntry = 0;
    ring.spriteAnimation = 2;
    ring.alpha = 64;
    ring.mode = 3;
    ring.plane = 0;
    EmitMgcSmoke(behaviour, ring);
}

// Only z and the rotation come from the caster. The x is fixed at 1000 on the caster's side: -600
// gives -1000, while 0 counts as the positive side.
void MFreeze::SummonDragon(const BehaviourPtr& behaviour, int s) {
    const Point p = MFreezeLocal::SlotPoint(s);
    Point rotation = MFreezeLocal::kZero;
    if (auto model = SlotModelObject(s); model && model->GetModel()) rotation = model->GetModel()->coordinate[0].rotation;
    dragon = CreateModelObject(behaviour, MFreezeLocal::kDragonType, {p[0] < 0.0f ? -1000.0f : 1000.0f, 0.0f, p[2], 1.0f},
                               rotation, nullptr);
    QXFramework::PlaySE(MFreezeLocal::kSeRise);
    PlayModelAnime(behaviour, dragon, MFreezeLocal::kDragonRise, 6);
    SetModelPrimitivesFlag(dragon, false);
}

// Without a dragon the mouth keeps its last value, which is the identity at first, so puffs would
// start at the origin.
void MFreeze::UpdateMouth() {
    if (!dragon || !dragon->GetModel()) return;
    // The pose of the current frame, then object 6's place in it.
    if (auto anime = std::dynamic_pointer_cast<QX3D::AnimeModel>(dragon->GetModel()); anime && anime->nodes)
        anime->Data().ComposeNodes(*anime->nodes);
    mouth = ModelPartMatrix(*dragon, MFreezeLocal::kMouthObject);
}

void MFreeze::Breathe(const BehaviourPtr& behaviour, const Kernel::CMatrix& m) {
    if (breathCountdown != 0) {
        --breathCountdown;
        return;
    }
    breathCountdown = SpeedScale(2);
    // The draws stand in separate statements to fix their order: x is 5 to 12, y is 16 to 19 and z
    // is -4 to 3. The sign of x sends the breath across the field, so a mouth at +1000 breathes
    // towards negative x.
    float x = float((CRandom::Rand() & 7) + 5);
    if (m.m[3][0] > 0.0f) x = -x;
    const float y = float((CRandom::Rand() & 3) + 16);
    const float z = float(3 - int(CRandom::Rand() & 7));
    MFreezeLocal::Puff(behaviour, m, x, y, z, 3.0f, 150);
    QXFramework::PlaySE(MFreezeLocal::kSeBreath);
}

void MFreeze::Blast(const BehaviourPtr& behaviour, const Kernel::CMatrix& m) {
    // The sideways speed is fixed at 60 towards the other side, and only y (7 to 22) and z (-4 to
    // 3) are drawn.
    const float x = m.m[3][0] < 0.0f ? 60.0f : -60.0f;
    const float y = float((CRandom::Rand() & 15) + 7);
    const float z = float(3 - int(CRandom::Rand() & 7));
    MFreezeLocal::Puff(behaviour, m, x, y, z, 2.0f, 90);
}

void MFreeze::FormBlock(const BehaviourPtr& behaviour, int t) {
    const Point p = MFreezeLocal::SlotPoint(t);
    block = CreateModelObject(behaviour, MFreezeLocal::kBlockType, {p[0], 0.0f, p[2], 1.0f}, MFreezeLocal::kZero,
                              MFreezeLocal::MatrixOf(backdrop[0]));
    PlayModelAnime(behaviour, block, MFreezeLocal::kBlockForm, 6);
    SetDepthBits(block, 0);
}

void MFreeze::Flare(const BehaviourPtr& behaviour) {
    // Its place is zero because it is relative to the block's matrix, which centres the flare on
    // the block.
    flare = CreateModelObject(behaviour, MFreezeLocal::kFlareType, MFreezeLocal::kZero, MFreezeLocal::kZero,
                              MFreezeLocal::MatrixOf(block));
    PlayModelAnime(behaviour, flare, MFreezeLocal::kFlareAnime, 6);
    if (flare) {
        BattleBehaviour::AddTaWork(flare, PerFrameReal(90), nullptr, nullptr, 3);
        SetDepthBits(flare, 0);
        if (QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr) main->SetObjectPriority3D(flare, 0x60000);
    }
    // The flash and its sound come even when no flare could be made. State 12 waits for this flash
    // after the second call.
    ScreenFade(behaviour, 128, 128, 255, PerFrame(60));
    QXFramework::PlaySE(MFreezeLocal::kSeFlash);
}

void MFreeze::Shatter(const BehaviourPtr& behaviour) {
    if (!block || !block->GetModel()) return;
    for (int k = 0; k < MFreezeLocal::kShardBursts; ++k) {
        // The block's polygons are made afresh for every burst.
        auto groups = block->GetModel()->MakePolygons();
        // The shards come from the group at index 1, so a model with fewer than two groups gives
        // none.
        if (groups.size() <= std::size_t(MFreezeLocal::kShardObject)) return;
        PolygonGroup group;
        group.matrix = groups[MFreezeLocal::kShardObject].first;
        // Moving the polygons out empties this group, which is why one set cannot serve two
        // bursts.
        group.polygons = std::move(groups[MFreezeLocal::kShardObject].second);
        // The explosion holds its drawer only weakly. The locked pointer is kept in shards so that
        // Script can remove the drawer from the scene later.
        auto explosion = SpawnExplosion(behaviour, group, {0.0f, 0.0f, 0.0f, 1.0f}, 31, 50, 5.0f, 0.1f);
        if (auto drawer = std::dynamic_pointer_cast<ExplosionObject>(explosion->drawer.lock()))
            shards.push_back(drawer);
    }
}

} // namespace Battle

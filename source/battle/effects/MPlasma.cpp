/*
 * Plays a lightning scene on two levels. Update takes control->state from 0 to 3 and then to -1:
 * the screen flickers while the camera moves, pairs of strikes fall at random around the target,
 * and once they have ended four more fall at its corners before the hit code is written. A strike
 * is a slot with a stage of its own, which UpdateStrikes advances after the state has run. Its
 * ring and impact belong to the slot, while bolts and bursts go into m_made and may outlast it.
 * Init has to run before Update, and Script removes what remains.
 */
#include "battle/effects/MPlasma.h"

#include "battle/effects/EffectFiles.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/3d/SPR3DObject.h"
#include "random/CRandom.h"

#include <cmath>

namespace Battle {

namespace MPlasmaLocal {

using Object3D = std::shared_ptr<QXFramework::S3DObject>;

constexpr EffectFile kFiles[] = {
    {EffectFile::kAnime, 51, nullptr}, {EffectFile::kAnime, 52, nullptr},
    {EffectFile::kAnime, 53, nullptr}, {EffectFile::kAnime, 54, nullptr},
    {EffectFile::kModel, 283, nullptr}, {EffectFile::kAnime, 55, nullptr},
    {EffectFile::kSprite, 0, "/Battle/Magic/MM02_00.spranm"},
};
constexpr int kImpactType = 14, kBurstType = 15, kRingType = 16, kBoltType = 17, kCloudEntry = 18, kColumnType = 19;
constexpr int kImpactAnime = 47, kBurstAnime = 49, kRingAnime = 50, kBoltAnime = 51, kColumnAnime = 52;
constexpr int kSparkEntry = 3;

constexpr int kSeClouds = 87, kSeStrike = 136, kSeBurst = 50;
constexpr std::array<std::array<float, 3>, 4> kClouds{{{400, 0, 400}, {-400, 0, 400}, {400, 0, -400}, {-400, 0, -400}}};
// Offsets of the last four strikes from the target. For a target at x 100, z 50 the first falls at
// x -200, z 350.
constexpr std::array<std::array<float, 3>, 4> kCorners{{{-300, 0, 300}, {300, 0, 300}, {300, 0, -300}, {-300, 0, -300}}};
constexpr MPlasma::Point kZero{0, 0, 0, 1};

// Direction j of the six: (4096 j / 6 in integers) x 360 / 4096 degrees.
float SixWay(int j) { return float((4096 * j) / 6) * 360.0f / 4096.0f; }

// The translation (x, z) of the slot's model transform.
std::array<float, 2> MatrixPoint(int slot) {
    // The model's matrix comes first, with its translation in the fourth row; a slot without a
    // model object falls back to its position. The result holds x and z, so callers find z at
    // index 1.
    if (auto object = SlotModelObject(slot); object && object->GetModel()) {
        const Kernel::CMatrix& m = object->GetModel()->GetMatrix();
        return {m.m[3][0], m.m[3][2]};
    }
    const float* p = SlotModelPosition(slot);
    return {p[0], p[2]};
}

bool CameraStill() { return GetBattleCamera().mode == kCameraStill; }

void SetPriority(const MPlasma::BehaviourPtr& behaviour, const Object3D& object, int priority) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    if (main && object) main->SetObjectPriority3D(object, priority);
}

// Clearing the reference lets Script call this on members that UpdateStrikes has emptied before.
void Remove(const MPlasma::BehaviourPtr& behaviour, Object3D& object) {
    if (object) RemoveSceneObject(behaviour, object);
    object.reset();
}

} // namespace MPlasmaLocal

void MPlasma::LoadResource() {
    MPlasma& self = GetInstance();
    self.m_files = ReadEffectFiles(MPlasmaLocal::kFiles);
    self.m_read = true;
}

void MPlasma::Init(BehaviourPtr behaviour, MGC_CNTRL* control) {
    MPlasma& self = GetInstance();
    self.flickerCountdown = self.strikeCountdown = 0;
    for (Strike& s : self.strikes)
        s = Strike{};
    // LoadResource may have read the files already. Building and then registering must follow in
    // this order, before the clouds are created from their entry.
    if (!self.m_read) self.m_files = ReadEffectFiles(MPlasmaLocal::kFiles);
    self.m_read = true;
    BuildEffectFiles(MPlasmaLocal::kFiles, self.m_files, self.models, self.sprites);
    RegisterEffectModels(behaviour, self.models, self.sprites);
    DarkenScreen(behaviour);
    const int t = control->otherSide;
    const float* at = SlotModelPosition(t);
    for (const auto& o : MPlasmaLocal::kClouds) {
        if (!behaviour) break;
        auto cloud = std::dynamic_pointer_cast<QXFramework::S3DObject>(behaviour->CreateModelObject(
            FirstFreeObjectId(behaviour), MPlasmaLocal::kCloudEntry, 0,
            {at[0] + o[0], at[1] - 1000.0f, at[2] + o[2], 1.0f}, MPlasmaLocal::kZero));
        if (!cloud) continue;
        SetDepthBits(cloud, 0);
        SetBlendOverride(cloud, 1);
        cloud->angularVelocity[1] = 0.2f;
        // The player keeps the clouds and takes them down; without a slot a cloud goes at once.
        if (!BtMagic::Instance().AddEffect(kEffectTarget, cloud, nullptr)) RemoveSceneObject(behaviour, cloud);
    }
    QXFramework::PlaySE(MPlasmaLocal::kSeClouds);
    MoveCameraToSlot(t, 1, 350, 1000.0f, 0);
    const auto m = MPlasmaLocal::MatrixPoint(t);
    // Both coordinates are cut towards zero to steps of 1/4096: 0.3 becomes 1228/4096, about
    // 0.2998.
    const float high[4] = {std::trunc(m[0] * 4096.0f) / 4096.0f, -1000.0f, std::trunc(m[1] * 4096.0f) / 4096.0f, 1.0f};
    MoveCamera(high, MPlasmaLocal::kZero.data(), 0, 15, 2000.0f, PerFrame(240));
}

void MPlasma::Update(BehaviourPtr behaviour, MGC_CNTRL* control) {
    MPlasma& self = GetInstance();
    const int t = control->otherSide;
    switch (control->state) {
    case 0:
        self.Flicker(behaviour);
        if (!MPlasmaLocal::CameraStill()) break;
        control->state = 1;
        MoveCameraToSlot(t, 1, 350, 3000.0f, PerFrame(360));
        DarkenScreen(behaviour);
        break;
    case 1:
        // Runs before the camera test, so a pair can still start in the call that ends this state;
        // state 2 waits for it.
        self.StrikePair(behaviour, t);
        if (MPlasmaLocal::CameraStill()) control->state = 2;
        break;
    case 2: {
        // SpawnStrike silently drops a strike when no slot is idle, so the earlier ones must have
        // ended before the four corners are struck.
        if (self.AnyStrikeActive()) break;
        control->state = 3;
        self.StrikeFlash(behaviour);
        const auto m = MPlasmaLocal::MatrixPoint(t);
        for (const auto& o : MPlasmaLocal::kCorners)
            self.SpawnStrike(behaviour, {m[0] + o[0], 0.0f, m[1] + o[2], 1.0f});
        MoveCameraToSlot(t, 1, 350, 2000.0f, PerFrame(120));
        break;
    }
    case 3:
        // UpdateStrikes runs after the switch, so this sees the strikes as the previous call left
        // them, and the hit code is written one call after the last strike ended.
        if (self.AnyStrikeActive()) break;
        WriteHitCode(3);
        // Script reads -1 as the sign that the tint has been cleared here.
        control->state = -1;
        ClearScreenTint(behaviour);
        break;
    default:
        break;
    }
    // Coming after the switch, this already looks at strikes spawned in the same call.
    self.UpdateStrikes(behaviour);
}

void MPlasma::Script(BehaviourPtr behaviour, MGC_CNTRL* control) {
    if (MPlasma* self = GetInstancePointer()) {
        // Works at whatever stage a strike was cut off, because Remove skips references that are
        // null.
        for (Strike& s : self->strikes) {
            MPlasmaLocal::Remove(behaviour, s.impact);
            for (auto& piece : s.ring)
                MPlasmaLocal::Remove(behaviour, piece);
            s.active = false;
        }
        for (auto& object : self->m_made)
            MPlasmaLocal::Remove(behaviour, object);
        self->m_made.clear();
        if (control) {
            // Cut short before its end, the scene still clears its tint.
            if (control->state != -1) ClearScreenTint(behaviour);
            ShowPartnerModels(control->otherSide, true);
        }
    }
    Release();
}

bool MPlasma::AnyStrikeActive() const {
    for (const Strike& s : strikes)
        if (s.active) return true;
    return false;
}

// Null is turned away here, which lets UpdateStrikes use the entries of m_made without testing
// them.
void MPlasma::Track(const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (object) m_made.push_back(object);
}

void MPlasma::Flicker(const BehaviourPtr& behaviour) {
    if (flickerCountdown != 0) {
        --flickerCountdown;
        return;
    }
    // The draw lengthens the pause by SpeedScale of 0 to 7, on top of the PerFrame(60) that the
    // fade itself is given.
    flickerCountdown = PerFrame(60) + SpeedScale(int(CRandom::Rand() & 7));
    ScreenFade(behaviour, 255, 255, 255, PerFrame(60));
}

void MPlasma::StrikePair(const BehaviourPtr& behaviour, int t) {
    if (strikeCountdown != 0) {
        --strikeCountdown;
        return;
    }
    // Here the draw shortens the pause. A pair spends five draws, one here and two for each
    // strike, and spends them even when no slot is idle.
    strikeCountdown = PerFrame(60) - SpeedScale(int(CRandom::Rand() & 7));
    StrikeFlash(behaviour);
    const auto m = MPlasmaLocal::MatrixPoint(t);
    for (int k = 0; k < 2; ++k) {
        // The draw lies between 0 and 1023, so the offset from the target runs from +511 down to
        // -512.
        const float x = m[0] + 511.0f - float(CRandom::Rand() & 1023);
        const float z = m[1] + 511.0f - float(CRandom::Rand() & 1023);
        SpawnStrike(behaviour, {x, 0.0f, z, 1.0f});
    }
}

// One flash and one sound serve a whole group of strikes, so this is called once before the group
// and not from SpawnStrike.
void MPlasma::StrikeFlash(const BehaviourPtr& behaviour) {
    SetScreenFlash(behaviour, {128, 128, 255}, {-153, -153, -153}, 0x70000, PerFrame(60));
    QXFramework::PlaySE(MPlasmaLocal::kSeStrike);
}

void MPlasma::SpawnStrike(const BehaviourPtr& behaviour, const Point& p) {
    Strike* s = nullptr;
    for (Strike& candidate : strikes)
        if (!candidate.active) {
            s = &candidate;
            break;
        }
    if (!s) return;
    s->active = true;
    s->stage = 0;
    s->point = p;

    auto bolt = CreateModelObject(behaviour, MPlasmaLocal::kBoltType, p, MPlasmaLocal::kZero, nullptr);
    SetDepthBits(bolt, 0);
    PlayModelAnime(behaviour, bolt, MPlasmaLocal::kBoltAnime, 2);
    MPlasmaLocal::SetPriority(behaviour, bolt, 0x30000);
    // m_made keeps the bolt as well, so it is taken out even if AddEffect has no slot for it; the
    // answer is therefore not tested.
    if (bolt) {
        Track(bolt);
        BtMagic::Instance().AddEffect(kEffectPlain, bolt, &FreeWhenFlagsClear);
    }

    // The integer division in SixWay makes the turns slightly uneven: j = 1 gives 682 x 360 /
    // 4096, about 59.94 degrees, while j = 3 gives exactly 180.
    for (int j = 0; j < 6; ++j) {
        auto& piece = s->ring[std::size_t(j)];
        piece = CreateModelObject(behaviour, MPlasmaLocal::kRingType, p, {0, MPlasmaLocal::SixWay(j), 0, 1}, nullptr);
        if (piece) {
            piece->overrides |= 1u;
            piece->cullOverride = 0;
        }
        PlayModelAnime(behaviour, piece, MPlasmaLocal::kRingAnime, 2);
    }
}

void MPlasma::UpdateStrikes(const BehaviourPtr& behaviour) {
    // Bolts and bursts that have played out leave the scene.
    std::erase_if(m_made, [&](std::shared_ptr<QXFramework::S3DObject>& object) {
        // This pass comes before the stages, so bursts added below are first tested on the next
        // call.
        if (object->GetAttr() != 0) return false;
        RemoveSceneObject(behaviour, object);
        return true;
    });
    for (Strike& s : strikes) {
        if (!s.active) continue;
        const Point& p = s.point;
        switch (s.stage) {
        case 0: {
            // The first piece stands for the six, which were started together on the same
            // animation. If it is missing, the stage passes at once.
            if (s.ring[0] && s.ring[0]->GetAttr() != 0) break;
            s.stage = 1;
            auto column = CreateModelObject(behaviour, MPlasmaLocal::kColumnType, {p[0], p[1] - 1000.0f, p[2], 1.0f},
                                            MPlasmaLocal::kZero, nullptr);
            PlayModelAnime(behaviour, column, MPlasmaLocal::kColumnAnime, 6);
            // Held by a slot that takes it out once faded; without a slot it goes at once.
            const bool held = column && FadeOutAndRemove(behaviour, column, 15, 11) != nullptr;
            s.impact = CreateModelObject(behaviour, MPlasmaLocal::kImpactType, p, MPlasmaLocal::kZero, nullptr);
            // A column that is not held has already gone, so it gets no priority. The value is one
            // below the bolts' 0x30000.
            if (held) MPlasmaLocal::SetPriority(behaviour, column, 0x2ffff);
            PlayModelAnime(behaviour, s.impact, MPlasmaLocal::kImpactAnime, 6);
            SetModelPrimitivesFlag(s.impact, false);
            break;
        }
        case 1: {
            if (!IsAnimeFinished(s.impact)) break;
            s.stage = 2;
            // Without an impact model the bursts start from the strike's own point.
            Point at = p;
            if (s.impact) {
                PlayModelAnime(behaviour, s.impact, MPlasmaLocal::kImpactAnime + 1, 6);
                BattleBehaviour::AddTaWork(s.impact, 10, nullptr, nullptr, 11);
                at = s.impact->GetModel()->GetPosition();
            }
            for (int j = 0; j < 6; ++j) {
                auto burst = CreateModelObject(behaviour, MPlasmaLocal::kBurstType, at,
                                               {0, MPlasmaLocal::SixWay(j), 0, 1}, nullptr);
                PlayModelAnime(behaviour, burst, MPlasmaLocal::kBurstAnime, 2);
                if (!burst) continue;
                // The strike keeps no reference to its bursts and may end before they do, so
                // m_made has to hold them.
                Track(burst);
                BtMagic::Instance().AddEffect(kEffectPlain, burst, &FreeWhenFlagsClear);
                SetDepthBits(burst, 0);
                MPlasmaLocal::SetPriority(behaviour, burst, 0x60000);
            }
            auto glare = CreateSpriteObject(behaviour, MPlasmaLocal::kSparkEntry, 1, p, 0x100, nullptr, 5.0f, false);
            if (glare) {
                // The glare is in no list of this class. Without an effect slot nothing would take
                // it out later, so it is taken down here.
                if (BtMagic::Instance().AddEffect(kEffectFadingSprite, glare, &UpdateFadingSprite))
                    glare->SetColor(0x40FFFFFFu);
                else
                    TakeDownSprite(behaviour, glare);
            }
            for (int k = 0; k < 8; ++k)
                LaunchFadingSprite(behaviour, p, MPlasmaLocal::kSparkEntry, 0, 4096, 100);
            QXFramework::PlaySE(MPlasmaLocal::kSeBurst);
            break;
        }
        case 2:
            // The ring pieces stay in the scene until this point, even though stage 0 has already
            // seen the first of them hide.
            if (s.impact && (s.impact->GetAttr() & QXFramework::S3DObject::kVisible) != 0) break;
            MPlasmaLocal::Remove(behaviour, s.impact);
            for (auto& piece : s.ring)
                MPlasmaLocal::Remove(behaviour, piece);
            // Set last, because SpawnStrike reuses an inactive slot and overwrites its ring; the
            // old pieces must have left the scene by then.
            s.active = false;
            break;
        default:
            break;
        }
    }
}

} // namespace Battle

/*
 * Plays the Nitroglycerin explosion through two cooperating parts. The sequence announces the
 * item, starts three explosions a few frames apart and then waits; the frame hook moves each
 * explosion from playing to fading to done. They meet only in the shared Explosions array, which
 * the sequence fills and clears and whose state fields the hook advances. When all three are done,
 * the sequence removes the objects, puts back the battle speed, takes the hook off and only then
 * deals the damage.
 */
#include "battle/sequences/CoBattleNitro.h"

#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/influence/InfluenceSupport.h"
#include "battle/load/BattleResources.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/DamageNumber.h"
#include "battle/state/DirectionState.h"
#include "battle/state/ScreenFlash.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/FighterServices.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/GoodsCategory.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace CoBattleNitroLocal {

constexpr unsigned int kNitroglycerin = 52;
constexpr TextID kNitroText = 516;
constexpr int kNitroDamage = 9999;

// Kept outside the sequence because the hook is a plain function that receives no sequence object.
// A second explosion running at the same time would overwrite these records.
std::array<NitroExplosion, 3> Explosions;
// NIT_00, NIT_01 and NIT_02 stand at model entries 14, 15 and 16; their motions are animations 47-52.
constexpr int kFirstModel = 14;
constexpr int kFirstAnime = 47;
// Each model has a pair of animations, the blast and the one played while it fades: 47 and 48 for
// entry 14, 49 and 50 for entry 15, 51 and 52 for entry 16.
constexpr std::array<int, 6> kMotionGroups{0, 1, 0, 1, 0, 1};
constexpr int kOnceAndHold = 6;
constexpr int kFadeOut = 3;
constexpr float kBlastScale = 1.25f;

void Install(QXFramework::Behaviour& behaviour) {
    const BattleResources& r = Resources();
    for (std::size_t i = 0; i < 3; ++i)
        PutModelEntry(behaviour, std::size_t(kFirstModel) + i, r.reviveModels[3 + i]);
    for (std::size_t i = 0; i < kMotionGroups.size(); ++i)
        SetAnimeEntry(kFirstAnime + int(i), kMotionGroups[i], 0);
}

// Gives a pointer, not a copy, so it has to be read while the object exists. Without an object or
// model the caller's fallback place is used.
const float* PositionOf(const std::shared_ptr<QXFramework::S3DObject>& object, const float* otherwise) {
    return object && object->GetModel() ? object->GetModel()->GetPosition().data() : otherwise;
}

// The smoke that rises where the holder stood.
void Smoke(const QXFramework::Behaviour::Ptr& self, const float* at) {
    MgcSmokeRing ring;
    // Positions go into the ring as integers with 4096 to the unit: 1.5 becomes 6144.
    ring.x = std::int32_t(at[0] * 4096.0f);
    ring.y = std::int32_t(at[1] * 4096.0f);
    ring.z = std::int32_t(at[2] * 4096.0f);
    ring.radialSpeed = 50;
    ring.normalSpeed = 0;
    ring.lifetime = std::int16_t(120 / FrameDivisor());
    ring.scale = 0x1000;
    ring.angleStep = 10;
    ring.radius = 50;
    ring.spriteEntry = 0;
    ring.spriteAnimation = 0;
    ring.alpha = 0x80;
    ring.mode = 3;
    ring.plane = 0;
    EmitMgcSmoke(self, ring);
}

} // namespace CoBattleNitroLocal

std::array<NitroExplosion, 3>& NitroExplosions() { return CoBattleNitroLocal::Explosions; }

// Makes at most one state change per explosion and call. Records not yet started are skipped, so
// the hook may run before the first blast. An explosion without an object goes from 0 to 1 on one
// call and from 1 to 2 on the next, which lets the sequence finish without models.
void NitroFrameHook(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    for (NitroExplosion& e : CoBattleNitroLocal::Explosions) {
        if (!e.present) continue;
        if (e.state == 0) {
            if (e.object && !IsAnimeFinished(e.object)) continue;
            e.state = 1;
            if (!e.object) continue;
            // The increment selects the second animation of the model's pair, for instance 49 to
            // 50.
            PlayModelAnime(behaviour, e.object, ++e.anime, CoBattleNitroLocal::kOnceAndHold);
            const Int3 full{4096, 4096, 4096};
            AddTaWork(e.object, SpeedScale(20), &full, nullptr, CoBattleNitroLocal::kFadeOut);
        } else if (e.state == 1) {
            if (!e.object || (e.object->GetAttr() & QXFramework::S3DObject::kVisible) == 0) e.state = 2;
        }
    }
}

// Marks the record present even if no object was created; otherwise the hook would skip it and
// kExploding would never see state 2. The record is reset before `at` is read, so `at` must not
// point into the object that record i held: explosions 1 and 2 take their place from explosion 0.
void CoBattleNitro::Start(const QXFramework::Behaviour::Ptr& self, int i, int entry, const float* at,
                          int anime) {
    NitroExplosion& e = CoBattleNitroLocal::Explosions[std::size_t(i)];
    e = NitroExplosion{};
    e.present = true;
    e.object = CreateModelObject(self, entry, {at[0], at[1], at[2], 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, nullptr);
    e.anime = anime;
    if (e.object) PlayModelAnime(self, e.object, anime, CoBattleNitroLocal::kOnceAndHold);
}

// Returns true so that the caller can yield with it directly. With 5 frames, the next five calls
// only count down and the sixth runs the state `next`; with 0 the next call runs it.
bool CoBattleNitro::WaitFrames(int frames, int next) {
    m_frames = frames;
    m_resume = next;
    return true;
}

// m_hooked makes a repeated call harmless and leaves the callback list alone when no hook was
// added.
void CoBattleNitro::Unhook(const QXFramework::Behaviour::Ptr& self) {
    if (!m_hooked) return;
    if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get())) battle->RemoveFrameCallback(&NitroFrameHook);
    m_hooked = false;
}

bool CoBattleNitro::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_frames > 0) {
        --m_frames;
        return true;
    }
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            CoBattleNitroLocal::Explosions.fill(NitroExplosion());
            const GameWork::Param* holder = GetSlot(m_holder)->param;
            // Moved on before the message, so that the call after a yield continues with the
            // explosion and does not announce it twice.
            m_resume = kAnnounced;
            if (game && holder &&
                game->MessageWait(CoBattleNitroLocal::kNitroText, 0,
                                  {QXFramework::String_Arg(holder->name), Influence::GoodsArg(GameWork::kGoodsItem, unsigned(CoBattleNitroLocal::kNitroglycerin))}))
                return true;
            continue;
        }
        case kAnnounced:
            CoBattleNitroLocal::Install(*self);
            ShowPartnerModels(m_holder, false);
            MoveCameraToSlot(m_holder, 3, 350, 3000.0f, 120 / FrameDivisor());
            // Only a BattleBehaviour calls frame hooks. Under another behaviour m_hooked stays
            // false and kExploding steps the explosions itself.
            if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get())) {
                battle->AddFrameCallback(&NitroFrameHook);
                m_hooked = true;
            }
            SetBattleSpeed(kExplosionSpeed);
            ScreenFade(self, 255, 255, 255, (60 / FrameDivisor()) / 2);
            return WaitFrames(SpeedScale(5), kWhite);
        case kWhite:
            QXFramework::PlaySE(51);
            // The first blast uses the middle model, entry 15, and so starts at animation 49.
            Start(self, 0, CoBattleNitroLocal::kFirstModel + 1, SlotModelPosition(m_holder),
                  CoBattleNitroLocal::kFirstAnime + 2);
            if (const auto& blast = CoBattleNitroLocal::Explosions[0].object; blast && blast->GetModel()) {
                const float s = CoBattleNitroLocal::kBlastScale;
                blast->GetModel()->SetScale(s, s, s);
                blast->GetModel()->matrixDirty = 1;
            }
            CoBattleNitroLocal::Smoke(self, SlotModelPosition(m_holder));
            return WaitFrames(SpeedScale(10), kSecond);
        case kSecond:
            QXFramework::PlaySE(135);
            Start(self, 1, CoBattleNitroLocal::kFirstModel,
                  CoBattleNitroLocal::PositionOf(CoBattleNitroLocal::Explosions[0].object,
                                                 SlotModelPosition(m_holder)),
                  CoBattleNitroLocal::kFirstAnime);
            return WaitFrames(SpeedScale(19), kThird);
        case kThird:
            Start(self, 2, CoBattleNitroLocal::kFirstModel + 2,
                  CoBattleNitroLocal::PositionOf(CoBattleNitroLocal::Explosions[0].object,
                                                 SlotModelPosition(m_holder)),
                  CoBattleNitroLocal::kFirstAnime + 4);
            m_resume = kExploding;
            continue;
        case kExploding:
            // Outside the battle behaviour nothing steps the explosions: the sequence does it.
            if (!m_hooked) NitroFrameHook(self);
            // All three records have been started by now, so each one reaches state 2 in the end;
            // a record left unstarted would hold the sequence here.
            for (const NitroExplosion& e : CoBattleNitroLocal::Explosions)
                if (e.state != 2) return true;
            for (const NitroExplosion& e : CoBattleNitroLocal::Explosions)
                if (e.object) RemoveSceneObject(self, e.object);
            // Drops the shared references after the objects have left the scene, and leaves
            // nothing present for the hook to step.
            CoBattleNitroLocal::Explosions.fill(NitroExplosion());
            SetBattleSpeed(kBattleSpeed);
            Unhook(self);
            ShowPartnerModels(m_other, true);
            MoveCameraToSlot(m_holder, 1, 360, 1000.0f, 0);
            ShowDamageNumber(m_holder, CoBattleNitroLocal::kNitroDamage, 0);
            Direction.restoreCode =
                Game::DamageFighter(GetSlot(m_holder)->fighter, GetSlot(m_other)->fighter, CoBattleNitroLocal::kNitroDamage, false);
            [[fallthrough]];
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle

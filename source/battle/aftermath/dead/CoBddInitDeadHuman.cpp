/*
 * Plays a fighter's fall as a chain of resumable steps and, for a player, starts one of two
 * direction coroutines after a pause. The choice is made once, during the fall, because it can use
 * up an item and draw a random number; the steps after it go by the stored flag. The static
 * helpers build the models for the directions and keep most of them in DeadDirectionObjects, where
 * separate coroutines and the frame callback find them. Resources must be installed before a
 * direction starts, since the helpers address models by list entry.
 */
#include "battle/aftermath/dead/CoBddInitDeadHuman.h"

#include "battle/aftermath/dead/CoDeadHumanAngel.h"
#include "battle/aftermath/dead/CoDeadHumanDeath.h"
#include "battle/aftermath/dead/CoInitSpot.h"
#include "battle/aftermath/dead/DeadDirectionObjects.h"
#include "battle/aftermath/dead/ParticleObject.h"
#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/load/BattleResources.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/present/ModelPrimitives.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/services/BattleServices.h"
#include "foundation/records/Param.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "gamework/death/Death.h"
#include "gamework/rules/Goods.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics/3d/S3DObject.h"
#include "graphics/scene/NetIcon.h"

#include <array>

namespace Battle {
namespace CoBddInitDeadHumanLocal {

constexpr unsigned kGrimPeeper = 50;
// A one-time mark in the player's flags: the fall that finds it clears it and ends without a
// direction.
constexpr unsigned kShortFallFlag = 0x80;
constexpr int kFallBase = 36;
constexpr int kPlayOnce = 6;
constexpr unsigned kVoicedClass = 5;
constexpr int kFallSound = 106, kOtherFallSound = 144;
constexpr int kMusicFade = 15;
constexpr int kPauseFrames = 60;
constexpr int kDirectionMusic = 36;
constexpr std::int32_t kSlowMotion = 0x103;
constexpr int kLoseEverything = kLoseItems | kLoseMagic | kLoseMoney;

// The directions' models take the battle's model list from entry 14 on, the angels' particles
// sprite entry 3; the first animated model's three motions play as battle animations 47-49.
constexpr int kFirstDirectionAnimation = 47;
// Motions 0, 1 and 2 go to animations 47, 48 and 49. The angel direction uses them in that order
// for descending, lifting and rising.
constexpr int kDirectionMotions = 3;
constexpr int kFigureEntry = 15, kAngelEntry = 14, kCircleEntry = 14;
constexpr int kDescendAnimation = 47, kSoulAnimation = 38;
constexpr int kSoulPattern = 4;
constexpr std::int32_t kSoulPriority = 0x2FFFF, kCirclePriority = 0x60000;
constexpr int kFadeFlags = TaWork::kAlpha | TaWork::kDrawModeOn;
constexpr float kSideOffset = 70.0f, kFigureHeight = 1000.0f, kDescendSpeed = 8.0f;

// The side model of each slot (the fighter model types of CreateModelObject).
constexpr std::array<int, kBattleSlots> kSlotModelType{0, 4, 2, 6};

using Model = std::shared_ptr<QXFramework::S3DObject>;

// Clears the visible bit and leaves the object in place, so its position can still be read. An
// empty pointer or an object that is not an S3DObject is ignored by the cast.
void Hide(const std::shared_ptr<QXFramework::Object>& object) {
    if (auto model = std::dynamic_pointer_cast<QXFramework::S3DObject>(object))
        model->SetAttr(model->GetAttr() & ~QXFramework::S3DObject::kVisible);
}

// The fighter number also serves as the index for GetPlayerParam, so this test has to come before
// that call. -1 and numbers from the player count upwards fail it.
bool IsPlayer(int fighter) {
    return fighter >= 0 && fighter < GameWork::GetPlayerCount();
}

// The two descending figures of a direction, at (x, y) and z = +-70, turned to face each other.
void MakePair(const QXFramework::Behaviour::Ptr& behaviour, std::array<Model, 2>& pair, int entry, float x,
              float y, bool primitivesOff) {
    for (std::size_t i = 0; i < pair.size(); ++i) {
        // A figure left in this entry is released before its pointer is overwritten by the new
        // one.
        DeadDirectionObjects::Release(pair[i]);
        pair[i] = CreateModelObject(behaviour, entry, {x, y, i == 0 ? kSideOffset : -kSideOffset, 1.0f},
                                    {0.0f, 180.0f * float(i), 0.0f, 1.0f}, nullptr);
        // A figure that could not be created leaves its entry null and the other one is still
        // made, so users of the pair must test each entry.
        if (!pair[i]) continue;
        PlayModelAnime(behaviour, pair[i], kDescendAnimation, 0);
        // Positive y points down, so this speed lowers the figure. SpeedDivide fits the step to
        // the battle speed, which is why the speed has to be set before the figures are made.
        pair[i]->velocity[1] = SpeedDivide(kDescendSpeed);
        if (primitivesOff) SetModelPrimitivesMode(pair[i], false);
    }
}

} // namespace CoBddInitDeadHumanLocal

CoBddInitDeadHuman::Choice CoBddInitDeadHuman::ChooseDirection(int player) {
    GameWork::PlayerParam& pp = GameWork::GetPlayerParam(player);
    // The count is capped at the array's size, so the scan stays inside it even if n_item is
    // larger.
    const std::size_t held = std::min<std::size_t>(pp.n_item, pp.item.size());
    for (std::size_t i = 0; i < held; ++i) {
        if (pp.item[i] != CoBddInitDeadHumanLocal::kGrimPeeper) continue;
        // The scan returns at the first match, so a second one stays with the player for a later
        // fall. The entry is emptied before SortItems runs, so that the sort sees the gap.
        pp.item[i] = 0;
        GameWork::Goods::GetInstance().SortItems(player);
        return Choice::kDeath;
    }
    // The roll comes after the item scan, so a carried item settles the choice without drawing a
    // number.
    if (GameWork::Death::GetInstance().RollDisaster(player) != 0) return Choice::kAngel;
    return GameWork::PevInstance().GetHandicap(player) == 1 ? Choice::kDeath : Choice::kAngel;
}

// The order in the lists matters, as the first model becomes entry 14 and the next 15. For death
// that makes the circle 14 and the figure 15; for the angels the angel model is 14. CreateAngels,
// CreateDeathCircle and CreateDeathFigures rely on these positions.
void CoBddInitDeadHuman::InstallResources(QXFramework::Behaviour& behaviour) const {
    const BattleResources& r = Resources();
    if (m_death) {
        behaviour.SetExtraModels({r.coinEffectModels[2], r.coinEffectAnime1});
    } else {
        behaviour.SetExtraModels({r.coinEffectAnime0, r.coinEffectModels[0], r.coinEffectModels[1]});
        PutSpriteEntry(behaviour, ParticleObject::kSpriteEntry, r.deathSprite);
    }
    // The table's entries 47 up hold whatever effect played last: the figures' own motions.
    for (int m = 0; m < CoBddInitDeadHumanLocal::kDirectionMotions; ++m)
        SetAnimeEntry(CoBddInitDeadHumanLocal::kFirstDirectionAnimation + m, m, 0);
}

// One call runs one step, or several where a case falls through. True asks for another call, which
// goes on at m_resume, and false ends the coroutine.
bool CoBddInitDeadHuman::operator()(QXFramework::Behaviour::Ptr self) {
    BattleSlot& s = *GetSlot(m_slot);
    switch (m_resume) {
    case kFall: {
        QXFramework::StopBGM(std::uint32_t(SpeedScale(CoBddInitDeadHumanLocal::kMusicFade)));
        // Setting bit 1 leads from slot 0 to 2 and from slot 1 to 3, the slot that stands with the
        // fallen fighter and is hidden along with its shadow.
        const int partner = m_slot | 2;
        if (partner < kBattleSlots && GetSlot(partner)->present) {
            CoBddInitDeadHumanLocal::Hide(GetSlot(partner)->model);
            CoBddInitDeadHumanLocal::Hide(GetSlot(partner)->shadow);
        }
        // The slot's record is kept in line with the motion started below: base 36 plus step 1 is
        // animation 37.
        s.baseAnimation = CoBddInitDeadHumanLocal::kFallBase;
        s.animationStep = 1;
        PlayModelAnime(self, SlotModelObject(m_slot), CoBddInitDeadHumanLocal::kFallBase + 1, CoBddInitDeadHumanLocal::kPlayOnce);
        QXFramework::PlaySE(s.param && s.param->type == CoBddInitDeadHumanLocal::kVoicedClass ? CoBddInitDeadHumanLocal::kFallSound : CoBddInitDeadHumanLocal::kOtherFallSound);
        // Only a player goes on to a direction; a fall with the short-fall flag ends here.
        if (!CoBddInitDeadHumanLocal::IsPlayer(s.fighter)) return Finish();
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(s.fighter);
        if (pp.flg & CoBddInitDeadHumanLocal::kShortFallFlag) {
            // Cleared before leaving, so that the next fall of this player gets its direction
            // again.
            pp.flg &= ~CoBddInitDeadHumanLocal::kShortFallFlag;
            return Finish();
        }
        CoBddInitDeadHumanLocal::Hide(s.shadow);
        // Stored because asking again could use up another item or draw another number.
        m_death = ChooseDirection(s.fighter) == Choice::kDeath ? 1 : 0;
        InstallResources(*self);
        m_frames = CoBddInitDeadHumanLocal::kPauseFrames;
        m_resume = kPause;
        return true;
    }
    case kPause:
        // With 60 set in the fall step, 59 calls return here and the 60th goes on.
        if (--m_frames > 0) return true;
        QXFramework::PlayBGM(CoBddInitDeadHumanLocal::kDirectionMusic, 1);
        // Slow motion is switched on before the direction starts, so speeds and times the
        // direction converts are already based on it. The kDirection step sets the normal speed
        // again.
        SetBattleSpeed(CoBddInitDeadHumanLocal::kSlowMotion);
        if (m_death)
            DeadHumanDeath(*self, m_slot);
        else
            DeadHumanAngel(*self, m_slot);
        // The kDirection step has no wait of its own; it counts on the started coroutine having
        // ended before this one is called again.
        m_resume = kDirection;
        return true;
    case kDirection:
        SetBattleSpeed(kBattleSpeed);
        // Moved on before the losses start: if BtClearBelong returns true this call ends, and the
        // next one must continue with kLosses and not take the belongings a second time. If it
        // returns false, the same call falls through.
        m_resume = kLosses;
        if (m_death) {
            // The turn mark and the acting pad are set back to the current player of the world
            // record before the losses, and that need not be the player who fell.
            const int current = GameWork::World().currentPlayer;
            Game::UpdateCpuInputFlag(current);
            Game::SelectActingPad();
            QX2D::NetIcon::ClearTurnMarks();
            QX2D::NetIcon::SetTurnMark(current, true);
            if (BtClearBelong(*self, m_slot, CoBddInitDeadHumanLocal::kLoseEverything, true)) return true;
        }
        [[fallthrough]];
    // Both directions end here. The angels come straight from kDirection, while death may arrive
    // one call later. The body is hidden only now, as it was still needed in view during the
    // direction.
    case kLosses: {
        CoBddInitDeadHumanLocal::Hide(s.model);
        CoBddInitDeadHumanLocal::Hide(s.shadow);
        SetModelPrimitivesMode(SlotModelObject(m_slot), false);
        MoveCameraToSlot(m_slot, 1, 350, 1000.0f, 0);
        return Finish();
    }
    default:
        return false;
    }
}

// Sets the finished state as well as returning false, so that a further call would reach the
// default case and do nothing.
bool CoBddInitDeadHuman::Finish() {
    m_resume = kFinished;
    return false;
}

CoBddInitDeadHumanLocal::Model CoBddInitDeadHuman::CreateSoul(const QXFramework::Behaviour::Ptr& behaviour, int slot,
                                     const CoBddInitDeadHumanLocal::Model& parent) {
    if (slot < 0 || slot >= kBattleSlots) return nullptr;
    DeadDirectionObjects& objects = DeadDirectionObjects::Get();
    DeadDirectionObjects::Release(objects.soul);
    // Used as it stands when the slot has no body; otherwise the soul takes over the body's
    // rotation and faces the same way.
    QXFramework::S3DObject::Vector rotation{0.0f, 0.0f, 0.0f, 1.0f};
    if (CoBddInitDeadHumanLocal::Model body = SlotModelObject(slot)) rotation = body->GetModel()->coordinate[0].rotation;
    const float size = float(GetSlotSize(slot));
    // The place is relative to the parent, whose world matrix is passed along. The first angel
    // stands at z 70, so -70 puts the soul midway between the pair. Odd slots shift it by -10 in x
    // and even slots by 10; a size of 200 gives y 150.
    objects.soul = CreateModelObject(behaviour, CoBddInitDeadHumanLocal::kSlotModelType[std::size_t(slot)],
                                     {(slot & 1) ? -10.0f : 10.0f, size - 50.0f, -70.0f, 1.0f}, rotation,
                                     parent ? parent->world : nullptr);
    if (!objects.soul) return nullptr;
    PlayModelAnime(behaviour, objects.soul, CoBddInitDeadHumanLocal::kSoulAnimation, 1);
    // The work fades the soul over 60 frames' time, converted by PerFrame to the current speed.
    AddTaWork(objects.soul, PerFrame(60), nullptr, nullptr, CoBddInitDeadHumanLocal::kFadeFlags);
    SetModelPattern(objects.soul->GetModel(), CoBddInitDeadHumanLocal::kSoulPattern);
    if (QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr)
        main->SetObjectPriority3D(objects.soul, CoBddInitDeadHumanLocal::kSoulPriority);
    return objects.soul;
}

void CoBddInitDeadHuman::CreateAngels(const QXFramework::Behaviour::Ptr& behaviour) {
    DeadDirectionObjects& objects = DeadDirectionObjects::Get();
    const float* pillar = DeadDirectionObjects::PositionOf(objects.pillarA);
    // Without a pillar (its model did not load) the angels come down over the spot's place.
    const float* at = pillar ? pillar : DeadDirectionObjects::PositionOf(objects.spot);
    // With neither pillar nor spot, x is 0. The height is the pillar's own y, or -1000 without
    // one, which is high up because y grows downwards.
    CoBddInitDeadHumanLocal::MakePair(behaviour, objects.angels, CoBddInitDeadHumanLocal::kAngelEntry, at ? at[0] : 0.0f, pillar ? pillar[1] : -CoBddInitDeadHumanLocal::kFigureHeight,
             true);
}

// Returns the circle to the caller without storing it, unlike CreateSoul, so the caller has to
// keep the pointer and release it.
CoBddInitDeadHumanLocal::Model CoBddInitDeadHuman::CreateDeathCircle(const QXFramework::Behaviour::Ptr& behaviour, int slot,
                                            int variant, float scale) {
    if (!behaviour) return nullptr;
    const float* at = SlotModelPosition(slot);
    auto circle = std::dynamic_pointer_cast<QXFramework::S3DObject>(
        behaviour->CreateModelObject(behaviour->FindFreeModelId(), CoBddInitDeadHumanLocal::kCircleEntry, variant,
                                     {at[0], at[1], at[2], 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}));
    if (!circle) return nullptr;
    // The circle is flat, so it is widened in x and z and its height stays 1. The scale is written
    // straight into the coordinate, hence the dirty mark that follows.
    circle->GetModel()->coordinate[0].scale = {scale, 1.0f, scale, 1.0f};
    circle->GetModel()->matrixDirty = 1;
    SetDepthBits(circle, 0);
    if (QXFramework::Main* main = behaviour->GetMain()) main->SetObjectPriority3D(circle, CoBddInitDeadHumanLocal::kCirclePriority);
    return circle;
}

void CoBddInitDeadHuman::CreateDeathFigures(const QXFramework::Behaviour::Ptr& behaviour) {
    DeadDirectionObjects& objects = DeadDirectionObjects::Get();
    const float* circle = DeadDirectionObjects::PositionOf(objects.circleA);
    // Without circle A the figures come down over slot 0, whichever slot has fallen. A circle at y
    // 0 puts them at -1000.
    const float* at = circle ? circle : SlotModelPosition(0);
    CoBddInitDeadHumanLocal::MakePair(behaviour, objects.figures, CoBddInitDeadHumanLocal::kFigureEntry, at[0], at[1] - CoBddInitDeadHumanLocal::kFigureHeight, false);
}

void CoBddInitDeadHuman::EmitParticles(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    DeadDirectionObjects& objects = DeadDirectionObjects::Get();
    const float* spot = DeadDirectionObjects::PositionOf(objects.spot);
    // The callback can run on frames where the spot or the particle object does not exist, for
    // instance while the stage is still being built, and then it skips the frame.
    if (!behaviour || !objects.particles || !spot) return;
    objects.particles->Update(*behaviour, spot[0], spot[1], spot[2]);
}

void CoBddInitDeadHuman::ClearParticles() {
    // Empties the object but leaves it in its slot, so later frames can emit again.
    if (auto& particles = DeadDirectionObjects::Get().particles) particles->Clear();
}

void CoBddInitDeadHuman::SetParticleSlot(std::shared_ptr<ParticleObject> object) {
    DeadDirectionObjects::Get().particles = std::move(object);
}

// Only the slot number is handed over; the coroutine shares its models with the helpers here
// through DeadDirectionObjects.
bool CoBddInitDeadHuman::DeadHumanAngel(QXFramework::Behaviour& behaviour, int slot) {
    behaviour.GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoDeadHumanAngel>(slot));
    return true;
}

bool CoBddInitDeadHuman::DeadHumanDeath(QXFramework::Behaviour& behaviour, int slot) {
    behaviour.GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoDeadHumanDeath>(slot));
    return true;
}

bool CoBddInitDeadHuman::InitSpot(QXFramework::Behaviour& behaviour, int slot) {
    behaviour.GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoInitSpot>(slot));
    return true;
}

} // namespace Battle

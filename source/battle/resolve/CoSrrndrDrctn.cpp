/*
 * Stages the surrender in a single call and then waits on the message. The presentation splits by
 * model: a player model is registered with a new animation set and plays it, while another model
 * fades and loses its shadow. Camera move and fade share one frame count, so both run for the same
 * time. The slot's model may be missing, and the steps that touch it are then skipped.
 */
#include "battle/resolve/CoSrrndrDrctn.h"

#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/BattleWorks.h"
#include "battle/resolve/ResolveNames.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/BT_STAT.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace CoSrrndrDrctnLocal {

constexpr TextID kTextSurrendered = 577;
constexpr int kSurrenderPattern = 3;
constexpr int kSurrenderSet = 2;
constexpr int kOnceAndHold = 6;
constexpr int kMonsterSound = 0;
constexpr int kFadeOut = 0x10002;
constexpr int kWeaponCategory = 512;

} // namespace CoSrrndrDrctnLocal

void CoSrrndrDrctn::Present(const QXFramework::Behaviour::Ptr& self) {
    // A divisor of 2 turns the 120 frames into 60.
    const int frames = 120 / FrameDivisor();
    MoveCameraToSlot(m_side, 0, 360, 650.0f, frames);
    SetSlotModelPattern(m_side, CoSrrndrDrctnLocal::kSurrenderPattern);
    BattleSlot& s = *GetSlot(m_side);
    auto model = SlotModelObject(m_side);
    if (s.playerModel == 1) {
        // Set, variant and base are written before the registration, which is given only the slot
        // number; the base is used again to play the animation.
        s.animationSet = CoSrrndrDrctnLocal::kSurrenderSet;
        s.animationVariant = CoSrrndrDrctnLocal::kSurrenderSet;
        s.baseAnimation = GetAnimeSetBase(CoSrrndrDrctnLocal::kSurrenderSet);
        RegisterSlotAnimes(m_side);
        // The weapon is put away only for an untransformed fighter that has a player record. The
        // weapon's low byte is added to the category, so weapon 5 becomes 517.
        if (s.param && !s.param->bt_stat.transform) {
            const GameWork::PlayerParam* owner = GetSlotPlayerParam(m_side);
            if (owner)
                ShatterEquipment(self, m_side,
                                 CoSrrndrDrctnLocal::kWeaponCategory + int(owner->weapon & 0xFF), false);
        }
        if (model) PlayModelAnime(self, model, s.baseAnimation, CoSrrndrDrctnLocal::kOnceAndHold);
        return;
    }
    QXFramework::PlaySE(CoSrrndrDrctnLocal::kMonsterSound);
    if (model && model->GetModel() && model->GetModel()->sceneFlag == 0) model->GetModel()->ownPass = 0;
    if (model) AddTaWork(model, frames, nullptr, nullptr, CoSrrndrDrctnLocal::kFadeOut);
    // Only the visible bit is cleared, and the shadow's other attributes stay. It disappears at
    // once, while the model is still fading.
    if (auto shadow = std::dynamic_pointer_cast<QXFramework::S3DObject>(s.shadow))
        shadow->SetAttr(shadow->GetAttr() & ~QXFramework::S3DObject::kVisible);
}

bool CoSrrndrDrctn::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        // Advanced before the message wait, so the scene is not staged again on the next call.
        m_resume = 1;
        Present(self);
        auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
        m_name = SlotFighterName(m_side);
        m_args = {QXFramework::String_Arg(m_name)};
        if (game && game->MessageWaitString(GetText(CoSrrndrDrctnLocal::kTextSurrendered), 0, m_args)) return true;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle

/*
 * Drives the mirror defence through states 0, 1 and 2 kept in the control record, not in the
 * coroutine, because a new coroutine runs for each frame. A wait is therefore a plain return: the
 * state stays put and the next frame's coroutine tests again. Each state creates its mirror and
 * the following one waits until that mirror's flags are clear.
 */
#include "battle/magic/CoMSMirror.h"

#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectPieces.h"
#include "battle/magic/SlotEffectModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/ScreenFlash.h"
#include "framework/script/SoundPlayer.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace CoMSMirrorLocal {

// The only resume point: it gives the closing step started in state 2 one frame before this
// coroutine ends.
enum Resume : int { kStepStarted = 1 };

constexpr int kMirrorBModel = 11, kMirrorAModel = 12;
constexpr int kMirrorBAnime = 43, kMirrorAAnime = 44;
// Played once; the object hides itself at the animation's end.
constexpr int kPlayAndHide = 2;
constexpr int kPlayOnce = 6;
constexpr int kSeOpen = 11, kSeTurn = 2, kSeClose = 4;
constexpr int kFlashLayer = 4;

} // namespace CoMSMirrorLocal

bool CoMSMirror::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == CoMSMirrorLocal::kStepStarted) {
        m_resume = kFinished;
        return false;
    }
    // Set before any test so that each early return below leaves a finished coroutine; only state
    // 2 overwrites it.
    m_resume = kFinished;
    // A mirror frame that runs after the record has ended (several queued in one pass) does nothing.
    MGC_CNTRL& control = *m_control;
    if (!control.active) return false;

    BtMagic& player = BtMagic::Instance();
    const int defender = control.side;
    const float height = float(GetSlotModelHeight(defender));
    const float width = float(GetSlotModelWidth(defender));
    switch (control.state) {
    case 0: {
        if (IsScreenFlashBusy(self)) return false;
        control.state = 1;
        DarkenScreen(self);
        auto& mirror = player.MirrorA();
        // The offset scales with the defender: a width of 30 puts the mirror at -15 in z, and
        // -height lifts it, as y grows downwards.
        mirror = CreateModelAtSlot(self, CoMSMirrorLocal::kMirrorAModel, defender, {0.0f, -height, -width / 2.0f, 1.0f});
        if (mirror) {
            PlayModelAnime(self, mirror, CoMSMirrorLocal::kMirrorAAnime, CoMSMirrorLocal::kPlayAndHide);
            mirror->GetModel()->SetScale(3.0f, 3.0f, 3.0f);
        }
        QXFramework::PlaySE(CoMSMirrorLocal::kSeOpen);
        return false;
    }
    case 1: {
        if (!EffectFlagsClear(player.MirrorA())) return false;
        control.state = 2;
        auto& mirror = player.MirrorB();
        mirror = CreateModelAtSlot(self, CoMSMirrorLocal::kMirrorBModel, defender, {0.0f, 0.0f, -2.0f * width / 3.0f, 1.0f});
        if (mirror) {
            PlayModelAnime(self, mirror, CoMSMirrorLocal::kMirrorBAnime, CoMSMirrorLocal::kPlayAndHide);
            float size[2] = {0.0f, 0.0f};
            GetSlotModelSize(defender, size);
            // The mean of the two model sizes, enlarged by half: sizes 2 and 4 give 3 * 1.5 = 4.5.
            const float scale = (size[0] + size[1]) / 2.0f * 1.5f;
            mirror->GetModel()->SetScale(scale, scale, scale);
        }
        QXFramework::PlaySE(CoMSMirrorLocal::kSeTurn);
        PlaySlotAnimeStep(self, defender, CoMSMirrorLocal::kPlayOnce);
        return false;
    }
    case 2:
        if (!EffectFlagsClear(player.MirrorB())) return false;
        // Cleared before the closing step starts, so that further mirror coroutines of this record
        // stop at the active test and cannot throw the magic back twice.
        control.active = 0;
        QXFramework::PlaySE(CoMSMirrorLocal::kSeClose);
        ScreenFlash(self, {0, 0, 0}, CoMSMirrorLocal::kFlashLayer, SpeedScale(15));
        // A magic that did nothing ends as such; any other is thrown back with the defender as its
        // caster.
        player.BmMagicEntry(self, defender, control.value == -1 ? MC_NO_EFFECT : MC_MAGIC_AT_ONCE, control.value);
        m_resume = CoMSMirrorLocal::kStepStarted;
        return true;
    default: return false;
    }
}

} // namespace Battle

/*
 * Drives the transformation as a state machine kept in control->state, which goes from 0 to 4 and
 * then to -1. The copy and its scales live in the shared Trans instance, so every run fetches that
 * instance again and ends the coroutine if it is gone. m_wait and m_placing hold what the state
 * number cannot tell: the pause still left, and whether the caster is just being placed.
 */
#include "battle/effects/CoSSHenshin.h"

#include "battle/effects/EffectSteps.h"
#include "battle/effects/Trans.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/state/ScreenFlash.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/Coordinate.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/S3DObject.h"

#include <memory>

namespace Battle {

namespace CoSSHenshinLocal {

// The world transform of node 0 of the caster's model (the model's own transform without one).
Kernel::CMatrix ReferenceNode(int slot) {
    const std::shared_ptr<QXFramework::S3DObject> object = SlotModelObject(slot);
    const std::shared_ptr<QX3D::Model> model = object ? object->GetModel() : nullptr;
    if (!model) return Kernel::CMatrix::Identity();
    auto anime = std::dynamic_pointer_cast<QX3D::AnimeModel>(model);
    if (!anime || !anime->nodes || anime->nodes->empty()) return model->GetMatrix();
    // The node matrices have to be composed before the first one is read below.
    anime->Data().ComposeNodes(*anime->nodes);
    return QX3D::Multiply(anime->nodes->front().matrix, model->GetMatrix());
}

// Changes height and depth only; scale[0] keeps its value. matrixDirty is set because the scale
// was written directly into the coordinate.
void SetCopyScale(const std::shared_ptr<QXFramework::S3DObject>& copy, float y, float z) {
    if (!copy || !copy->GetModel()) return;
    auto& scale = copy->GetModel()->coordinate[0].scale;
    scale[1] = y;
    scale[2] = z;
    copy->GetModel()->matrixDirty = 1;
}

// An object that could not be made has nothing to wait for.
bool IntroHidden(const std::shared_ptr<QXFramework::S3DObject>& intro) { return !intro || intro->GetAttr() == 0; }

} // namespace CoSSHenshinLocal

// The record is kept by pointer, because the scene reads and writes its state in later runs; it
// must outlive the coroutine.
CoSSHenshin::CoSSHenshin(MGC_CNTRL* control) : m_control(control) {}

bool CoSSHenshin::operator()(QXFramework::Behaviour::Ptr self) {
    MGC_CNTRL* control = m_control;
    Trans* trans = Trans::GetInstancePointer();
    if (!control || !trans) {
        m_resume = kFinished;
        return false;
    }
    const int s = control->side, o = control->otherSide;
    // The anchor is taken once, before the first state runs, because state 0 passes it to
    // CreateCopy.
    if (m_resume == kStart) {
        m_resume = 1;
        *trans->anchor = CoSSHenshinLocal::ReferenceNode(s);
    }
    switch (control->state) {
    case 0:
        if (!CoSSHenshinLocal::IntroHidden(trans->intro)) return true;
        control->state = 1;
        PlaySlotAnimeStep(self, s, 6);
        Trans::CreateCopy(self, s, o, trans->anchor);
        return true;
    case 1:
        // The step is counted in 4096ths and the division drops the remainder. If PerFrame(180)
        // gave the integer 90, the step would be 45/4096 and growing from 0 to 1 would take 92
        // runs, not 90; the clamp below removes the overshoot.
        trans->copyScaleY += float(4096 / PerFrame(180)) / 4096.0f;
        if (trans->copyScaleY >= 1.0f) {
            control->state = 2;
            trans->copyScaleY = 1.0f;
            if (trans->copy) trans->copy->depthFlags &= ~4u;
            MoveCameraToSlot(s, 2, 360, 650.0f, PerFrame(120));
            ScreenFlash(self, {255, 255, 255}, 4, PerFrame(180));
        }
        CoSSHenshinLocal::SetCopyScale(trans->copy, trans->copyScaleY, trans->copyScaleZ);
        return true;
    case 2:
        trans->copyScaleZ += float(4096 / PerFrame(120)) / 4096.0f;
        if (trans->copyScaleZ >= 1.0f) {
            control->state = 3;
            trans->copyScaleZ = 1.0f;
            CoSSHenshinLocal::SetCopyScale(trans->copy, trans->copyScaleY, trans->copyScaleZ);
            // The caster is transformed only when the copy has reached full height and depth.
            Trans::Transform(self, s, o);
            m_wait = kPause;
            return true;
        }
        CoSSHenshinLocal::SetCopyScale(trans->copy, trans->copyScaleY, trans->copyScaleZ);
        return true;
    case 3:
        // The test uses the value before the decrement: starting from 90, ninety runs return here
        // and the next one sees 0 and goes on.
        if (m_wait-- != 0) return true;
        control->state = 4;
        // The slot is placed once its model loader has finished: the wait is part of the call.
        if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get())) {
            // With state 4 already set, this flag makes the next run start the flash and camera
            // move first. Without a BattleBehaviour it stays false, and control falls straight
            // through to the flash test.
            m_placing = true;
            battle->BtInitBPlayer(s, true, true);
            return true;
        }
        [[fallthrough]];
    case 4:
        if (m_placing) {
            // Back from placing the rebuilt caster.
            m_placing = false;
            ScreenFlash(self, {0, 0, 0}, 4, PerFrame(60));
            MoveCameraToSlot(s, 1, 360, 650.0f, PerFrame(60));
            return true;
        }
        // The flash was started in an earlier run, so this wait covers its whole length before the
        // hit code is written.
        if (control->state == 4 && IsScreenFlashBusy(self)) return true;
        control->state = -1;
        WriteHitCode(4);
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle

/*
 * Runs one scripted wait as a coroutine: the first call does the work or arms the counter,
 * m_resume remembers the place, and false ends the wait.
 */
#include "battle/direction/CoAnimation.h"

#include "battle/direction/SlotModelAccess.h"
#include "battle/rules/state/BattleState.h"
#include "battle/magic/BtMagic.h"
#include "battle/state/DirectionState.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace CoAnimationLocal {

// Where the fighter reappears after its doll's counter pose.
constexpr float kAfterCounterHeight = -3000.0f;

// The doll goes first, so it is taken away even when the slot has no model of its own to show
// again.
void EndCounterDoll(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return;
    std::shared_ptr<QXFramework::S3DObject>& counter = Direction.counterModels[std::size_t(slot)];
    if (counter) {
        if (QXFramework::Main* main = counter->GetMain()) main->RemoveObject3D(counter);
        counter.reset();
    }
    const std::shared_ptr<QXFramework::S3DObject> own = SlotObject(slot);
    if (!own) return;
    own->SetAttr(own->GetAttr() | QXFramework::S3DObject::kVisible);
    if (std::array<float, 4>* p = ObjectPosition(own)) {
        (*p)[1] = kAfterCounterHeight;
        own->GetModel()->matrixDirty = 1;
    }
}

} // namespace CoAnimationLocal

bool CoAnimation::operator()(Ptr self) {
    switch (m_resume) {
    case kBegin:
        if (m_kind == kFinishEffects) {
            // kOnce has no case of its own, so the next call falls to default and finishes.
            m_resume = kOnce;
            if (BtMagic::Instance().FinishAllControls(self)) return true;
            break;
        }
        if (m_kind == kEffectStep) {
            BtMagic::Instance().BmMagicEntry(self, m_slot, m_code, m_damage);
            m_resume = kOnce;
            return true;
        }
        if (m_kind == kCounterPose) {
            m_wait = kCounterPoseFrames;
            m_resume = kPose;
            return true;
        }
        break;
    case kPose:
        // The count starts at 50 and drops once per resume: 49 resumes hold the pose and the 50th
        // ends it. Only code 1 has a doll to remove.
        if (--m_wait > 0) return true;
        if (m_code == 1) CoAnimationLocal::EndCounterDoll(m_slot);
        break;
    default: break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle

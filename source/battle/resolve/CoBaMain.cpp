/*
 * Shows one blow from start to clean-up. BaMain stores the action and damage in globals and starts
 * a coroutine, which runs the offence, the defence and the direction as child coroutines, one
 * after another. The two script globals are cleared first and, once each child has ended, copied
 * into Direction; a null offence script means there is nothing to direct. Both paths finish in the
 * same clean-up.
 */
#include "battle/resolve/CoBaMain.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/ImageObjects.h"
#include "battle/resolve/BaMain.h"
#include "battle/resolve/CoSetDefenseSub.h"
#include "battle/resolve/CoSetOffenseSub.h"
#include "battle/rules/state/BattleState.h"
#include "battle/magic/BtMagic.h"
#include "battle/state/DirectionState.h"

#include <array>

namespace Battle {

// The direction receives a pointer to this global, so it stays valid independently of the
// coroutine. The next BaMain call overwrites it, so blows must be shown one after another.
PL_ODER CurrentAction;
int CurrentDamage = 0;

namespace CoBaMainLocal {

enum Step : int { kPrepared = 1, kOffenceSet, kWindowClosed, kCleanUp };

// The per-frame callbacks of an action, in the order they run.
const std::array<BattleBehaviour::FrameCallback, 4> kActionCallbacks = {
    UpdateActionMotion, &BtMagic::UpdateAll, EmptyFrameCallback, UpdateDamageNumber};

void AddActionCallbacks(const QXFramework::Behaviour::Ptr& self) {
    if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get()))
        for (auto callback : kActionCallbacks) battle->AddFrameCallback(callback);
}

// Undoes AddActionCallbacks from the same table; both do nothing when the behaviour is not a
// BattleBehaviour.
void RemoveActionCallbacks(const QXFramework::Behaviour::Ptr& self) {
    if (auto* battle = dynamic_cast<BattleBehaviour*>(self.get()))
        for (auto callback : kActionCallbacks) battle->RemoveFrameCallback(callback);
}

} // namespace CoBaMainLocal

bool BaMain(QXFramework::Behaviour& behaviour, const PL_ODER& action, int damage) {
    CurrentAction = action;
    CurrentDamage = damage;
    behaviour.GetCoroutines().Start(std::make_shared<CoBaMain>(action, damage));
    return true;
}

bool CoBaMain::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kStart:
        ResetActionEffects(self);
        CoBaMainLocal::AddActionCallbacks(self);
        // Cleared so that a script left by the previous blow cannot pass for a result of this one.
        OffenceScript = nullptr;
        DefenceScript = nullptr;
        m_resume = CoBaMainLocal::kPrepared;
        self->GetCoroutines().Start(std::make_shared<CoSetOffenseSub>(m_action));
        return true;
    case CoBaMainLocal::kPrepared:
        Direction.actorScript = OffenceScript;
        if (OffenceScript == nullptr) {
            // Nothing: no defence and no direction, only the window closes.
            m_resume = CoBaMainLocal::kCleanUp;
            // If the closing must be waited for, the next call lands in default and reaches the
            // clean-up below.
            if (self->MessageWindowClose(false)) return true;
            break;
        }
        m_resume = CoBaMainLocal::kOffenceSet;
        self->GetCoroutines().Start(std::make_shared<CoSetDefenseSub>(m_action.otherSide));
        return true;
    case CoBaMainLocal::kOffenceSet:
        Direction.otherScript = DefenceScript;
        m_resume = CoBaMainLocal::kWindowClosed;
        if (self->MessageWindowClose(false)) return true;
        [[fallthrough]];
    case CoBaMainLocal::kWindowClosed:
        // A blow turned on its own attacker leaves the camera alone.
        if (m_action.defenderSlot != m_action.attackerSlot) {
            // The lowest bit maps partner slots to their side: slot 3 uses the command of side 1.
            const int side = m_action.actingSide & 1;
            const BT_C command = GetSide(side).command;
            if (command == BT_C_FINISHER) MoveCameraToSlot(m_action.actingSide, 1, 360, 2000.0f, -1);
            else if (command == BT_C_ATTACK)
                SetCameraBetweenSlots(side == 0 ? 2 : 10, 360, 2000.0f, m_action.actingSide, m_action.otherSide);
        }
        m_resume = CoBaMainLocal::kCleanUp;
        if (auto direction = MakeDirection(&CurrentAction, m_damage)) {
            self->GetCoroutines().Start(direction);
            return true;
        }
        break;
    default: break;
    }
    // Runs only once the direction has ended or was not made. The callbacks added at the start are
    // taken off here, or they would go on running after the action.
    if (m_resume == CoBaMainLocal::kCleanUp) {
        RestoreStances(self);
        CoBaMainLocal::RemoveActionCallbacks(self);
        ResetActionEffects(self);
    }
    m_resume = kFinished;
    return false;
}

} // namespace Battle

/*
 * Carries the acting side from announcement to the script that the direction will run. After the
 * optional weapon light, Choose picks pose, script and knock-back from the side's command, and
 * Finish applies the pose. A cursed blow goes through a pushed coroutine, whose results Finish
 * copies back, so Finish must not run before that coroutine ends. The script is published in
 * OffenceScript only after the hold.
 */
#include "battle/resolve/CoSetOffenseSub.h"

#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattleWorks.h"
#include "battle/resolve/CoSetAttackSelf.h"
#include "battle/resolve/CoWpnEfctMsg.h"
#include "battle/resolve/ResolveNames.h"
#include "battle/resolve/SlotPose.h"
#include "battle/resolve/SlotScripts.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/DirectionState.h"
#include "game/script/GameBehaviour.h"

#include <array>

namespace Battle {

// Both stay null until the offence and defence steps first reach the end of their hold, and each
// later action overwrites them.
const ScriptWord* OffenceScript = nullptr;
const ScriptWord* DefenceScript = nullptr;

namespace CoSetOffenseSubLocal {

// Announcements by acting command.
constexpr std::array<TextID, 5> kOffenceTexts = {569, 570, 571, 572, 568};
// The last single spell; above it the union spells.
constexpr int kLastSingleSpell = 30;
// Frames the pose is held before the defence.
constexpr int kHoldFrames = 30;

// Values outside 0 to 4 fall back to the last entry, so command -1 announces text 568.
std::size_t CommandIndex(int command) { return command >= 0 && command < 5 ? std::size_t(command) : 4; }

} // namespace CoSetOffenseSubLocal

bool CoSetOffenseSub::operator()(QXFramework::Behaviour::Ptr self) {
    const int acting = m_action.actingSide;
    switch (m_resume) {
    case kStart: {
        m_resume = kAnnounced;
        auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
        m_name = SlotFighterName(acting);
        m_args = {QXFramework::String_Arg(m_name)};
        const int command = GetSide(acting & 1).command;
        if (game && game->MessageWaitString(GetText(CoSetOffenseSubLocal::kOffenceTexts[CoSetOffenseSubLocal::CommandIndex(command)]), 1, m_args)) return true;
        [[fallthrough]];
    }
    case kAnnounced:
        m_resume = kLightShown;
        // Effect code 0 means that no weapon light applies, and the choice follows in the same
        // call.
        if (State().effectCode != 0) {
            self->GetCoroutines().Start(std::make_shared<CoWpnEfctMsg>(acting));
            return true;
        }
        [[fallthrough]];
    case kLightShown:
        // Moved on before Choose runs: when Choose pushes the self-blow, the next call must land
        // in Finish and not choose a second time.
        m_resume = kChosen;
        if (Choose(self)) return true;
        [[fallthrough]];
    case kChosen:
        Finish(self);
        m_resume = kHolding;
        m_wait = CoSetOffenseSubLocal::kHoldFrames;
        return true;
    case kHolding:
        // With 30 set, 29 calls here return true and the 30th publishes the script.
        if (--m_wait > 0) return true;
        OffenceScript = m_script;
        [[fallthrough]];
    default: m_resume = kFinished; return false;
    }
}

bool CoSetOffenseSub::Choose(const QXFramework::Behaviour::Ptr& self) {
    const int acting = m_action.actingSide;
    // A blow is cursed when the attacker and defender slots are the same; only the finisher and
    // the plain attack look at this.
    const bool cursed = m_action.attackerSlot == m_action.defenderSlot;
    switch (GetSide(acting & 1).command) {
    case BT_C_MAGIC: {
        int magic = 0, uses = 0;
        GetSideAttackMagic(acting, &magic, &uses);
        Direction.knockBack = 1.0f;
        // Spell 30 still takes the single branch with its cast motion; spell 31 is the first union
        // spell.
        if (magic <= CoSetOffenseSubLocal::kLastSingleSpell) {
            m_magicFlag = 1;
            CastMotion(acting, m_pose, m_script);
        } else {
            // The slot with bit 2 added is posed here, for example slot 3 when slot 1 acts; the
            // acting slot gets its pose later in Finish.
            SetSlotPose(self, acting | 2, 4, 1);
            m_pose = 4;
            m_script = UnionCastScript();
        }
        return false;
    }
    case BT_C_FINISHER:
        SetAttackEffectId(acting);
        Direction.knockBack = 2.0f;
        // The effect id and knock-back are set before leaving the switch, so a cursed blow keeps
        // them too.
        if (cursed) break;
        FinisherMotion(acting, m_pose, m_script);
        return false;
    case BT_C_ATTACK:
        SetAttackEffectId(acting);
        Direction.knockBack = 1.0f;
        if (cursed) break;
        m_script = GetSlotAttackMotion(acting, m_pose);
        // A slot without an attack motion of its own gets the shared monster attack script, so the
        // script is not left null by the lookup.
        if (m_script == nullptr) m_script = MonsterScripts(0, kMonsterAttack);
        return false;
    case BT_C_SKILL:
        Direction.knockBack = 1.0f;
        SkillMotion(acting, m_pose, m_script);
        return false;
    default: m_pose = 0; m_script = nullptr; return false;
    }
    // A cursed blow: the fighter strikes itself.
    m_self = std::make_shared<CoSetAttackSelf>(acting);
    self->GetCoroutines().Start(m_self);
    return true;
}

void CoSetOffenseSub::Finish(const QXFramework::Behaviour::Ptr& self) {
    const int acting = m_action.actingSide;
    const BT_C command = GetSide(acting & 1).command;
    // m_self exists only after a cursed blow, and its pose and script replace the empty ones held
    // here.
    if (m_self) {
        m_pose = m_self->Pose();
        m_script = m_self->Script();
    }
    if (command == BT_C_FINISHER) {
        // The finisher's yellow light sweeps the fighter; the camera closes in.
        if (auto model = SlotModelObject(acting)) SweepLightFlash(self, model, 255, 255, 0);
        MoveCameraToSlot(acting, 1, 360, 650.0f, 0);
    }
    if (m_pose != 0) SetSlotPose(self, acting, m_pose, m_magicFlag);
}

} // namespace Battle

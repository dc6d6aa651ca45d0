/*
 * Runs one battle action as a resumable step that is suspended while a blow plays. The first pass
 * settles the command and starts the acting fighter's blow; later passes pay for the spell, test
 * for an end and may add the partner's blow. The shared PL_ODER carries the slots between the
 * rules and the blow, and the rules may swap attacker and defender in it. Every way out goes
 * through Finish, which leaves the end code for the caller.
 */
#include "battle/flow/CoBtAnimDirection.h"

#include "battle/flow/FlowStandIns.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/standins/CoBaMain.h"
#include "foundation/records/Param.h"
#include "foundation/records/Pev.h"
#include "game/rules/Fighters.h"

namespace Battle {

namespace {

constexpr BT_C kMagic = BT_C_MAGIC;
constexpr BT_C kFinisher = BT_C_FINISHER;
constexpr BT_C kAttack = BT_C_ATTACK;
constexpr int kFirstUnionSpell = 31;

bool HasNoHp(int slot) {
    const GameWork::Param* param = State().slots[slot].param;
    return param && param->hp == 0;
}

// One use of a fighter's attack magic, while it has any.
void UseSpell(int slot) {
    GameWork::Param* param = State().slots[slot].param;
    if (param && param->m_atk_n > 0) --param->m_atk_n;
}

// True means the blow suspended this step. On false the callers fall through to the next case in
// the same pass, which is why m_resume is set before each call.
bool StartBlow(const QXFramework::Behaviour::Ptr& self, const PL_ODER& action, int damage) {
    auto blow = std::allocate_shared<CoBaMain>(QX::Allocator<CoBaMain>(), action, damage);
    return self->GetCoroutines().Call(blow, self);
}

} // namespace

bool CoBtAnimDirection::Finish(int endCode) {
    EndCode = endCode;
    m_resume = kFinished;
    return false;
}

bool CoBtAnimDirection::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kBegin: {
        EndCode = 0;
        m_damage = 0;
        m_escaped = false;
        const int acting = m_action->actingSide;
        const int other = m_action->otherSide;
        m_action->attackerSlot = acting;
        m_action->defenderSlot = other;
        WeaponEffects(acting, other);
        if (ComSurrender(acting, other)) return Finish(2);
        // Read only after WeaponEffects, which may change the commands.
        m_command = State().sides[acting].command;
        if (m_command == kMagic) {
            int uses = 0;
            GetSideAttackMagic(acting, &m_spell, &uses);
        }
        const Resolution resolution = ResolveCommand(*m_action);
        m_damage = resolution.damage;
        m_escaped = resolution.escaped;
        // The one-action raises of the acting fighter end here.
        Game::CalcFighterParam(State().slots[acting].fighter);
        m_resume = kAfterBlow;
        if (StartBlow(self, *m_action, m_damage)) return true;
    }
        [[fallthrough]];
    case kAfterBlow: {
        const int acting = m_action->actingSide;
        // The spell is paid for after its blow, and not at all while m_AMagicCount is 1.
        if (m_command == kMagic && int(GameWork::PevInstance().m_AMagicCount) != 1) {
            UseSpell(acting);
            // Spells from 31 up also cost the partner a use: side 1 pays from slots 1 and 3.
            if (m_spell >= kFirstUnionSpell) UseSpell(acting | 2);
        }
        if (m_escaped) return Finish(3);
        if (HasNoHp(m_action->defenderSlot)) return Finish(1);
        m_command = State().sides[acting & 1].command;
        // A countered blow has attackerSlot on the other side, so the partner stays out of it.
        const bool followUp = State().partnerPresent[acting] && m_action->attackerSlot == acting &&
                              (m_command == kFinisher || m_command == kAttack);
        if (!followUp) return Finish(0);
        // The partner sits two slots above its side: 0 becomes 2, 1 becomes 3.
        m_action->actingSide = acting + 2;
        m_action->attackerSlot = acting + 2;
        m_action->defenderSlot = m_action->otherSide;
        m_damage = ResolveFollowUp(*m_action);
        m_resume = kAfterFollowUp;
        if (StartBlow(self, *m_action, m_damage)) return true;
    }
        [[fallthrough]];
    case kAfterFollowUp:
        return Finish(HasNoHp(m_action->defenderSlot) ? 1 : 0);
    default:
        return Finish(0);
    }
}

} // namespace Battle

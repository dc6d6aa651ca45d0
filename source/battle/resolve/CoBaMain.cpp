#include "battle/resolve/CoBaMain.h"

#include "battle/resolve/BaMain.h"
#include "battle/resolve/CoWpnEfctMsg.h"
#include "battle/resolve/ResolveNames.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/state/DirectionState.h"
#include "game/script/GameBehaviour.h"

#include <array>

namespace Battle {

PL_ODER CurrentAction;
int CurrentDamage = 0;

namespace {

enum Step : int { kOffence = 0, kOffenceShown, kLightShown, kCurseShown, kDefenceShown, kDirected };

// Announcements by command: the acting side's and the defending side's.
constexpr std::array<TextID, 5> kOffenceTexts = {569, 570, 571, 572, 568};
constexpr std::array<TextID, 5> kDefenceTexts = {574, 575, 576, 579, 573};
// A cursed fighter's blow that turned on itself.
constexpr TextID kTextCurse = 578;

std::size_t CommandIndex(int command) { return command >= 0 && command < 5 ? std::size_t(command) : 4; }

} // namespace

bool BaMain(QXFramework::Behaviour& behaviour, const PL_ODER& action, int damage) {
    CurrentAction = action;
    CurrentDamage = damage;
    behaviour.GetCoroutines().Start(std::make_shared<CoBaMain>(action, damage));
    return true;
}

bool CoBaMain::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    const int command = GetSide(m_action.actingSide & 1).command;
    switch (m_resume) {
    case kOffence:
        m_resume = kOffenceShown;
        m_name = SlotFighterName(m_action.actingSide);
        m_args = {QXFramework::String_Arg(m_name)};
        if (game && game->MessageWaitString(GetText(kOffenceTexts[CommandIndex(command)]), 1, m_args)) return true;
        [[fallthrough]];
    case kOffenceShown:
        // The offence's set-up: the knock-back of the blow, and the hit sound of a physical blow.
        if (command == BT_C_FINISHER || command == BT_C_ATTACK) SetAttackEffectId(m_action.actingSide);
        if (CommandIndex(command) != 4) Direction.knockBack = command == BT_C_FINISHER ? 2.0f : 1.0f;
        m_resume = kLightShown;
        if (State().effectCode != 0) {
            self->GetCoroutines().Start(std::make_shared<CoWpnEfctMsg>(m_action.actingSide));
            return true;
        }
        [[fallthrough]];
    case kLightShown:
        m_resume = kCurseShown;
        if ((command == BT_C_FINISHER || command == BT_C_ATTACK) && m_action.attackerSlot == m_action.defenderSlot) {
            m_name = SlotFighterName(m_action.actingSide);
            m_args = {QXFramework::String_Arg(m_name)};
            if (game && game->MessageWaitString(GetText(kTextCurse), 3, m_args)) return true;
        }
        [[fallthrough]];
    case kCurseShown:
        if (CommandIndex(command) == 4) {
            // Nothing: no defence and no direction, only the window closes.
            m_resume = kDirected;
            if (self->MessageWindowClose(false)) return true;
            m_resume = kFinished;
            return false;
        }
        m_resume = kDefenceShown;
        m_name = SlotFighterName(m_action.otherSide);
        m_args = {QXFramework::String_Arg(m_name)};
        if (game && game->MessageWaitString(GetText(kDefenceTexts[CommandIndex(GetSide(m_action.otherSide & 1).command)]),
                                            2, m_args))
            return true;
        [[fallthrough]];
    case kDefenceShown:
        m_resume = kDirected;
        if (auto direction = MakeDirection(&CurrentAction, m_damage)) {
            self->GetCoroutines().Start(direction);
            return true;
        }
        [[fallthrough]];
    default: m_resume = kFinished; return false;
    }
}

} // namespace Battle

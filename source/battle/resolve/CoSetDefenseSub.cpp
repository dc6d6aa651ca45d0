/*
 * Announces the defending side's command, then chooses a pose and a direction script for it, and
 * holds for some frames before publishing the script in the shared DefenceScript. The command is
 * read afresh from the side's state in the announcement and again in the choice. The pose
 * therefore appears only after the message wait has ended.
 */
#include "battle/resolve/CoSetDefenseSub.h"

#include "battle/resolve/CoSetOffenseSub.h"
#include "battle/resolve/ResolveNames.h"
#include "battle/resolve/SlotPose.h"
#include "battle/resolve/SlotScripts.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "game/script/GameBehaviour.h"

#include <array>

namespace Battle {

namespace CoSetDefenseSubLocal {

// Announcements by defending command.
constexpr std::array<TextID, 5> kDefenceTexts = {574, 575, 576, 579, 573};
constexpr int kHoldFrames = 30;

// Anything outside 0 to 4 uses the last entry: command 7 or -1 gives index 4, text 573.
std::size_t CommandIndex(int command) { return command >= 0 && command < 5 ? std::size_t(command) : 4; }

// Whether a fighter with the player-model flag holds a shield: a player character's equipped one,
// a transformed monster's while it stays transformed.
bool HoldsShield(int slot) {
    // The player record decides first; the fighter's own parameters count only when the slot has
    // none.
    if (const GameWork::PlayerParam* player = GetSlotPlayerParam(slot)) return player->shield != 0;
    const GameWork::Param* p = GetSlot(slot)->param;
    return p && p->bt_stat.transform && p->bt_stat.shield != 0;
}

} // namespace CoSetDefenseSubLocal

bool CoSetDefenseSub::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kStart: {
        m_resume = kAnnounced;
        auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
        m_name = SlotFighterName(m_side);
        m_args = {QXFramework::String_Arg(m_name)};
        const int command = GetSide(m_side & 1).command;
        if (game && game->MessageWaitString(GetText(CoSetDefenseSubLocal::kDefenceTexts[CoSetDefenseSubLocal::CommandIndex(command)]), 2, m_args)) return true;
        [[fallthrough]];
    }
    case kAnnounced:
        Choose(self);
        m_resume = kHolding;
        m_wait = CoSetDefenseSubLocal::kHoldFrames;
        return true;
    case kHolding:
        // The count drops before the test: from 30, the first 29 calls here return true and the
        // 30th goes on to publish the script.
        if (--m_wait > 0) return true;
        DefenceScript = m_script;
        [[fallthrough]];
    default: m_resume = kFinished; return false;
    }
}

void CoSetDefenseSub::Choose(const QXFramework::Behaviour::Ptr& self) {
    const bool playerModel = GetSlot(m_side)->playerModel == 1;
    switch (GetSide(m_side & 1).command) {
    case BT_C_MAGIC_DEFENCE:
        m_pose = playerModel ? 8 : 5;
        m_script = MagicDefenceScript();
        break;
    case BT_C_COUNTER: CounterMotion(m_side, m_pose, m_script); break;
    case BT_C_DEFEND:
        m_pose = playerModel ? (CoSetDefenseSubLocal::HoldsShield(m_side) ? 6 : 7) : 4;
        m_script = ReceiveScriptB();
        break;
    case BT_C_SURRENDER:
        m_pose = playerModel ? 2 : 4;
        m_script = ReceiveScriptA();
        break;
    default:
        m_pose = 0;
        m_script = StanceScript();
        break;
    }
    // Pose 0 is the plain stance of the default case, and the slot's animation registration is
    // then left as it is.
    if (m_pose != 0) SetSlotDefencePose(self, m_side, m_pose);
}

} // namespace Battle

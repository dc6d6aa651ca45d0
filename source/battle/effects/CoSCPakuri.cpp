/*
 * Copies stats in the first run and recomputes the user's in the second, so the new values take
 * effect after the message has been started. The camera, flash and stance come first and do not
 * depend on the slots having records.
 */
#include "battle/effects/CoSCPakuri.h"

#include "battle/effects/EffectSteps.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattlePresentation.h"
#include "battle/rules/ability/CopycatRules.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/text/GameText.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoSCPakuriLocal {

constexpr TextID kCopied = 521;
constexpr TextID kNothing = 568;

} // namespace CoSCPakuriLocal

CoSCPakuri::CoSCPakuri(const MGC_CNTRL* control) {
    if (control) {
        m_side = control->side;
        m_other = control->otherSide;
    }
}

bool CoSCPakuri::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        // Runs whether or not a stat was copied, because m_resume does not record the outcome.
        Game::CalcFighterParam(GetSlot(m_side)->fighter);
        m_resume = kFinished;
        return false;
    }
    MoveCameraToSlot(m_side, 1, 360, 1000.0f, PerFrame(120));
    ScreenFlash(self, {0, 0, 0}, 4, PerFrame(60));
    SetSlotStance(self, m_side);
    BattleSlot& user = *GetSlot(m_side);
    const BattleSlot& opponent = *GetSlot(m_other);
    m_resume = 1;
    // With a record missing nothing is copied, but the coroutine still takes its second run.
    if (!user.param || !opponent.param) return true;
    // The overrides are written to the user's own bt_stat; the opponent is only read.
    const CopycatResult result = CopyHigherStats(*user.param, *opponent.param, user.param->bt_stat);
    auto* owner = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!owner) return true;
    if (result.count > 0)
        owner->MessageWaitString(GetText(CoSCPakuriLocal::kCopied), 0,
                                 {QXFramework::String_Arg(user.param->name), QXFramework::String_Arg(opponent.param->name)});
    else
        owner->MessageWaitString(GetText(CoSCPakuriLocal::kNothing), 0);
    // The result of the message call is not passed on: true is returned in both cases, and the
    // next run ends the coroutine.
    return true;
}

} // namespace Battle

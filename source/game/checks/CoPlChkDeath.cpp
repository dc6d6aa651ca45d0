/*
 * Turns the result of a damage calculation into its scenes and leaves -1 for a death or 0
 * otherwise in DeathCheckResult. The damage message comes first, then ByResult picks the death,
 * revival or plain ending and sets the step where operator() takes up again. Exits go through
 * Finish, so the shared answer is written on each of them.
 */
#include "game/checks/CoPlChkDeath.h"

#include "foundation/records/Param.h"
#include "framework/object/Object.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/death/Death.h"

namespace Game {

namespace CoPlChkDeathLocal {

constexpr TextID kDamageText = 2388;
constexpr TextID kDroppedDeadText = 2395;
constexpr TextID kRevivalText = 2510;
constexpr TextID kResurrectorText = 2511;
constexpr TextID kResurrectorGoneText = 2512;
constexpr unsigned kMessageFlags = 0;
// A monster's piece on the board is its behaviour's object 46 above its fighter number.
constexpr int kMonsterIdBase = 46;
constexpr int kDeathSceneMode = 0;

} // namespace CoPlChkDeathLocal

CoPlChkDeath::CoPlChkDeath(int target, int damageResult)
    : param(GetFighterParams(target).second), target(target), damageResult(damageResult) {}

bool CoPlChkDeath::Finish(int result) {
    DeathCheckResult = result;
    m_resume = kFinished;
    return false;
}

bool CoPlChkDeath::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    // Without a fighter there is nothing to show and nobody who died.
    if (!game || !param) return Finish(0);
    switch (m_resume) {
    case kBegin:
        m_resume = kByResult;
        // The range test relies on the order of the result values from kAlive to kRevived. A
        // negative DamageValue suppresses the message, while 0 is still announced.
        if (damageResult >= kAlive && damageResult <= kRevived && DamageValue >= 0 &&
            game->MessageWait(
                CoPlChkDeathLocal::kDamageText, CoPlChkDeathLocal::kMessageFlags,
                {QXFramework::String_Arg(param->name), QXFramework::String_Arg::FromNumber(DamageValue)}))
            return true;
        [[fallthrough]];
    case kByResult:
        return ByResult(*game);
    case kEnemyDead:
    case kDevilDeath:
        return Finish(-1);
    case kDeathScene:
        m_resume = kDevilDeath;
        // Comes after the death scene, so the piece changes back once the death has been shown.
        // The answer is -1 whether or not there was anything to wait for.
        if (game->DevilDeath(target)) return true;
        return Finish(-1);
    case kRevivalScene:
        m_resume = kRevivalShown;
        if (game->MessageWait(damageResult == kRevived ? CoPlChkDeathLocal::kRevivalText : CoPlChkDeathLocal::kResurrectorText, CoPlChkDeathLocal::kMessageFlags,
                              {QXFramework::String_Arg(param->name)}))
            return true;
        [[fallthrough]];
    case kRevivalShown:
        m_resume = kResurrectorGone;
        // A broken resurrector gets this second message after the revival text; the other revivals
        // fall through to the answer 0.
        if (damageResult == kResurrectorBroke && game->MessageWait(CoPlChkDeathLocal::kResurrectorGoneText, CoPlChkDeathLocal::kMessageFlags))
            return true;
        [[fallthrough]];
    default:
        return Finish(0);
    }
}

bool CoPlChkDeath::ByResult(QXFramework::Behaviour& self) {
    auto& game = static_cast<GameBehaviour&>(self);
    switch (damageResult) {
    case kDead:
        if (IsEnemyFighter(target)) {
            // Hidden before the message, so the monster is already off the board while its death
            // is announced.
            if (const auto piece = game.GetObject(target + CoPlChkDeathLocal::kMonsterIdBase)) piece->SetVisible(0);
            m_resume = kEnemyDead;
            if (game.MessageWait(CoPlChkDeathLocal::kDroppedDeadText, CoPlChkDeathLocal::kMessageFlags, {QXFramework::String_Arg(param->name)}))
                return true;
            return Finish(-1);
        }
        m_resume = kDeathScene;
        if (GameWork::Death::GetInstance().AnmDeath(game, target, CoPlChkDeathLocal::kDeathSceneMode)) return true;
        // With nothing to wait for, operator() is entered again at once. m_resume already names
        // the next step, so the call does not come back to this one.
        return (*this)(game.shared_from_this());
    case kRevived:
    case kResurrected:
    case kResurrectorBroke:
        m_resume = kRevivalScene;
        // Only a player carries revival items; the scene shows a player's piece.
        if (IsPlayerFighter(target) && GameWork::Death::GetInstance().AnmRevive(game, target)) return true;
        return (*this)(game.shared_from_this());
    default:
        return Finish(0);
    }
}

} // namespace Game

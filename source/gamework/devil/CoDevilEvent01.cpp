/*
 * Runs a status spell over a list of players as a resumable state machine. Returning true hands
 * control back until the started animation, fade or spell is over, and m_resume names the case to
 * enter then. The opening collects the targets, the steps from kNext to kStatusSet repeat with
 * index as the cursor, and the last steps restore the board and go back to the caster. Magic is a
 * shared instance that reports through its fields, so the outcome of a call is read in the step
 * that follows it.
 */
#include "gamework/devil/CoDevilEvent01.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/FieldFormulas.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "gamework/devil/Devil.h"
#include "gamework/devil/DevilSpellOpening.h"
#include "gamework/magic/CoGoToSquare.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/DevilEventDraws.h"

namespace GameWork {

namespace CoDevilEvent01Local {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kPosed,
    kNext,
    kFadedOut,
    kThere,
    kMirrored,
    kProbed,
    kCast,
    kStatusSet,
    kEndFadedOut,
    kBack,
};

constexpr int kCastPose = 9;

// Prefers the main loop as the owner handed to EndShake and RestoreBoardHooks. Without a Main or a
// running loop the fallback is used, so the result is null only if the fallback is.
Behaviour::Ptr HookOwner(Behaviour& self, const Behaviour::Ptr& fallback) {
    QXFramework::Main* main = self.GetMain();
    std::shared_ptr<Game::MainLoop> loop = main ? Game::FindMainLoop(*main) : nullptr;
    return loop ? Behaviour::Ptr(loop) : fallback;
}

// Casts the spell of an ailment on target; false for a status without one.
bool CastSpell(Magic& magic, int caster, int target, int status, const Behaviour::Ptr& self) {
    // The result tells the caller whether to suspend: true means a spell was started with self,
    // false lets the step loop run on at once. Statuses 11, 12, 13 and 19 share Down, which gets
    // the status as an argument to tell them apart.
    switch (status) {
    case 1: magic.Nemunemu(caster, target, self); return true;
    case 2: magic.Burutti(caster, target, self); return true;
    case 3: magic.Uriri(caster, target, self); return true;
    case 5: magic.Dorie(caster, target, self); return true;
    case 6: magic.Tatarie(caster, target, self); return true;
    case 7: magic.Tukaunan(caster, target, self); return true;
    case 8: magic.Koburattyo(caster, target, self); return true;
    case 11: case 12: case 13: case 19: magic.Down(caster, target, status, self); return true;
    case 24: magic.Fugutirin(caster, target, self); return true;
    case 28: magic.Berobero(caster, target, self); return true;
    default: return false;
    }
}

} // namespace CoDevilEvent01Local

bool CoDevilEvent01::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = CoDevilEvent01Local;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Setting kFinished before leaving makes this a final exit, not a pause.
    if (!game || player < 0 || player >= 4) {
        m_resume = kFinished;
        return false;
    }
    Magic& magic = Magic::GetInstance();
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            // m_resume stays at kStart while the opening runs, so each wake-up comes back here and
            // steps it again until it has nothing left to wait for.
            if (opening.Step(*game)) return true;
            if (!opening.Targeted()) {
                m_resume = kFinished;
                return false;
            }
            // The next step is stored before the call, so it is right both when the pose suspends
            // this coroutine and when the loop simply continues.
            m_resume = L::kPosed;
            if (Game::PlayerObject(*game, player, L::kCastPose, Game::CoPlayerObject::kPlayOnceWait)) return true;
            continue;

        case L::kPosed:
            index = 0;
            m_resume = L::kNext;
            continue;

        case L::kNext:
            if (index >= opening.Targets().count) {
                m_resume = L::kEndFadedOut;
                if (game->FadeOut(kFadeFrames)) return true;
                continue;
            }
            target = opening.Targets().fighters[std::size_t(index)];
            m_resume = L::kFadedOut;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;

        case L::kFadedOut:
            // The draw comes before the mirror and success checks, so a random number is used up
            // even for a target that escapes the ailment.
            status = DevilEventDraws::DrawDebilitateStatus();
            m_resume = L::kThere;
            return game->StartCo(Game::GameBehaviour::MakeCo<CoGoToSquare>(target, false));

        case L::kThere:
            // The chance is a global and depends on the pair of players, so it is worked out again
            // for each target before the checks start.
            Game::SuccessChance = Game::CalcSuccessChance(player, target, -1);
            m_resume = L::kMirrored;
            magic.MagicMirror(player, target, 1, self);
            return true;

        case L::kMirrored:
            // A reflected spell ends this target's turn: the probability check, the spell and the
            // status are all skipped.
            if (magic.reflected != 0) {
                ++index;
                m_resume = L::kNext;
                continue;
            }
            m_resume = L::kProbed;
            magic.CheckProbality(player, target, self);
            return true;

        case L::kProbed:
            if (magic.failed != 0) {
                ++index;
                m_resume = L::kNext;
                continue;
            }
            m_resume = L::kCast;
            // A status without a spell, such as 4, gives false here; kCast is then entered at once
            // and the status is still applied.
            if (L::CastSpell(magic, player, target, status, self)) return true;
            continue;

        case L::kCast:
            // Replaces the drawn status with what is left of it after the spell, so the next call
            // sets the outcome and not the draw.
            status = DevilEventDraws::StatusAfterSpell(status, magic.sleepBlocked != 0, magic.drunkBlocked != 0);
            m_resume = L::kStatusSet;
            if (game->PlSetStatus(target, status, 0)) return true;
            continue;

        case L::kStatusSet:
            ++index;
            m_resume = L::kNext;
            continue;

        // Reached once index has passed the last target and the screen has faded out. Shaking is
        // ended and the hooks are restored before the view travels back to the caster.
        case L::kEndFadedOut: {
            const QXFramework::Behaviour::Ptr owner = L::HookOwner(*game, self);
            magic.EndShake(*owner);
            Devil::RestoreBoardHooks(*game, owner);
            m_resume = L::kBack;
            return game->StartCo(Game::GameBehaviour::MakeCo<CoGoToSquare>(player, false));
        }

        case L::kBack:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

/*
 * Runs the opening, casts the summoning spell for the player and reports through the shared Devil
 * instance whether a battle came of it. The coroutine suspends by returning true and continues at
 * m_resume. Every way out writes summonsResult, so whoever reads it after the end does not see the
 * value of an earlier run.
 */
#include "gamework/devil/CoDevilEvent07.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "gamework/devil/Devil.h"
#include "gamework/devil/DevilSpellOpening.h"
#include "gamework/magic/Magic.h"

namespace GameWork {

namespace CoDevilEvent07Local {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kSummoned,
    kSprites,
};

// Gives the main loop as owner for the board clean-up, or the fallback when there is no loop.
Behaviour::Ptr HookOwner(Behaviour& self, const Behaviour::Ptr& fallback) {
    QXFramework::Main* main = self.GetMain();
    std::shared_ptr<Game::MainLoop> loop = main ? Game::FindMainLoop(*main) : nullptr;
    return loop ? Behaviour::Ptr(loop) : fallback;
}

} // namespace CoDevilEvent07Local

bool CoDevilEvent07::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = CoDevilEvent07Local;
    Devil& devil = Devil::GetInstance();
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game || player < 0 || player >= 4) {
        // Even the early exit clears the shared result, since it may still hold 1 from an earlier
        // summons.
        devil.summonsResult = 0;
        m_resume = kFinished;
        return false;
    }
    Magic& magic = Magic::GetInstance();
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            result = 0;
            if (opening.Step(*game)) return true;
            if (!opening.Targeted()) {
                devil.summonsResult = 0;
                m_resume = kFinished;
                return false;
            }
            m_resume = L::kSummoned;
            magic.Heicomeon(player, self);
            return true;

        case L::kSummoned: {
            const QXFramework::Behaviour::Ptr owner = L::HookOwner(*game, self);
            magic.EndShake(*owner);
            Devil::RestoreBoardHooks(*game, owner);
            Game::GameBehaviour::UpdateBattleMarks(-1);
            // The battle field is read after the refresh with -1 and before the one for this
            // player, so the result records the state between the two calls. Keep this order when
            // changing the step.
            if (GetPlayerParam(player).battle != 0) result = 1;
            Game::GameBehaviour::UpdateBattleMarks(player);
            m_resume = L::kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        }

        case L::kSprites:
        default:
            // The result is published only once the sprites are ready, at the same moment the
            // coroutine finishes.
            devil.summonsResult = result;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

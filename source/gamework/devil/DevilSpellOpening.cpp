/*
 * Runs as a small state machine that a spell event steps once a frame. It either shows a message
 * and ends without targets, or keeps a copy of the collected list and prepares the magic's
 * drawing.
 */
#include "gamework/devil/DevilSpellOpening.h"

#include "game/map/BoardMap.h"
#include "game/script/GameBehaviour.h"
#include "gamework/SceneWork.h"
#include "gamework/magic/Magic.h"

namespace GameWork {

namespace DevilSpellOpeningLocal {

// Every other player in play, on any square of the loaded map.
constexpr int kTargetKind = 4;

} // namespace DevilSpellOpeningLocal

bool DevilSpellOpening::Step(Game::GameBehaviour& game) {
    for (;;) {
        switch (m_step) {
        case kCollect:
            // A result other than 0 means that nobody was collected.
            if (Game::CollectTargets(DevilSpellOpeningLocal::kTargetKind, 0, Game::LoadedMapId) != 0) {
                // The next step is set before the wait, because returning true leaves the function
                // and the next call resumes from m_step.
                m_step = kNoTarget;
                if (game.MessageWait(m_noTargetText, 0)) return true;
                continue;
            }
            m_targets = Game::TargetList;
            m_step = kOverlay;
            if (game.ReadOverlay(0)) return true;
            continue;
        case kOverlay: {
            Magic& magic = Magic::GetInstance();
            magic.fxMode = 0;
            magic.drawMode = 0;
            SceneAnimeBase = 0;
            magic.InstallDrawHooks(game);
            m_step = kDone;
            return false;
        }
        // Reached after the message with m_step still kNoTarget, which is why Targeted then
        // answers false.
        default:
            return false;
        }
    }
}

} // namespace GameWork

/*
 * Takes the board to another square as a resumable sequence, storing the next state before each
 * step that may wait, so that a true return goes on there and a false one runs straight on.
 */
#include "gamework/magic/CoGoToSquare.h"

#include "foundation/records/PlayerParam.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"

namespace GameWork {

namespace CoGoToSquareLocal {

constexpr int kFadeFrames = 32;

} // namespace CoGoToSquareLocal

bool CoGoToSquare::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m_resume = kFaded;
            if (m_fadeOut && game->FadeOut(CoGoToSquareLocal::kFadeFrames)) return true;
            continue;
        case kFaded: {
            // Read only after the fade-out, so the square is the fighter's current one; with
            // m_fighter at -1 the constructor's square stays.
            if (m_fighter >= 0) {
                const Param& p = Game::FighterParam(m_fighter);
                m_map = int(p.map);
                m_cx = int(p.cx);
                m_cy = int(p.cy);
            }
            game->ReadMap(m_map);
            game->SetMapPosition(m_cx, m_cy);
            m_resume = kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        }
        case kSprites:
            game->FadeIn(CoGoToSquareLocal::kFadeFrames);
            m_resume = kShown;
            // Yields once for the fade-in; kShown has no case of its own, so the next call ends in
            // default.
            return true;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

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
            const Param& p = Game::FighterParam(m_fighter);
            game->ReadMap(int(p.map));
            game->SetMapPosition(int(p.cx), int(p.cy));
            m_resume = kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        }
        case kSprites:
            game->FadeIn(CoGoToSquareLocal::kFadeFrames);
            m_resume = kShown;
            return true;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

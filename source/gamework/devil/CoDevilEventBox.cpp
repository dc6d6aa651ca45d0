/*
 * Plays a short scene as a resumable step machine: it loads the board map, fades in, shows the
 * message held in text and fades out. Most steps store their successor in m_resume before a call
 * that may need more frames, so a true result resumes there later and a false one goes on at once.
 */
#include "gamework/devil/CoDevilEventBox.h"

#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"

namespace GameWork {

namespace CoDevilEventBoxLocal {

enum Step {
    kStart = QXFramework::Behaviour::Co::kStart,
    kSprites,
    kFadedIn,
    kTold,
    kFadedOut,
};

} // namespace CoDevilEventBoxLocal

bool CoDevilEventBox::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = CoDevilEventBoxLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            game->ReadMap(0);
            game->SetMapPosition(kColumn, kRow);
            m_resume = L::kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;

        case L::kSprites:
            // Gives the frame back whatever the fade-in reports, so the message step begins on a
            // later call.
            game->FadeIn(kFadeFrames);
            m_resume = L::kFadedIn;
            return true;

        case L::kFadedIn:
            m_resume = L::kTold;
            if (game->MessageWait(text, 0)) return true;
            continue;

        case L::kTold:
            m_resume = L::kFadedOut;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;

        case L::kFadedOut:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

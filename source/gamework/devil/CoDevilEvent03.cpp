/*
 * Plays the caster's spell pose, returns the piece to its standing pose, stores a drawn closing
 * time in the world's turn record and shows a message. One state machine serves both kinds of
 * closing: the closing member picks the field to write and the text to show, so a derived class
 * needs to pass nothing but a different value.
 */
#include "gamework/devil/CoDevilEvent03.h"

#include "foundation/records/WorldRecord.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/DevilEventDraws.h"

namespace GameWork {

namespace CoDevilEvent03Local {

enum Step {
    kStart = QXFramework::Behaviour::Co::kStart,
    kPosed,
    kStood,
    kTold,
};

constexpr int kCastPose = 9;
constexpr int kStandPose = 1;
constexpr int kBoxesClosedText = 1212;
constexpr int kShopsClosedText = 1238;

} // namespace CoDevilEvent03Local

bool CoDevilEvent03::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = CoDevilEvent03Local;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game || player < 0 || player >= 4) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            m_resume = L::kPosed;
            if (Game::PlayerObject(*game, player, L::kCastPose, Game::CoPlayerObject::kPlayOnceWait))
                return true;
            continue;

        case L::kPosed:
            m_resume = L::kStood;
            if (Game::PlayerObject(*game, player, L::kStandPose, 0)) return true;
            continue;

        case L::kStood: {
            TURN& turn = World().turn;
            (closing == kBoxes ? turn.box : turn.shop) = DevilEventDraws::DrawClosedTurns();
            m_resume = L::kTold;
            if (game->MessageWait(closing == kBoxes ? L::kBoxesClosedText : L::kShopsClosedText, 0))
                return true;
            continue;
        }

        case L::kTold:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

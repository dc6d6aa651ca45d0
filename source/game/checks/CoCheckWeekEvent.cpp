/*
 * Closes the weekly state in one resumable pass: DevilDeath is run for the players in turn, the
 * state is cleared in the turn record, and its closing message is shown between a fade-in and a
 * fade-out. The data is settled before the view is touched, so a state without a message ends with
 * no scene at all.
 */
#include "game/checks/CoCheckWeekEvent.h"

#include "foundation/records/WorldRecord.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/TurnSteps.h"

namespace Game {

namespace CoCheckWeekEventLocal {

enum Step : int { kDevilDeaths = 0, kEndState, kSprites, kFadedIn, kShown, kDone };

constexpr int kFadeFrames = 32;
constexpr int kCastleColumn = 66;
constexpr int kCastleRow = 60;
constexpr int kHibernation = 3;
constexpr int kSleepSlot = 1;

} // namespace CoCheckWeekEventLocal

int CoCheckWeekEvent::EndText(int kind) {
    switch (kind) {
    case 1:
        return 2542;
    case 2:
        return 2533;
    case 3:
        return 2567;
    case 4:
        return 2370;
    case 5:
        return 2348;
    case 6:
    case 7:
        return 2555;
    default:
        return 0;
    }
}

bool CoCheckWeekEvent::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    GameWork::TURN& turn = GameWork::World().turn;
    for (;;) {
        switch (m_resume) {
        case CoCheckWeekEventLocal::kDevilDeaths:
            // The index moves on before the wait, so a resumed call continues with the next player
            // and does not repeat the last one.
            while (m_index < GameWork::GetPlayerCount())
                if (game->DevilDeath(m_index++)) return true;
            m_resume = CoCheckWeekEventLocal::kEndState;
            continue;
        case CoCheckWeekEventLocal::kEndState:
            // The text has to be chosen while w_event still holds the kind, because it is zeroed a
            // few lines below. Kind 3, for example, gives 2567.
            m_text = EndText(turn.w_event);
            if (turn.w_event == CoCheckWeekEventLocal::kHibernation)
                for (GameWork::Enemy& enemy : GameWork::World().enemies)
                    enemy.m_param.p.status[CoCheckWeekEventLocal::kSleepSlot] = 0;
            turn.w_event = 0;
            // Kinds without a text have been cleared by now as well; they merely skip the map, the
            // fades and the message.
            if (m_text == 0) {
                m_resume = kFinished;
                return false;
            }
            Makers::readMap(*game, 0);
            Makers::setMapPosition(*game, CoCheckWeekEventLocal::kCastleColumn, CoCheckWeekEventLocal::kCastleRow);
            m_resume = CoCheckWeekEventLocal::kSprites;
            if (InitSprite(*game)) return true;
            continue;
        case CoCheckWeekEventLocal::kSprites:
            game->FadeIn(CoCheckWeekEventLocal::kFadeFrames);
            m_resume = CoCheckWeekEventLocal::kFadedIn;
            return true;
        case CoCheckWeekEventLocal::kFadedIn:
            m_resume = CoCheckWeekEventLocal::kShown;
            return game->MessageWait(TextID(m_text), 0);
        case CoCheckWeekEventLocal::kShown:
            m_resume = CoCheckWeekEventLocal::kDone;
            if (game->FadeOut(CoCheckWeekEventLocal::kFadeFrames)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game

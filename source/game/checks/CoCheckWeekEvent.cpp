#include "game/checks/CoCheckWeekEvent.h"

#include "foundation/records/WorldRecord.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/PieceSceneSteps.h"
#include "game/turn/TurnSteps.h"

namespace Game {

namespace {

enum Step : int { kDevilDeaths = 0, kEndState, kSprites, kFadedIn, kShown, kDone };

constexpr int kFadeFrames = 32;
constexpr int kCastleColumn = 66;
constexpr int kCastleRow = 60;
constexpr int kHibernation = 3;
constexpr int kSleepSlot = 1;

} // namespace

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
        case kDevilDeaths:
            while (m_index < GameWork::GetPlayerCount())
                if (game->DevilDeath(m_index++)) return true;
            m_resume = kEndState;
            continue;
        case kEndState:
            m_text = EndText(turn.w_event);
            if (turn.w_event == kHibernation)
                for (GameWork::Enemy& enemy : GameWork::World().enemies)
                    enemy.m_param.p.status[kSleepSlot] = 0;
            turn.w_event = 0;
            if (m_text == 0) {
                m_resume = kFinished;
                return false;
            }
            Makers::readMap(*game, 0);
            Makers::setMapPosition(*game, kCastleColumn, kCastleRow);
            m_resume = kSprites;
            if (InitSprite(*game)) return true;
            continue;
        case kSprites:
            game->FadeIn(kFadeFrames);
            m_resume = kFadedIn;
            return true;
        case kFadedIn:
            m_resume = kShown;
            return game->MessageWait(TextID(m_text), 0);
        case kShown:
            m_resume = kDone;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game

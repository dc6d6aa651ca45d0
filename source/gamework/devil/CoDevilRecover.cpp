/*
 * Restores the devil's record first and then shows it: the status display, a recovery pose, the
 * message, and a last change of the piece. Each step moves m_resume on before its call, so giving
 * a frame back never repeats a step.
 */
#include "gamework/devil/CoDevilRecover.h"

#include "foundation/records/WorldRecord.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/DevilRules.h"

namespace GameWork {

namespace CoDevilRecoverLocal {

enum Step {
    kStart = QXFramework::Behaviour::Co::kStart,
    kIcons,
    kPose,
    kMessage,
    kEnd,
};

constexpr int kRestored = 1237;
constexpr int kRecoverPose = 15;

} // namespace CoDevilRecoverLocal

bool CoDevilRecover::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = CoDevilRecoverLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game || player < 0 || player >= 4) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            // Comes ahead of the status object and the message, so both follow the change. It runs
            // once, because m_resume leaves kStart before the frame can end.
            DevilRules::RecoverDevil(GetPlayerParam(player).p);
            m_resume = L::kIcons;
            if (game->EntryStatusObject(player)) return true;
            continue;
        case L::kIcons:
            m_resume = L::kPose;
            if (Game::PlayerObject(*game, player, L::kRecoverPose, 0)) return true;
            continue;
        case L::kPose:
            m_resume = L::kMessage;
            if (game->MessageWait(L::kRestored, 0, {QXFramework::String_Arg(GetPlayerParam(player).p.name)}))
                return true;
            continue;
        case L::kMessage:
            m_resume = L::kEnd;
            // Replaces the recovery pose only when the message step is over.
            if (Game::PlayerObject(*game, player, 1, 0)) return true;
            continue;
        case L::kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

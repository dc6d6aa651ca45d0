#include "game/turn/CoEnding.h"

#include "foundation/records/GameState.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/checks/CoCheckEndGame.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "game/rules/Fighters.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/devil/Devil.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncWait.h"

namespace Game {

namespace CoEndingLocal {

constexpr int kDevilType = 8;
constexpr int kQuietReturn = 1;
constexpr unsigned kMarkFlag = 0x2;
constexpr unsigned kTraitorFlag = 0x200;
constexpr int kGathering = 1;
constexpr int kRankingEvent = 0;
// The members may now leave without ending the game.
constexpr int kDepartureExpected = 1;

bool Online() {
    return OnlineGame == 1 && net::QXMatchingInstance().IsInGroup();
}

// Online: this machine's own player, when it finished first; offline: the first player in first
// place; -1 when there is none.
int FindWinnerRow(bool online) {
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        if (online) {
            if (!net::QXMatchingInstance().IsSelf(player.netPlayerId)) continue;
            return player.rank == 1 ? i : -1;
        }
        if (player.rank == 1) return i;
    }
    return -1;
}

} // namespace CoEndingLocal

bool CoEnding::ReturnDevils(MainLoop& loop, const QXFramework::Behaviour::Ptr& self) {
    for (; m_player < GameWork::GetPlayerCount(); ++m_player) {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(m_player);
        if (m_resume == kDevils && player.p.type == CoEndingLocal::kDevilType) {
            m_resume = kDevilReturned;
            if (GameWork::Devil::GetInstance().DevilReturn(*self, m_player, CoEndingLocal::kQuietReturn)) return true;
        }
        m_resume = kDevils;
        player.flg &= ~CoEndingLocal::kMarkFlag;
        if (player.flg & CoEndingLocal::kTraitorFlag) loop.m_endingB = 1;
    }
    return false;
}

bool CoEnding::operator()(QXFramework::Behaviour::Ptr self) {
    auto* loop = dynamic_cast<MainLoop*>(self.get());
    if (!loop) {
        // Only the turn cycle runs an ending; anything else leaves for the logo at once.
        LeaveGame(0);
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            GameWork::World().turn.week += 1;
            RecalcAllPlayers();
            if (QXFramework::Main* main = loop->GetMain()) main->HideObjects();
            loop->m_endingB = 0;
            m_player = 0;
            m_resume = kDevils;
            continue;
        case kDevils:
        case kDevilReturned:
            if (ReturnDevils(*loop, self)) return true;
            // A story ended by a traitor goes to its ending without the gathering.
            m_resume = loop->m_endingB && !finalWeek ? kGathered : kGatheringOverlay;
            if (m_resume == kGatheringOverlay && loop->ReadOverlay(0)) return true;
            continue;
        case kGatheringOverlay:
            m_resume = kGathered;
            return loop->StartCo(Makers::playerIn(CoEndingLocal::kGathering, finalWeek));
        case kGathered:
            ResetGameFlags();
            SetFlag20(false);
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                // Players whom the computer stood in for are human again.
                GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
                if (player.com != 0 && player.pad_slot >= 0) player.com = 0;
            }
            m_resume = kEndingOverlay;
            if (loop->ReadOverlay(0)) return true;
            continue;
        case kEndingOverlay:
            m_resume = kSequenceDone;
            return loop->StartCo(Makers::endingMain(finalWeek));
        case kSequenceDone:
            RecalcAllPlayers();
            m_online = CoEndingLocal::Online();
            loop->m_winnerRow = CoEndingLocal::FindWinnerRow(m_online);
            m_resume = kSynced;
            if (!m_online) continue;
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                GameWork::GetPlayerParam(i).memberState = CoEndingLocal::kDepartureExpected;
            // Every machine finishes the ending before any leaves the room.
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        case kSynced:
            m_resume = kLeftGroup;
            if (m_online && net::QXMatchingInstance().LeaveGroupAll(net::AsOnline(self))) return true;
            continue;
        case kLeftGroup:
            m_resume = kRankingDone;
            if (loop->RunEvent(CoEndingLocal::kRankingEvent)) return true;
            continue;
        case kRankingDone:
            if (loop->m_winnerRow >= 0) loop->GrantEndAchievements(loop->m_winnerRow);
            // A machine without the winner grants nothing, and the completed story is not carried
            // into its next game.
            StoryCompleteFlag = 0;
            LeaveGame(0);
            [[fallthrough]];
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game

#include "event/story/Event_71.h"

#include "event/reward/Event_12.h"
#include "foundation/records/WorldRecord.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/turn/TurnWords.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

namespace Event {

namespace Event_71Local {

constexpr int kPose = 1;
constexpr int kZoom = 1;
constexpr int kQuestionFlags = 0x41;
constexpr int kLineFlags = 1;
constexpr int kQuestionMode = 3;
constexpr int kLineMode = 2;
constexpr int kYes = 0;

} // namespace Event_71Local

std::shared_ptr<EventBehaviour> Event_71::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_71>(eventNo);
}

Event_71::Event_71(int eventNo) : Event_G1(eventNo) {}

bool Event_71::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kStart:
            // Online the room owner's player answers for every machine. With computers only nobody
            // presses; every machine answers alike through the computers' automatic keys.
            if (net::QXMatchingInstance().IsInGroup() && !AllPlayersCpu()) {
                net::SyncGamepadInstance().BeginOwnerOperation();
                m_ownerInput = true;
            }
            m_resume = kShown;
            if (GodIN(Event_71Local::kPose, Event_71Local::kZoom)) return true;
            continue;

        case kShown:
            GodAnime(Event_71Local::kPose);
            // A computer-driven game answers yes, whatever an earlier scene left in the word. The
            // event runs between two turns, where the automatic input of the last turn may already
            // be off (a battle ends it): the computers' keys need it on.
            Game::CpuAnswerNo = 0;
            if (AllPlayersCpu()) Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            m_resume = kAnswered;
            if (MsgWait(kQuestion, Event_71Local::kQuestionFlags, Event_71Local::kQuestionMode)) return true;
            continue;

        case kAnswered:
            Game::EndAtPlannedWeek = GetWaitValue() == Event_71Local::kYes ? 1 : 0;
            if (Game::EndAtPlannedWeek == 0) {
                m_resume = kEnd;
                if (MsgWait(kPlayOn, Event_71Local::kLineFlags, Event_71Local::kLineMode)) return true;
                continue;
            }
            m_player = 0;
            m_resume = kSplit;
            if (MsgWait(kGathering, Event_71Local::kLineFlags, Event_71Local::kLineMode)) return true;
            continue;

        case kSplit:
            // A split ends the alliance for both partners, so each is split once, from its
            // lower-numbered member; the record is read again after every split.
            while (m_player < GameWork::GetPlayerCount()) {
                const int player = m_player++;
                if (GameWork::GetPlayerParam(player).union_p == -1) continue;
                Event_12::unEnd(self, this, player);
                return true;
            }
            m_resume = kEnd;
            continue;

        case kEnd:
        default:
            if (m_ownerInput) {
                net::SyncGamepadInstance().EndOwnerOperation();
                m_ownerInput = false;
            }
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event

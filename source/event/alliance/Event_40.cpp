/*
 * Sets up the alliance event and runs its frame: the constructor prepares the result screen's
 * positions and arrow paths, and operator() gathers the participants, starts one of the two
 * versions and hands out the achievement afterwards. The versions run as coroutines on the same
 * stack, and m_resume brings operator() back once they are finished. The static members exist once
 * in the program, so they carry over from one event object to the next unless set again, as
 * allianceLength is in the constructor.
 */
#include "event/alliance/Event_40.h"

#include "event/base/EventWork.h"
#include "event/rules/AllianceRules.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "net/QXMatching.h"

namespace Event {

namespace Event_40Local {

// The devil's bit of PlayerParam `flg`: the devil takes no part in alliances.
constexpr unsigned kDevilFlag = 0x4;

// The result screen's layout by slot: pieces on a diamond, the markers inside it.
constexpr std::array<Event_40::Point, Event_40::kMaxParticipants> kPieces{{{0, -44}, {-72, 0}, {72, 0}, {0, 44}}};
constexpr std::array<Event_40::Point, Event_40::kMaxParticipants> kMarkers{{{0, -30}, {-44, 0}, {44, 0}, {0, 28}}};
// Corner cell of each slot, and the six edge cells between two slots in the listed direction.
constexpr std::array<int, Event_40::kMaxParticipants> kCorner{8, 0, 7, 15};
// The edge from one slot to the other owns the six cells first to first + 5, numbered in that
// direction.
struct Edge {
    int from;
    int to;
    int first;
};
// Each pair of the four slots appears once. Together with the four corner cells the edges use the
// numbers 0 to 39, each exactly once.
constexpr std::array<Edge, 6> kEdges{{{1, 2, 1}, {0, 3, 9}, {1, 0, 16}, {1, 3, 22}, {0, 2, 28}, {3, 2, 34}}};

} // namespace Event_40Local

enum Event_40::Step : int { kVersionDone = kStart + 1 };

int Event_40::allianceLength = 0;
int Event_40::anchorX = 0;
int Event_40::anchorY = 0;
std::array<int, Event_40::kMaxParticipants> Event_40::zoomStep{};
int Event_40::twinkleOff = 0;
int Event_40::musicCountdown = 0;
int Event_40::notedSheets = 0;
int Event_40::notedBGs = 0;

Game::Maker<void(int, int)> Event_40::unlockAchievement{
    [](int player, int achievement) { UnlockAchievementForPlayer(AchievementStore::Instance(), player, achievement); }};

std::shared_ptr<EventBehaviour> Event_40::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_40>(eventNo);
}

Event_40::Event_40(int eventNo) : Event_G2(eventNo) {
    using namespace Event_40Local;
    allianceLength = AllianceRules::AllianceLength(int(GameWork::PevInstance().m_AlliancePeriod));
    piecePosition = kPieces;
    markerPosition = kMarkers;
    // Each edge fills two paths, the second being the first reversed. Edge {1, 2, 1} gives 0, 1,
    // 2, 3, 4, 5, 6, 7 from slot 1 to slot 2, and 7, 6, 5, 4, 3, 2, 1, 0 back.
    for (const Edge& edge : kEdges) {
        auto& forward = arrowPath[std::size_t(edge.from)][std::size_t(edge.to)];
        auto& backward = arrowPath[std::size_t(edge.to)][std::size_t(edge.from)];
        forward[0] = kCorner[std::size_t(edge.from)];
        forward[7] = kCorner[std::size_t(edge.to)];
        backward[0] = kCorner[std::size_t(edge.to)];
        backward[7] = kCorner[std::size_t(edge.from)];
        for (int k = 0; k < 6; ++k) {
            forward[std::size_t(1 + k)] = edge.first + k;
            backward[std::size_t(6 - k)] = edge.first + k;
        }
    }
}

bool Event_40::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kStart: {
            participantCount = 0;
            for (int i = 0; i < GameWork::GetPlayerCount() && participantCount < kMaxParticipants; ++i) {
                // A devil gets no slot and the later players move up: with player 1 the devil
                // among four, participants is 0, 2, 3, -1 and slotOf is 0, -1, 1, 2.
                if (GameWork::GetPlayerParam(i).flg & Event_40Local::kDevilFlag) continue;
                slotOf[std::size_t(i)] = participantCount;
                participants[std::size_t(participantCount++)] = i;
            }
            m_resume = kVersionDone;
            // Only a roll of 1 brings the goddess; any other value runs the god's version.
            if (Work.bgmRoll == 1 ? goddess(self) : god(self)) return true;
            continue;
        }
        case kVersionDone: {
            const int acting = GameWork::World().currentPlayer;
            // Read after the version has run, so it is the partner the event left the player with;
            // a negative value means no alliance and no achievement.
            const int partner = GameWork::GetPlayerParam(acting).union_p;
            if (partner >= 0) {
                unlockAchievement(acting, kAchievement);
                if (net::QXMatchingInstance().IsInGroup()) unlockAchievement(partner, kAchievement);
            }
            m_resume = kFinished;
            return false;
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event

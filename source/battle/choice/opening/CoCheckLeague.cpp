/*
 * A coroutine that joins three texts into one message, one text per resume step. A step that
 * returns true waits, and the next call goes on from the step stored in m_resume.
 */
#include "battle/choice/opening/CoCheckLeague.h"

#include "game/script/GameBehaviour.h"

#include <utility>

namespace Battle {

namespace CoCheckLeagueLocal {

constexpr TextID kTextRegrettably = 537;
constexpr TextID kTextCannotCome = 538;
// The first text leaves the window open for the next; the last closes it.
constexpr unsigned kKeepOpen = 1;
constexpr unsigned kTypeAndClose = 2;
constexpr int kMessageSlot = 0;

enum Resume : int { kStart = 0, kName, kReason, kEnd };

} // namespace CoCheckLeagueLocal

CoCheckLeague::CoCheckLeague(std::string partnerName, TextID reason) : m_name(std::move(partnerName)), m_reason(reason) {}

bool CoCheckLeague::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kStart:
        m_args = {QXFramework::String_Arg(m_name)};
        // Stored before the text starts, because a true result returns at once; with the old value
        // left in place, the next call would start this step over.
        m_resume = CoCheckLeagueLocal::kName;
        if (game->MessageWait(CoCheckLeagueLocal::kTextRegrettably, CoCheckLeagueLocal::kKeepOpen, m_args)) return true;
        [[fallthrough]];
    case CoCheckLeagueLocal::kName:
        m_resume = CoCheckLeagueLocal::kReason;
        if (game->WindowTextOutStringId(CoCheckLeagueLocal::kMessageSlot, m_reason, QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f,
                                        0.0f))
            return true;
        [[fallthrough]];
    case CoCheckLeagueLocal::kReason:
        // After a wait on the last text the next call arrives with kEnd, which has no case of its
        // own and finishes in default.
        m_resume = CoCheckLeagueLocal::kEnd;
        if (game->MessageWait(CoCheckLeagueLocal::kTextCannotCome, CoCheckLeagueLocal::kTypeAndClose)) return true;
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle

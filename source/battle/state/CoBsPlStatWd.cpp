#include "battle/state/CoBsPlStatWd.h"

namespace Battle {

CoBsPlStatWd::CoBsPlStatWd(int participant, const std::array<int, 2>&, QXFramework::WinType, int)
    : m_participant(participant) {}

bool CoBsPlStatWd::operator()(QXFramework::Behaviour::Ptr) {
    // On the null presentation the window is open and done at once, and shows nothing.
    m_resume = kFinished;
    return false;
}

void SetStatusWindowHp(const std::shared_ptr<QXFramework::Behaviour>&, QXFramework::WinType,
                       GameWork::Param*) {}

void CreateParticipantFace(const std::shared_ptr<QXFramework::Behaviour>&, int, int, int, int) {}

} // namespace Battle

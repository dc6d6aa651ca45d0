#include "battle/aftermath/CoBedMain.h"

#include "battle/aftermath/BedTakeWork.h"

namespace Battle {

// Stand-in body until the aftermath's main sequence lands: it resets the take state and ends.
CoBedMain::CoBedMain(int winner, int loser, int endCode) : m_winner(winner), m_loser(loser), m_endCode(endCode) {}

CoBedMain::~CoBedMain() = default;

bool CoBedMain::operator()(BehaviourPtr) {
    ResetTakeWork();
    m_resume = kFinished;
    return false;
}

void CoBedMain::MakeActing(int, bool) {}

bool StartBedMain(const QXFramework::Behaviour::Ptr& behaviour, int winner, int loser, int endCode) {
    behaviour->GetCoroutines().Start(std::make_shared<CoBedMain>(winner, loser, endCode));
    return true;
}

} // namespace Battle

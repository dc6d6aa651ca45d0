#include "battle/aftermath/CoBnxMain.h"

namespace Battle {

// Stand-in until the forecast lands: it ends in its first step.
bool CoBnxMain::operator()(QXFramework::Behaviour::Ptr) {
    m_resume = kFinished;
    return false;
}

} // namespace Battle

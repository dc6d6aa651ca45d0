/*
 * Polls the shared fade list on each resume. The wait is on the whole list, so a fade added by any
 * other starter prolongs it.
 */
#include "battle/present/CoS3TransFadeWait.h"

#include "battle/present/BattleWorks.h"
#include "kernel/memory/QXAllocator.h"

namespace Battle {

bool CoS3TransFadeWait::operator()(QXFramework::Behaviour::Ptr) {
    if (!TaWorks().empty()) return true;
    m_resume = kFinished;
    return false;
}

bool S3TransFadeWait(QXFramework::Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(
        std::allocate_shared<CoS3TransFadeWait>(QX::Allocator<CoS3TransFadeWait>()));
    return true;
}

} // namespace Battle

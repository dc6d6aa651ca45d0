#include "battle/standins/BtMagic.h"

namespace Battle {

BtMagic& BtMagic::Instance() {
    static BtMagic instance;
    return instance;
}

bool BtMagic::FinishAllControls(const QXFramework::Behaviour::Ptr&) { return false; }

} // namespace Battle

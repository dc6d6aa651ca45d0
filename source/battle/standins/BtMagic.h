// The battle's magic effect player. Stand-in of the magic effects: no effect ever runs, so there is
// nothing to wait for and nothing to end.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class BtMagic {
public:
    // The one effect player, made on first use.
    static BtMagic& Instance();

    // Ends every effect program; true when an ending still runs on the behaviour's stack.
    bool FinishAllControls(const QXFramework::Behaviour::Ptr& behaviour);
};

} // namespace Battle

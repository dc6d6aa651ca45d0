// The devil recovers on a village its monsters hold: full hp and its ailments gone; the devil mark
// (status 10) stays.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoDevilRecover : public QXFramework::Behaviour::Co {
public:
    explicit CoDevilRecover(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
};

} // namespace GameWork

// The Hungry Homer's turn: a holder who owes no battle has one of its goods eaten
// (GameWork::Item::Mogumogu) before the turn goes on.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoCheckMogumogu : public QXFramework::Behaviour::Co {
public:
    static constexpr int kHungryHomer = 51;

    bool operator()(QXFramework::Behaviour::Ptr self) override;
};

} // namespace GameWork

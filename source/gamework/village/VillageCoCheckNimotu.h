// The parcel hand-in (Village::CheckNimotu): a player carrying the parcel into the village that
// asked for it is paid 5000 a week, and the parcel leaves the pocket.
#pragma once

#include "gamework/village/Village.h"

namespace GameWork {

class Village::CoCheckNimotu : public QXFramework::Behaviour::Co {
public:
    explicit CoCheckNimotu(Village& village) : m_village(village) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step { kCheck, kThanked, kPaid, kEnd };
    Village& m_village;
    int m_reward = 0;
};

} // namespace GameWork

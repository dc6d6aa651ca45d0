// A village visit.
// Stand-in until the villages: the visit starts (the first entry of Game::TargetList becomes 0)
// and the player leaves at once; it keeps the village's number.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/rules/SquareChecks.h"

namespace GameWork {

class CoVillage : public QXFramework::Behaviour::Co {
public:
    explicit CoVillage(int village) : village(village) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Game::TargetList.fighters[0] = 0;
        m_resume = kFinished;
        return false;
    }

    int village;
};

} // namespace GameWork

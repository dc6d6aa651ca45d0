// Area 2's entrance: the boss takes every player's bank money of continents 0 and 1 (the villages'
// totals go to 0), then its shadow rises and sinks twice over the board, the view moving on between
// the two.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
}

namespace Game {

class CoJsonIn : public QXFramework::Behaviour::Co {
public:
    explicit CoJsonIn(GameWork::Param* boss) : m_boss(boss) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Steps 1 and 2: the bank money of continents 0 and 1 into the boss's money (clamped after each
    // addition), every village's total 0 and the banks summed again.
    static void CollectBankMoney(GameWork::Param& boss);

private:
    GameWork::Param* m_boss;
    int m_frame = 0;
    int m_pass = 0;
    int m_wobble = 0;
};

} // namespace Game

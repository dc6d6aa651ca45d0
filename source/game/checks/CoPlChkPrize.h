// The bounty after one player defeated another: when the defeated player carries a bounty, the
// winner is told and receives it as money. The bounty itself stays on the defeated player.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
}

namespace Game {

class CoPlChkPrize : public QXFramework::Behaviour::Co {
public:
    // pay 1 pays; any other value does nothing.
    static constexpr int kPay = 1;

    CoPlChkPrize(int winner, int defeated, int pay, int messageFlags, int soundEffect)
        : winner(winner), defeated(defeated), pay(pay), messageFlags(messageFlags), soundEffect(soundEffect) {
    }
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The winner's record, set when the payment starts.
    GameWork::Param* winnerParam = nullptr;
    int winner;
    int defeated;
    int pay;
    int messageFlags;
    int soundEffect;

private:
    enum Resume : int { kBegin = 0, kAnnounced };
};

} // namespace Game

// Friday's bank raid (GameWork::Magic::JsonBank), the whole villain's turn while Friday holds his
// place: the board shows the bank's square, a money sign swells and pulses over the bank twice, and
// Friday takes a fiftieth of each player's savings, one message per player who lost something. The
// screen is left black for the turn loop to fade in.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoJsonBank : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kSprites, kShown, kSign, kGrow, kPulse, kShrink, kScrolled, kOpened, kRaid, kClosed, kEnd };
    int m_round = 0;
    int m_frame = 0;
    int m_player = 0;
};

} // namespace GameWork

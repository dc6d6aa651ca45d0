// Stand-in for the losses of a fallen player that the battle asks for: a player loses one treasure
// (or a whole stack) with the record change and the draw of the real loss, and nothing is shown.
// The death sequences replace it in place.
#pragma once

namespace QXFramework {
class Behaviour;
}

namespace GameWork {

class Death {
public:
    // Player 0-3 loses one treasure kind, drawn among the kinds held (low 7 bits of `trs` not 0):
    // all = 0 lowers its count by one, any other value empties it; the flag bit 0x80 stays, and
    // entry 93 gets it as every change of the treasure counts does. No kind held: no draw and
    // nothing taken. The message flags are not used here. Nothing is pushed on the behaviour: the
    // result is false, and lossResult is -1 when something was taken, else 0.
    static bool lose_treasure(QXFramework::Behaviour& behaviour, int player, int flags = 0, int all = 0);

    // The outcome of the last loss: 0 nothing taken, -1 something taken.
    static int lossResult;
};

} // namespace GameWork

// The death, revival and loss sequences of a player. The board's death check and the battle's
// aftermath reach the one instance through GetInstance (made on first use; its sequences fill its
// state).
//
// The single losses are stand-ins until the death sequences land: lose_treasure takes one treasure
// (or a whole stack) with the record change and the draw of the real loss and shows nothing; the
// other single losses take nothing, draw nothing and show nothing.
#pragma once

#include "foundation/core/Singleton.h"

namespace QXFramework {
class Behaviour;
}

namespace GameWork {

class Death : public Utility::Singleton<Death> {
public:
    // Each starts its sequence on the behaviour's stack and returns true when the caller must yield
    // until it has ended (false: it ended at once). The message flags are those of the messages.

    // Player 0-3 loses one treasure kind, drawn among the kinds held (low 7 bits of `trs` not 0):
    // all = 0 lowers its count by one, any other value empties it; the flag bit 0x80 stays, and
    // entry 93 gets it as every change of the treasure counts does. No kind held: no draw and
    // nothing taken.
    bool lose_treasure(QXFramework::Behaviour& behaviour, int player, int flags = 0, int all = 0);
    // Up to count (1-3) items or field magic.
    bool lose_item(QXFramework::Behaviour& behaviour, int player, int count, int flags = 0);
    bool lose_magic(QXFramework::Behaviour& behaviour, int player, int count, int flags = 0);
    // The money divided by divisor (at least 1 G).
    bool lose_money(QXFramework::Behaviour& behaviour, int player, int divisor, int flags = 0);
    // One village.
    bool lose_village(QXFramework::Behaviour& behaviour, int player, int flags = 0);
    // A weapon, armour, shield, or the battle magic.
    bool lose_arms(QXFramework::Behaviour& behaviour, int player, int flags = 0);

    // The outcome of the last loss: 0 nothing taken; -1 something taken (village, treasure, money,
    // equipment); for items and field magic the number of pieces taken.
    int lossResult = 0;

private:
    friend class Utility::Singleton<Death>;
    Death() = default;
};

} // namespace GameWork

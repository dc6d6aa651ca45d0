// The death, revival and loss sequences of a player on the board. The board's death check, the
// status check and the battle's aftermath reach the one instance through GetInstance (made on first
// use, destroyed at shutdown).
//
// Every sequence starts its coroutine on the given behaviour's stack and returns true when the
// caller must yield until it has ended (false: it ended at once). The message flags are those of
// the messages the sequence shows.
#pragma once

#include "foundation/core/Singleton.h"
#include "framework/script/Behaviour.h"

#include <array>

namespace GameWork {

class Death : public Utility::Singleton<Death> {
public:
    class Sprite;

    // The death of player 0-3 on the board (mode 0), or the Reaper's arrival (mode 1: the disaster
    // picture only, which stays on screen for the caller).
    bool AnmDeath(QXFramework::Behaviour& behaviour, int player, int mode);
    // The revival of player 0-3 by a carried revival item.
    bool AnmRevive(QXFramework::Behaviour& behaviour, int player);
    // One CRandom draw; 0 means the death is a disaster.
    int RollDisaster(int player);
    // The frame hook a death or revival scene leaves once its pictures are gone: the board's frame
    // update stays off, but the computer's queued presses still count down, since the message that
    // follows the scene waits for them.
    static void KeysOnlyFrame(QXFramework::Behaviour::Ptr behaviour);

    // One possession after an ordinary death; everything movable after a disaster.
    bool lose_goods0(QXFramework::Behaviour& behaviour, int player);
    bool lose_goods1(QXFramework::Behaviour& behaviour, int player);

    // Player 0-3 loses one treasure kind, drawn among the kinds held (low 7 bits of `trs` not 0):
    // all = 0 lowers its count by one, any other value empties it; the flag bit 0x80 stays, and
    // entry 93 gets it as every change of the treasure counts does.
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

    // The light beam of the ordinary death (rewritten by each one).
    std::array<QXFramework::Behaviour::GLINE, 46> beamLines{};
    // 1 while the beam hook makes falling sparks.
    int sparksOn = 0;
    // The outcome of the last loss: 0 nothing taken; -1 something taken (village, treasure, money,
    // equipment); for items and field magic the number of pieces taken.
    int lossResult = 0;

private:
    friend class Utility::Singleton<Death>;
    Death() = default;
};

} // namespace GameWork

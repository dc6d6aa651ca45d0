// The battle behaviour's small services that change the fighters' records and say so: money theft
// (Battle::CoBaZenitakeCom), the loss of all items, magic or money (CoBtClearBelong), the current
// cash (CoBtMsgNowMoney) and the loss of one piece of equipment (CoBtLostWeapon). Each pushes its
// coroutine on the behaviour and returns true; the caller yields until the stack is back to it.
// The battle behaviour's methods of the same names forward to them.
#pragma once

namespace GameWork {
class Param;
}
namespace QXFramework {
class Behaviour;
}

namespace Battle {

// Loss masks of BtClearBelong.
inline constexpr int kLoseItems = 1;
inline constexpr int kLoseMagic = 2;
inline constexpr int kLoseMoney = 4;

// The thief takes amount from the victim with its message: both money values move by amount and
// stay within -999999999 .. 999999999 (the victim may fall into debt). An amount below 1 moves
// nothing and says the victim had no money. Pushes its coroutine and returns true.
bool BaZenitakeCom(QXFramework::Behaviour& behaviour, GameWork::Param* thief, GameWork::Param* victim, int amount);

// The fighter of a slot loses, by mask: all items (1) and all field magic (2) of a player's record,
// and (4) its money when it is above 0. A monster slot has no pockets: bits 1 and 2 do nothing.
bool BtClearBelong(QXFramework::Behaviour& behaviour, int slot, int lossMask, bool withMessage);

// The current-cash message (always with message flags 2): changes nothing.
bool BtMsgNowMoney(QXFramework::Behaviour& behaviour, int slot, int unused = 0);

// A player's slot loses one piece of equipment, chosen by one Battle::PickRandom draw among its
// weapon, shield and armour in that order (no draw when it wears none). A fighter of class 8 keeps
// a chosen weapon. A monster slot loses nothing and draws nothing.
bool BtLostWeapon(QXFramework::Behaviour& behaviour, int slot);

} // namespace Battle

// The swaps of Mix-up and Soul Shuffle over Game::TargetList. A participant is an entry that is not
// struck out (-1), names a player of the game and carries the mark of a spell that landed
// (PlayerParam::flg FLG_TARGETED or FLG_ACTED); only participants give and take.
//
// Each swap but the villages' collects a field of every participant in list order and empties it,
// then hands the values out one by one from the last collected: Rand() % (list count) names a list
// position, drawn again until it is a participant that can take the value. A value that no
// participant can take (a record held more than its capacity) goes back to the player it came from,
// with a line on stderr and no further draw.
#pragma once

#include "gamework/rules/GoodsSpellRules.h"

namespace GameWork::GoodsSwaps {

using Draw = GoodsSpellRules::Draw;

bool IsParticipant(int entry);

// Money: a player takes a value while its money is 0.
void SwapMoney(const Draw& draw = GoodsSpellRules::GameDraw);
// Items (field magic): a player takes one while it holds fewer than its capacity m_item (m_magic);
// the pocket is sorted again after each change.
void SwapItems(const Draw& draw = GoodsSpellRules::GameDraw);
void SwapMagic(const Draw& draw = GoodsSpellRules::GameDraw);
// Weapons, then armour, shields, the attack magic with its count, the defence magic; a player takes
// one while its own of that kind is none. Then the battle values of every player are recomputed.
void SwapEquipment(const Draw& draw = GoodsSpellRules::GameDraw);
// Every village a participant owns goes to a participant drawn for it alone.
void SwapVillages(const Draw& draw = GoodsSpellRules::GameDraw);

} // namespace GameWork::GoodsSwaps

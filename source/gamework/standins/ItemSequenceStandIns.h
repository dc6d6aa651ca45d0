// Stand-ins of the item sequences until the pictures of the items land: each sequence's coroutine
// ends in its first step, with the game-flag effect of the real one (bit 0x20 cleared while it
// lives, for all but the trap status, the Trap Dodger and the Hungry Homer). The records that the
// sequences change inside their pictures stay as they are, except the warp jump's, which puts the
// acting player's piece on its target square, so that position and area agree, and the Heaven
// Horn's, which revives its holder (full HP, no longer dead, no bounty), so that a dead player
// holding one never acts dead.
#pragma once

#include "gamework/item/ItemSequences.h"

namespace GameWork::ItemStandIns {

ItemSequences::CoPtr MakeSequence(ItemSequences::Sequence sequence, int a, int b);

} // namespace GameWork::ItemStandIns

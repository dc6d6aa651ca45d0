// The buttons newly pressed this frame on the pad that decides for a battle slot: the pad of the
// player its fighter stands for (status entry 29), else of the fighter itself; the virtual pad (slot
// 5) for a computer player, a drunk player or a fighter that is no player.
#pragma once

#include <cstdint>

namespace Battle {

std::uint32_t ChoiceSlotTrigger(int slot);

} // namespace Battle

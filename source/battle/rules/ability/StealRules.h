// The record rules of the abilities that take something from the opponent for good: Steal takes
// one random item or field magic out of the opponent's pocket, Magic Attract cuts its remaining
// attack-magic uses.
#pragma once

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Battle {

// The order a Steal tries the pockets in, one draw: 1 items first, 0 field magic first.
int DrawStealOrder();

// Takes one random entry of the first pocket of the order that is not empty, then of the other:
// the entry is cleared and the pocket sorted again (sort(player) re-sorts and recounts it). One
// draw for the pick, none for an empty pocket. The goods code taken (item id, or 256 + the
// field-magic id); 0 when both pockets were empty or there is no player record (a monster: no draw).
int StealGoods(GameWork::PlayerParam* victim, int player, int order);

// Magic Attract: the opponent's remaining attack-magic uses drop by 3, not below 0; the new count.
int MagicAttract(GameWork::Param& victim);

} // namespace Battle

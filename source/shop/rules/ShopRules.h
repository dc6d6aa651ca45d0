// The shops' pure rules: the theft draw, sale prices, what may be sold, the debit-card rows of a
// purchase, the card taken from a caught buyer and the shopkeeper's steps. The bounty and the wanted
// counter are the wanted poster's (game/rules/WantedRules.h).
#pragma once

#include <cstdint>
#include <vector>

namespace GameWork {
class PlayerParam;
}

namespace Shop {

// The first debit card: item 60 + n belongs to player n.
constexpr int kFirstDebitCard = 60;

// A buyer with another player's card is caught when the draw is a multiple of the divisor.
bool TheftCaught(std::uint32_t draw, int divisor);
// What a shop pays for anything: half the list price, rounded down.
int SalePrice(int listPrice);
// Items that are never bought back: 51-53 and the debit cards 60-63.
bool IsUnsellableItem(unsigned int id);
// The payer codes of a purchase: 0 (cash), then n + 1 for each player n (0 .. players - 1, in player
// order) whose card the buyer carries, once however many copies. A buyer whose index is 4 or more
// carries no cards.
std::vector<int> PayerCodes(const GameWork::PlayerParam& buyer, int buyerIndex, int players);
// Empties the first pocket slot that holds item id; the slot, or -1 when none does. The caller
// re-sorts the pocket.
int TakeFirstItem(GameWork::PlayerParam& owner, unsigned int id);
// The weapon shop attack's prize (category | id) by the draw: modulo 3, 0 the weapon, 1 the armour,
// 2 the shield; one id better than the worn one while it is below the best of the stock (weapon 35,
// armour 24, shield 16), else the same id.
std::uint32_t AttackPrize(std::uint32_t draw, unsigned int weapon, unsigned int armor, unsigned int shield);
// The shopkeeper's next move from x towards target by step: step itself, the rest of the way when
// the step would pass the target, 0 once there or when the step leads away from it.
int NpcMoveStep(int x, int target, int step);

} // namespace Shop

namespace Shop {
// The description text of a piece of equipment or battle magic (category + id as in the goods
// tables); 0 for any other category or an id outside its table.
int EquipmentDescription(int category, int id);
} // namespace Shop

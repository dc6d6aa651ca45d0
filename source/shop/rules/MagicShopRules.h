// The magic shop's pure rules: what a purchase needs of the payer's balance (the trade-in of the
// held battle magic counts when paying cash), the trade-in value, when the field-magic list is
// full, the attack magic's uses after a purchase, the computer's buy panel and the raid's prize.
#pragma once

#include <array>
#include <cstdint>

namespace Shop {

// The most uses an attack magic holds, and the uses a purchase adds or starts with.
constexpr int kAttackMagicUseLimit = 99;
constexpr int kAttackMagicUsesBought = 10;
// The field-magic list has 16 slots whatever its limit says.
constexpr unsigned int kMagicSlots = 16;

// Why a purchase is refused, in the order the shop checks.
enum class MagicRefusal : int { None, Short, Full };

// The money given back for the battle magic held when the goods (category | id) are bought: half
// the held one's list price. Attack magic trades in a different held spell, defence magic any held
// one (the same one too); field magic trades in nothing. held 0 holds nothing.
int MagicTradeIn(int category, unsigned int id, unsigned int held, int heldListPrice);

// The balance a purchase at price needs: with cash the trade-in comes off (for attack magic only
// when it is a different spell); by card the whole price.
std::int64_t MagicBalanceNeeded(int category, unsigned int id, int price, bool cash, unsigned int held, int heldListPrice);

// Whether no further field magic fits: the list at its limit, or its 16 slots taken.
bool MagicListFull(unsigned int count, unsigned int limit);

// The checks of a purchase in their order: the balance, then a full field-magic list, then the held
// attack magic bought again at its use limit.
MagicRefusal CheckMagicPurchase(int category, unsigned int id, std::int64_t balance, std::int64_t needed,
                                unsigned int magicCount, unsigned int magicLimit, unsigned int heldAttack, int attackUses);

// The attack magic after buying id: the held one gains 10 uses up to 99, another one replaces it
// with 10 uses.
void BuyAttackMagic(unsigned int& held, int& uses, unsigned int id);

// The computer's row of the buy panel: -1, then 0 when it buys field magic, 1 attack magic, 2
// defence magic, the last found winning.
int MagicCpuBuyPanel(bool field, bool attack, bool defence);

// The raid's 32 field-magic prizes, and the prize of a draw (modulo 32).
extern const std::array<int, 32> kRaidStakes;
int RaidStake(std::uint32_t draw);

} // namespace Shop

// The rules of the goddess's offers: the order of the kinds she offers, who owns something of a
// kind, the question of each offer, and the answers a computer player gives (every draw from
// CRandom, in the order the answers are given below).
//
// She starts at a drawn kind that is never treasure, then goes on in the fixed order money, goods,
// equipment, village, treasure, skipping kinds nobody else owns. The first offer, and the first
// after each tenth refusal, is asked plainly; the others follow her "My, how extravagant!".
#pragma once

#include "foundation/text/GameText.h"

#include <cstdint>

namespace GameWork {
class PlayerParam;
}

namespace Event::GoddessOfferRules {

enum Kind : int { kMoney = 0, kGoods = 1, kEquipment = 2, kVillage = 3, kTreasure = 4 };
constexpr int kKinds = 5;
// The offers a player may refuse: she grumbles at the tenth and leaves at the fifteenth.
constexpr int kGrumbleAt = 10;
constexpr int kLeaveAt = 15;
// Answers, as GameWork::CpuChoice takes them.
constexpr int kAccept = 0;
constexpr int kRefuse = 1;
// The money a computer wants at least per week of the game.
constexpr int kMoneyPerWeek = 5000;
// Goods at this price or below are refused by a computer.
constexpr int kCheapGoods = 5000;

// The first kind from one CRandom::Rand value (money, goods, equipment or village).
int FirstKind(std::uint32_t draw);
// The kind after k.
int NextKind(int k);

// Whether player may be asked to give: not the current player and not the devil.
bool IsGiver(int player, int current);
// Whether player owns something of kind k: money above 0; an item or field magic; a weapon,
// armour, shield, attack or defence magic; a village; a treasure in its own table (a count, not only
// the mark a treasure leaves).
bool Owns(int k, int player);
// Whether a giver other than current owns something of kind k.
bool AnyOwner(int k, int current);

// The question of an offer of kind k after `refusals` refusals, and whether "My, how extravagant!"
// comes first (every offer but the first of each ten).
TextID OfferText(int k, int refusals);
bool Extravagant(int refusals);
// The money offered from an owner's money: the larger half.
int MoneyOffer(int money);
// Whether an accepted offer is withdrawn, from its draw (one in 16).
bool Withdrawn(std::uint32_t draw);

// The computer's answers, kAccept or kRefuse.
// Money: refused below week x 5000; no draw.
int MoneyAnswer(int amount, int week);
// Goods (category 0 or 256): one CRandom::Rand, refused when it is a multiple of 4 and whenever the
// list price is 5000 or less.
int GoodsAnswer(int category, int id);
// Equipment (category 512-1536) for taker: one CRandom::Rand, refused when it is a multiple of 4;
// weapons, armour and shields are refused too when cursed or no stronger than what taker wears;
// attack and defence magic always.
int EquipmentAnswer(const GameWork::PlayerParam& taker, int category, int id);
// A village: one CRandom::Rand, refused when it is a multiple of 4.
int VillageAnswer();
// A treasure, by its kind: 0 refused; 1 and 2 refused when a CRandom::Next (0x7fffffff) draw is a
// multiple of 3; 3 and up accepted. Only kinds 1 and 2 draw.
int TreasureAnswer(int id);

} // namespace Event::GoddessOfferRules

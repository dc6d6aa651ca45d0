// The rules of the collector Getz (event 22): which visit he pays, the treasure he asks for, his
// prices, a computer player's answers, the treasure changes of a deal and the pending request that
// brings him back. Pure functions of the records and CRandom; the scene is Event_30.
#pragma once

#include <array>
#include <cstdint>

namespace GameWork {
class PlayerParam;
} // namespace GameWork

namespace Event {

// The three visits: a buy request at three times the price, the return visit at five times after a
// refusal, and the special sale of a cheap treasure.
enum class CollectorVariant : int { kBuy = 0, kReturn = 1, kSale = 2 };

// The cheap treasures of the special sale.
inline constexpr std::array<int, 5> kCollectorSaleList{21, 22, 23, 24, 94};

// The percent chance that a computer player sells treasure id 0-99 to him (0 outside the table).
int CollectorSellChance(int treasure);

// The visit: the return visit while a request is pending (`clctTrs` not -1, no draw); else one
// CRandom::Rand, the special sale when it is divisible by 4, the buy request otherwise.
CollectorVariant DrawCollectorVariant(int clctTrs);

// The count of treasure id in the player's own entries (appraised flag and higher bits ignored; the
// alliance's entries never count); 0 outside 0-99.
int CollectorOwnCount(const GameWork::PlayerParam& player, int treasure);
// The player holds at least one treasure of its own.
bool CollectorHoldsOwnTreasure(const GameWork::PlayerParam& player);

// The treasure he asks for: passes over ids 0-99, one CRandom::Rand at each id the player holds of
// its own, until a draw divisible by 10 picks that id. -1, with no draw, when the player holds none
// (the scan would never end).
int DrawCollectorRequest(const GameWork::PlayerParam& player);

// His offer for treasure: three times its table price on a buy request, five on a return visit; the
// special sale asks the table price.
int CollectorPrice(CollectorVariant variant, int treasure);

// A computer player refuses to sell when draw mod 100 reaches the treasure's sell chance.
bool CollectorCpuRefusesToSell(std::uint32_t draw, int treasure);
// The special sale's treasure from its draw.
int CollectorSaleTreasure(std::uint32_t draw);
// A computer player refuses to buy only when draw mod 100 is 0.
bool CollectorCpuRefusesToBuy(std::uint32_t draw);

// Adds n to the player's own entry of treasure (never the alliance's): the count (the low 16 bits
// without the appraised flag) plus n kept within 0-99, the flag as it was, the higher bits cleared.
// Returns the new entry; nothing happens outside 0-99.
unsigned int CollectorAddTreasureOwn(GameWork::PlayerParam& player, int treasure, int n);

// What an answer to a buy offer leaves pending: a sale, or a refused return visit, clears the
// request; a refused buy request keeps treasure and the day number of the refusal.
void CollectorSettleRequest(GameWork::PlayerParam& player, CollectorVariant variant, bool sold, int treasure,
                            int dayNumber);

} // namespace Event

// The item shop's pure rules: what a purchase is refused for, the appraisal (which treasures it
// counts and marks, and its fee), the raid's prize and bounty, and the treasure fusions at leaving.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <vector>

namespace GameWork {
class PlayerParam;
}

namespace Shop {

// Why a purchase is refused; the money is checked before the pocket.
enum class ItemPurchase { Allowed, ShortMoney, PocketFull };

// The pocket is full when it holds as many items as it may, or when the next slot would lie past
// the 16 slots of the pocket (a limit above 16 counts as 16).
bool ItemPocketFull(const GameWork::PlayerParam& player);
// money is what the payer holds (cash, or the card owner's savings).
ItemPurchase CheckItemPurchase(std::int64_t money, int price, const GameWork::PlayerParam& player);

// ---- Appraisal ----
constexpr int kAppraisalFeePerKind = 100;
// Kinds held (count bits non-zero) and not yet appraised (bit 7 clear) whose treasure-table kind is
// 0-4: the player's own, plus the alliance's shared store while the player is allied.
int CountUnappraised(const GameWork::PlayerParam& player);
std::int64_t AppraisalFee(int kinds);
// The treasure ids whose readings the appraisal gives, in order: the player's own unappraised kinds,
// then the alliance's (the kind column is not looked at).
std::vector<int> UnappraisedReadings(const GameWork::PlayerParam& player, bool alliance);
// Marks every held entry appraised, the alliance's too while the player is allied.
void MarkAppraised(GameWork::PlayerParam& player);

// ---- Raid ----
constexpr int kRaidPrizeCount = 32;
inline constexpr std::array<int, kRaidPrizeCount> RaidPrizeTable = {2,  3,  6,  7,  8,  9,  10, 14, 16, 17, 19,
                                                                    21, 22, 24, 25, 26, 27, 32, 33, 34, 35, 36,
                                                                    37, 38, 40, 41, 42, 43, 44, 45, 46, 49};
// The prize item of a raid by its draw.
int RaidPrize(std::uint32_t draw);
// The bounty of a lost raid: three times the prize's undiscounted list price.
constexpr int kRaidBountyFactor = 3;

// ---- Treasure fusion ----
constexpr int kFusionAnnouncement = 3085;
struct FusionRecipe {
    std::array<int, 4> parts;
    int result;
    // The shopkeeper's words before the announcement (3085), then after it.
    std::array<TextID, 2> opening;
    std::array<TextID, 5> closing;
    int closingCount;
};
inline constexpr std::array<FusionRecipe, 3> FusionRecipes = {{
    {{21, 22, 23, 24}, 20, {3086, 3087}, {3088, 3089, 3090, 3091, 0}, 4},
    {{74, 75, 76, 77}, 73, {3099, 3100}, {3101, 3102, 3103, 3104, 3105}, 5},
    {{94, 95, 96, 97}, 98, {3092, 3093}, {3094, 3095, 3096, 3097, 3098}, 5},
}};
// Whether the player's own treasures fuse by recipe: not allied, one of each part held, and the
// result held fewer than 99 times (a fusion that could not add the result would only use up the
// parts, so it is left out).
bool CanFuse(const GameWork::PlayerParam& player, const FusionRecipe& recipe);
// Takes one of each part from player 0-3, adds the result and marks it appraised.
void Fuse(int player, const FusionRecipe& recipe);

} // namespace Shop

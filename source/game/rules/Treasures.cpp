/*
 * Keeps the players' treasure counts, which lie in two places: the player's own entries and those
 * shared by an alliance. Every access goes through AllianceTreasures to learn whether shared
 * entries apply; additions pick one of the two arrays, while the counting functions read both.
 * Each entry packs a count and a flag, so the code masks before it calculates and puts the flag
 * back afterwards.
 */
#include "game/rules/Treasures.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "gamework/rules/Goods.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Game {

namespace TreasuresLocal {

// Treasures not listed stay {0, 0}, a kind that changes nothing.
constexpr std::array<TreasureEffect, kTreasureKinds> MakeTreasureEffects() {
    std::array<TreasureEffect, kTreasureKinds> t{};
    t[0] = {6, 1};
    t[1] = {6, 3};
    t[5] = {7, -1};
    t[7] = {7, -5};
    t[8] = {2, 1};
    t[9] = {3, 1};
    t[10] = {5, 1};
    t[11] = {4, 1};
    t[12] = {7, 1};
    t[14] = {5, -1};
    t[15] = {2, -1};
    t[16] = {3, -1};
    t[17] = {4, -1};
    t[50] = {2, 3};
    t[51] = {3, 3};
    t[52] = {5, 3};
    t[53] = {4, 3};
    t[54] = {7, 2};
    t[55] = {9, 3};
    t[56] = {8, 3};
    t[90] = {7, 10};
    t[91] = {9, 10};
    t[92] = {8, 10};
    return t;
}

void CheckTreasure(int i) {
    if (i < 0 || i >= kTreasureKinds) throw std::out_of_range("no treasure " + std::to_string(i));
}

} // namespace TreasuresLocal

const std::array<TreasureEffect, kTreasureKinds> TreasureEffectTable = TreasuresLocal::MakeTreasureEffects();

// Null is the normal answer for a player without an alliance, so callers must test it before
// indexing.
unsigned int* AllianceTreasures(const GameWork::PlayerParam& player) {
    if (player.union_p == -1 || player.union_t > 1) return nullptr;
    return GameWork::World().unionTreasures[player.union_t];
}

// Both checks throw before anything is written, so a bad treasure or fighter number leaves the
// entries untouched.
unsigned int AddTreasure(int player, int i, int n) {
    TreasuresLocal::CheckTreasure(i);
    auto [pp, param] = GetFighterParams(player);
    if (!pp) throw std::out_of_range("treasures of a fighter who is not a player: " + std::to_string(player));
    unsigned int* entries = n >= 0 ? AllianceTreasures(*pp) : nullptr;
    if (!entries) entries = pp->trs.data();
    // Done before entry i is read, so that an addition to treasure 93 itself keeps and returns the
    // flag.
    entries[93] |= kTreasureFlag;
    // Signed, so that removing more than is held leaves 0.
    const int count = std::clamp(int(entries[i] & kTreasureCountMask) + n, 0, kMaxTreasureCount);
    // Only the count is replaced: 0x82 (flag, count 2) with n = -5 clamps to 0 and becomes 0x80.
    entries[i] = (entries[i] & kTreasureFlag) | unsigned(count);
    return entries[i];
}

// With both arrays at their limit of 99 the sum is 198, so the result is not bound by
// kMaxTreasureCount.
int GetTreasureCount(int fighter, int i) {
    TreasuresLocal::CheckTreasure(i);
    const GameWork::PlayerParam* pp = GetFighterParams(fighter).first;
    if (!pp) return 0;
    int count = int(pp->trs[std::size_t(i)] & kTreasureCountMask);
    if (const unsigned int* shared = AllianceTreasures(*pp)) count += int(shared[i] & kTreasureCountMask);
    return count;
}

int CountTreasureKinds(unsigned int flags) {
    const GameWork::PlayerParam* pp = GetFighterParams(GameWork::World().currentPlayer).first;
    if (!pp) return 0;
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    int kinds = 0;
    // Runs once per array, so a treasure held both alone and in the alliance counts twice.
    const auto count = [&](const unsigned int* entries) {
        for (int i = 0; i < kTreasureKinds; ++i) {
            const unsigned int e = entries[i];
            if ((e & kTreasureFlag) || (e & kTreasureCountMask) == 0) continue;
            const int category = goods.TreasureCategory(i);
            // The range test comes first because shifting a 32-bit value by a negative amount or
            // by 32 or more is undefined.
            if (category >= 0 && category < 32 && (flags & (1u << category))) ++kinds;
        }
    };
    count(pp->trs.data());
    if (const unsigned int* shared = AllianceTreasures(*pp)) count(shared);
    return kinds;
}

} // namespace Game

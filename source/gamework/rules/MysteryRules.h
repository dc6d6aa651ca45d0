// The rules of the Mystery spell: which of its five outcomes comes up and what each outcome does to
// the game record. Every draw comes from CRandom::Rand in the order given, so every machine of an
// online game makes the same ones.
#pragma once

#include "gamework/rules/TrapCandidates.h"

#include <array>
#include <span>

namespace GameWork {
class PlayerParam;
}

namespace GameWork::MysteryRules {

enum Outcome : int { kStatsUp = 0, kTraps = 1, kRevenue = 2, kAilments = 3, kStatsDown = 4 };
inline constexpr int kOutcomeCount = 5;
// At most this many traps appear.
inline constexpr int kMaxTraps = 8;
// The ailments of outcome 3, in the order they are given: Fear, Footsore, Curse, Possess, Seal,
// Poison, all stats down.
inline constexpr std::array<int, 7> kAilmentOrder{2, 3, 5, 6, 7, 8, 22};

// Whether the outcomes that need something can come up: traps need a free trap record, the main
// board (loaded map below 4) and at least one square to put a trap on; the revenue needs a village
// of the caster's.
struct Possible {
    bool traps = false;
    bool revenue = false;
};
// One Rand() % 5, drawn again while the outcome is not possible (0, 3 and 4 always are).
int DrawOutcome(Possible possible);

// Whether player owns at least one of the 54 villages.
bool OwnsVillage(int player);

// Outcome 0: the five base stats +3, each then kept at 999 at most.
void RaiseStats(PlayerParam& caster);
// Outcome 4: the five base stats -1, each then kept at 1 at least.
void LowerStats(PlayerParam& caster);

// Outcome 1: n traps on squares drawn with Rand() % count among the candidate squares
// (GameWork::TrapCandidates), each in the first free trap record, on map 0, set by the villain; the
// same square may come twice. Nothing is drawn without candidates or without a free record.
void SetTraps(int n, std::span<const TrapSquare> candidates);

// Outcome 2: in village order, each village of player's gives its stored revenue (the money kept
// within -999999999 .. 999999999) and its stored treasure (one of it) to the player; the villages
// keep nothing.
void CollectVillages(int player);

} // namespace GameWork::MysteryRules

// Copycat's copy: the opponent's stats that are higher than the user's go into the user's battle
// overrides, each with an even chance, and one of them for sure when the draws copied none.
#pragma once

#include "foundation/records/BT_STAT.h"
#include "foundation/records/Param.h"

#include <array>

namespace Battle {

// The stats in the order they are looked at.
enum CopycatStat : int { kCopyAttack = 0, kCopyDefence = 1, kCopySpeed = 2, kCopyMagic = 3 };

struct CopycatResult {
    // The stats where the user was lower, in order; count of them.
    std::array<int, 4> candidates{};
    int count = 0;
    // Which stats were copied (by index CopycatStat).
    std::array<bool, 4> copied{};
};

// For AT, DF, SP, MG in turn (the fighters' current values): a stat where the user is lower is a
// candidate and draws once from CRandom; an even draw copies the opponent's value into the user's
// override (AT into atk, DF into dfc, SP into spd, MG into mgc). When there were candidates and
// none was copied, one is picked with Battle::PickRandom (one more draw) and copied. Equal values
// are no candidates. The caller recomputes the fighter's stats.
CopycatResult CopyHigherStats(const GameWork::Param& user, const GameWork::Param& opponent,
                              GameWork::BT_STAT& overrides);

} // namespace Battle

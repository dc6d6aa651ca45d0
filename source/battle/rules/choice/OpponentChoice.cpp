/*
 * Turns a controller kind into the index of the candidate that a computer attacker faces. Two
 * strategies scan the candidate records and are deterministic, while the third draws at random.
 * They all assume at least one candidate, which CpuOpponentIndex ensures before it dispatches.
 */
#include "battle/rules/choice/OpponentChoice.h"

#include "battle/rules/state/BtChance.h"
#include "foundation/records/Param.h"

#include <array>

namespace Battle {

namespace OpponentChoiceLocal {

constexpr int kNoBest = -9999;

int HighestLevel(const GameWork::Param* const* candidates, int count) {
    int chosen = 0;
    unsigned best = 0;
    for (int c = 0; c < count; ++c) {
        if (candidates[c]->lv >= best) {
            best = candidates[c]->lv;
            chosen = c;
        }
    }
    return chosen;
}

int RandomCandidate(int count) {
    std::array<int, 4> list{};
    for (int c = 0; c < count && c < int(list.size()); ++c)
        list[std::size_t(c)] = c;
    // The list holds four indexes, so the count is clamped to match and candidates beyond the
    // fourth are not drawn.
    return PickRandom(list.data(), count < int(list.size()) ? count : int(list.size()));
}

int Estimate(const GameWork::Param& attacker, const GameWork::Param& candidate) {
    return 2 * attacker.atk - candidate.def;
}

int BestEstimate(const GameWork::Param& attacker, const GameWork::Param* const* candidates, int count) {
    // First those the attacker may beat in one blow.
    int chosen = -1;
    int best = kNoBest;
    for (int c = 0; c < count; ++c) {
        const int e = Estimate(attacker, *candidates[c]);
        // With atk 50 and def 30, e is 70: a candidate with 70 hp qualifies, one with 71 does not.
        if (candidates[c]->hp <= e && e >= best) {
            best = e;
            chosen = c;
        }
    }
    // A chosen of -1 means nobody qualified; best is then reset so that the second pass compares
    // all candidates afresh, without the hp condition.
    if (chosen >= 0) return chosen;
    chosen = 0;
    best = kNoBest;
    for (int c = 0; c < count; ++c) {
        const int e = Estimate(attacker, *candidates[c]);
        if (e >= best) {
            best = e;
            chosen = c;
        }
    }
    return chosen;
}

} // namespace OpponentChoiceLocal

int CpuOpponentIndex(int kind, const GameWork::Param& attacker, const GameWork::Param* const* candidates, int count) {
    if (count < 1) return -1;
    switch (kind) {
    case 1:
        return OpponentChoiceLocal::HighestLevel(candidates, count);
    case 2:
        return OpponentChoiceLocal::RandomCandidate(count);
    case 3:
        return OpponentChoiceLocal::BestEstimate(attacker, candidates, count);
    default:
        return -1;
    }
}

} // namespace Battle

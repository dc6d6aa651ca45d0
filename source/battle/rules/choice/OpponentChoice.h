// The computer's choice of an opponent among the candidates of a battle, by the controller kind of
// the attacker's slot.
#pragma once

namespace GameWork {
class Param;
}

namespace Battle {

// The candidate index (0 to count-1) a computer attacker picks; -1 for a human attacker (kind 0 or
// any kind but 1-3) and for no candidate.
// Kind 1: the highest level; a later candidate of the same level wins.
// Kind 2: one Battle::PickRandom draw over the candidate indexes.
// Kind 3: with e = 2 x the attacker's atk - the candidate's def, the largest e among the candidates
// whose hp is at most e; when none is, the largest e overall (a later candidate wins ties).
int CpuOpponentIndex(int kind, const GameWork::Param& attacker, const GameWork::Param* const* candidates, int count);

} // namespace Battle

// The rolls that decide whether a field spell reaches its target: the success roll with a computer
// caster's bonus, and what stands in front of a player target (a mirror item, the guardian, the
// protector). Each draws CRandom exactly where the cast needs it, so every machine of an online game
// draws the same numbers in the same order.
#pragma once

namespace GameWork::MagicRolls {

// The success roll's bonus: 5 × the current player's computer setting when the caster is a player
// and the chance is 20 or more, else 0.
int SuccessBonus(int caster, int chance, unsigned currentCom);
// One draw of Rand() % 100: whether it lands below bonus + chance.
bool RollHits(int bonus, int chance);

enum class Stopper { kNone, kMagicMirror, kMegaMirror, kGuardian, kProtector };
// What stops a spell in front of target, in order: a Magic Mirror (item 20), a Mega Mirror (item
// 58), the guardian (ss), else one Rand() % 4 that lets a protector (flg bit 6) step in on 0. A
// target that is not a player is never stopped and draws nothing. Nothing is used up here.
Stopper ChooseStopper(int target);
// One Next(0x7fffffff) % 8 after a Mega Mirror did its thing: true when the mirror breaks.
bool MegaMirrorBreaks();

inline constexpr int kMagicMirrorItem = 20;
inline constexpr int kMegaMirrorItem = 58;

} // namespace GameWork::MagicRolls

// The pure rules of the travelling characters: their fees, prices, draws and outcomes, apart from
// the scenes that show them. Each event's rules stand in their own section; the grifter's are in
// GrifterRules.
#pragma once

#include "foundation/text/GameText.h"

#include <cstdint>

namespace GameWork {
class PlayerParam;
} // namespace GameWork

namespace Event {

// --- Wandering doctor (event 12) ---

// The treatment's fee: level × 1000, plus the hundreds of level × 1000 ÷ (rank × 100), highest for
// the leader (rank 1). A rank below 1 counts as the leader's.
int DoctorFee(unsigned level, unsigned rank);
// A computer player refuses the offer when its draw is divisible by 4.
bool DoctorCpuRefuses(std::uint32_t draw);
// The row a computer player takes (0 strengthen, 1 weaken): the leader draws one Rand and takes
// either with the same chance; any other player strengthens himself without a draw.
int DoctorCpuRow(unsigned rank);
// Row 0 is refused while stamina and the four effective stats are all at 999 or more.
bool DoctorCannotStrengthen(const GameWork::PlayerParam& player);
// The strengthening: one Rand draw, 1 or 2.
int DoctorStrengthenAmount();
// Stamina and the four base stats each up by amount, each kept at 999 at most.
void DoctorStrengthen(GameWork::PlayerParam& player, int amount);

// The five stats the weakening picks from (0 stamina, 1 attack, 2 defence, 3 speed, 4 magic): the
// base value and its name.
inline constexpr int kDoctorStatKinds = 5;
int& DoctorStat(GameWork::PlayerParam& player, int kind);
TextID DoctorStatName(int kind);

struct DoctorWeakening {
    int kind = 0;
    int amount = 0; // 0: nothing happens to the player
};
// The weakening of one player: one Rand draw for the kind, then per try one Rand draw for the
// amount (2-4); a stat of 1 or less moves on to the next kind, five tries at most (then the
// amount is 0). The stat never drops below 1.
DoctorWeakening DoctorChooseWeakening(GameWork::PlayerParam& player);
// The chosen stat down by the amount and the player's grudge up by 10 (nothing for amount 0).
void DoctorWeaken(GameWork::PlayerParam& player, const DoctorWeakening& weakening);

// --- Bodyguard (event 13) ---

// --- Strange geezer (event 14) ---

// --- Travel Service (event 15) ---

// --- Rock-paper-scissors kid (event 16) ---

// --- Millionaire's gift (event 17) ---

// --- Debtor (event 18) ---

// --- Dark merchant (event 19) ---

} // namespace Event

// The record rules of the abilities that cut the opponent's HP by a share of what it has: Exploit
// (three quarters), Vital Strike (seven eighths) and Rampage (half of the user's, then half of the
// opponent's). Shares are rounded towards zero, so a fighter with 1 HP loses nothing.
#pragma once

namespace GameWork {
class Param;
}

namespace Battle {

// The HP Exploit takes: HP x 3 / 4.
int ExploitCut(const GameWork::Param& victim);
// The HP Vital Strike takes: HP x 7 / 8.
int VitalStrikeCut(const GameWork::Param& victim);
// The HP a Rampage takes from one fighter: HP / 2. The user's half is taken first and the
// opponent's is read after it.
int RampageCut(const GameWork::Param& fighter);

} // namespace Battle

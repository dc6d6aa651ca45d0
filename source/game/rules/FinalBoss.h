// The final boss, built in the boss slot (enemy entry 54, fighter 58) from the players themselves.
#pragma once

namespace Game {

inline constexpr int kBossRecord = 54;

// Rebuilds enemy entry 54 from the players who are not the devil: the best-priced attack and
// defence magic (the later player wins ties), the highest level + 2 (at most 99), and five draws
// picking whose atk, def, spd, mgc and max_hp it takes. With no such player the five draws are
// still made and the entry stays a default record.
void BuildDeusStats();
// BuildDeusStats, then the final boss's fixed fields (name, money, place, type 178, rank 6), then
// its battle parameters.
void SetupDeus();

} // namespace Game

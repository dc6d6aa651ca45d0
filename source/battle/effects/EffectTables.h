// The four effect tables: every attack magic, ability, defence magic and weapon special is a row
// binding it to the entry functions of the effect class that stages it, with the texts of its
// name and description (0: no text) that the command selection shows. Fixed program data.
#pragma once

#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>

namespace Battle {

// A row of the magic, defence and weapon-special tables. LoadResource runs on a loader thread.
struct EffectEntry {
    MGC_CNTRL::Function init = nullptr;
    MGC_CNTRL::Function update = nullptr;
    MGC_CNTRL::Function script = nullptr;
    void (*loadResource)() = nullptr;
    std::int32_t name = 0;
    std::int32_t description = 0;
};

// A row of the ability table: LoadResource takes the acting battle slot; closingCoroutine marks
// the rows whose Script pushes a closing coroutine (the direction yields once after it).
struct AbilityEntry {
    MGC_CNTRL::Function init = nullptr;
    MGC_CNTRL::Function update = nullptr;
    MGC_CNTRL::Function script = nullptr;
    void (*loadResource)(int slot) = nullptr;
    std::int32_t name = 0;
    std::int32_t description = 0;
    bool closingCoroutine = false;
};

// Defence rows lead with their kind: 0 no scene, 1 its effect class stages the defence, 2 the
// spell is thrown back (the player's mirror).
struct DefenceEntry {
    std::int64_t kind = 0;
    EffectEntry entry;
};


inline constexpr int kMagicEffectRows = 37;
inline constexpr int kAbilityEffectRows = 36;
inline constexpr int kDefenceEffectRows = 16;
inline constexpr int kExtraEffectRows = 3;

extern const std::array<EffectEntry, kMagicEffectRows> MagicEffectTable;
extern const std::array<AbilityEntry, kAbilityEffectRows> AbilityEffectTable;
extern const std::array<DefenceEntry, kDefenceEffectRows> DefenceEffectTable;
extern const std::array<EffectEntry, kExtraEffectRows> ExtraEffectTable;

// Checked lookups: null outside the table.
const EffectEntry* MagicEffectRow(int magic);
const AbilityEntry* AbilityEffectRow(int ability);
const EffectEntry* DefenceEffectRow(int defenceMagic);
// The row of a weapon special (effect code - 3).
const EffectEntry* ExtraEffectRow(int special);
// The kind of a defence magic's row; 0 outside the table.
std::int64_t DefenceEffectKind(int defenceMagic);
// Whether script is the Script of an ability row that pushes a closing coroutine.
bool PushesClosingCoroutine(MGC_CNTRL::Function script);

} // namespace Battle

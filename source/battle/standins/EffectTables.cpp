/*
 * Keeps two constant tables, built at compile time, and hands out pointers into them after a range
 * check. The pointers stay valid for the whole run and are not the caller's to free.
 */
#include "battle/standins/EffectTables.h"

namespace Battle {

namespace {

// Gives the effect rows a load pointer that is not null although there is nothing to load.
void EmptyLoad() {}

struct DefenceRow {
    std::int64_t kind;
    EffectEntry entry;
};

// Rows 0-3 are no defence magic; 4-14 play an effect; 15 (Bounce) turns the spell back and loads
// nothing.
constexpr std::array<DefenceRow, kDefenceEffectRows> kDefenceRows = [] {
    std::array<DefenceRow, kDefenceEffectRows> rows{};
    for (int i = 4; i < 15; ++i)
        rows[std::size_t(i)] = {1, {nullptr, nullptr, nullptr, &EmptyLoad, 0, 0}};
    // The entry stays empty, so its load pointer is null, unlike that of rows 4-14.
    rows[15] = {2, {}};
    return rows;
}();

constexpr std::array<EffectEntry, kExtraEffectRows> kExtraRows = {{
    {nullptr, nullptr, nullptr, &EmptyLoad, 0, 0},
    {nullptr, nullptr, nullptr, &EmptyLoad, 0, 0},
    {nullptr, nullptr, nullptr, &EmptyLoad, 0, 0},
}};

} // namespace

std::int64_t DefenceEffectKind(int defenceMagic) {
    const EffectEntry* row = DefenceEffectRow(defenceMagic);
    // The row lookup doubles as the range check: -1 or 16 gives a null row and so kind 0.
    return row ? kDefenceRows[std::size_t(defenceMagic)].kind : 0;
}

const EffectEntry* DefenceEffectRow(int defenceMagic) {
    if (defenceMagic < 0 || defenceMagic >= kDefenceEffectRows) return nullptr;
    return &kDefenceRows[std::size_t(defenceMagic)].entry;
}

const EffectEntry* ExtraEffectRow(int special) {
    if (special < 0 || special >= kExtraEffectRows) return nullptr;
    return &kExtraRows[std::size_t(special)];
}

} // namespace Battle

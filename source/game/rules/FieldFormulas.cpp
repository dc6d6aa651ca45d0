/*
 * Reads two fighters' records and yields a damage number or a percentage, leaving the records
 * unchanged. Both formulas use mgc and spd as last stored, without recomputing them, so
 * CalcFighterParam has to run first after a change of equipment or status. The damage path goes
 * from the magic's effect kind to the treasure that resists it. The chance path depends on
 * distance, for which fighters on different maps are placed through MapEntryPos.
 */
#include "game/rules/FieldFormulas.h"

#include "foundation/records/Param.h"
#include "random/CRandom.h"
#include "game/rules/Fighters.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/MagicEffectTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Game {

namespace FieldFormulasLocal {

// The treasure that protects against a damage kind, or -1 for a kind without damage.
int ResistanceTreasure(int kind) {
    switch (kind) {
    case 0:
        return 35; // magma
    case 1:
        return 37; // ice
    case 2:
        return 38; // quake
    case 6:
        return 36; // volt
    case 7:
        return 39; // bombs
    default:
        return -1;
    }
}

constexpr int kSpiteKind = 17;
constexpr int kAsleep = 1, kDrunk = 28, kController = 29;
// Field magic that cannot take hold on some targets: Puppeteer on a drunk one, Sozzle on one
// already under another player's control.
constexpr int kPuppeteer = 28, kSozzle = 22;

// Cells of two different maps cannot be compared, so a fighter on map 4 or above then stands at
// its map's entry cell. Maps 0-3 keep the fighter's own cell.
MapCell Position(const GameWork::Param& p, bool otherMap) {
    if (otherMap && p.map >= 4 && p.map < kMapEntryCount) return MapEntryPos[std::size_t(p.map)];
    return {int(p.cx), int(p.cy)};
}

} // namespace FieldFormulasLocal

std::array<MapCell, kMapEntryCount> MapEntryPos = {{
    {19, 5},   {20, 17},  {0, 0},    {0, 0},    {49, 49},  {81, 83},  {66, 60},  {33, 79},  {39, 74},
    {39, 74},  {39, 74},  {81, 83},  {81, 83},  {54, 35},  {54, 35},  {54, 35},  {85, 15},  {85, 15},
    {85, 15},  {10, 63},  {10, 63},  {115, 42}, {115, 42}, {115, 42}, {80, 108}, {80, 108}, {10, 103},
    {10, 103}, {10, 103}, {10, 103}, {0, 0},    {0, 0},    {0, 0},    {0, 0},
}};

void ResetHellMapEntries() {
    for (std::size_t map = 30; map < MapEntryPos.size(); ++map)
        MapEntryPos[map] = {0, 0};
}

int CalcFieldMagicDamage(int caster, int target, int magic) {
    if (magic < 0 || magic >= int(GameWork::MagicEffectTable.size()))
        throw std::out_of_range("no field magic " + std::to_string(magic));
    const GameWork::MagicEffect effect = GameWork::MagicEffectTable[std::size_t(magic)];
    const GameWork::Param& from = FighterParam(caster);
    const GameWork::Param& to = FighterParam(target);
    // With param 0 this leaves the target at 1 hp: 500 hp gives 499 damage. It returns before the
    // random draw and ignores treasures.
    if (effect.kind == FieldFormulasLocal::kSpiteKind) return effect.param == 0 ? to.hp - 1 : 0;
    const int resistance = FieldFormulasLocal::ResistanceTreasure(effect.kind);
    if (resistance < 0) return 0;

    // Caster mgc 100 against target mgc 49 gives power 101, x 70.7 and m 70. With param 4, d is
    // 280 and the draw adds 0 to 69.
    const float power = float(double(float(from.mgc)) * 1.5 - double(to.mgc));
    const double x = double(power) * 0.7;
    const std::int64_t m = x < 2.0 ? 1 : std::int64_t(std::min(x, 1e9));
    std::int64_t d = std::int64_t(effect.param) * m;
    // The lower bound of 2 keeps the modulus from being zero when d is small.
    d += std::int64_t(CRandom::Rand() % std::uint32_t(std::max<std::int64_t>(2, d / 4)));
    d = std::min<std::int64_t>(d, 9999);
    // Each resisting treasure takes off 5 percent, after the 9999 cap. Twenty of them bring the
    // damage to 0, and the last line stops more from making it negative.
    const std::int64_t r = (100 - 5 * std::int64_t(GetTreasureCount(target, resistance))) * d / 100;
    return int(std::max<std::int64_t>(r, 0));
}

int CalcSuccessChance(int actor, int target, int type) {
    const GameWork::Param& a = FighterParam(actor);
    const GameWork::Param& t = FighterParam(target);
    if (type == FieldFormulasLocal::kPuppeteer && t.status[FieldFormulasLocal::kDrunk] != 0) return 0;
    if (type == FieldFormulasLocal::kSozzle && t.status[FieldFormulasLocal::kController] >= 0) return 0;
    const bool otherMap = a.map != t.map;
    const MapCell from = FieldFormulasLocal::Position(a, otherMap);
    const MapCell to = FieldFormulasLocal::Position(t, otherMap);
    // Speed 60 against 50 at a distance of 30 cells gives 60 - 50 + 100 - 15 = 95.
    std::int64_t e =
        std::int64_t(a.spd) - t.spd + 100 - (std::abs(from.x - to.x) + std::abs(from.y - to.y)) / 2;
    if (actor == kBossFighter) e += 20;
    e += 5 * GetTreasureCount(actor, 80) - 5 * GetTreasureCount(target, 40);
    e = std::clamp<std::int64_t>(e, 0, 100);
    // A sleeping target overrides the computed chance, but not the two refusals above, which have
    // already returned 0.
    if (t.status[FieldFormulasLocal::kAsleep] != 0) return 100;
    return int(e);
}

} // namespace Game

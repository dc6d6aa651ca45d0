/*
 * Maps game values to the colour, glyph and text numbers the HUD shows, using fixed offsets and no
 * stored state.
 */
#include "game/rules/HudLooks.h"

#include "foundation/records/PlayerParam.h"

#include <array>
#include <cstddef>

namespace Game {

namespace HudLooksLocal {

constexpr unsigned kFirstSpecialType = 8;
constexpr int kWantedGlyphs = 160;
constexpr int kPaletteGlyphs = 168;
constexpr int kSunday = 6;
constexpr int kFirstSeasonGlyph = 57;
// Monday to Sunday.
constexpr std::array<int, 7> kWeekdayTexts = {2654, 2658, 2659, 2657, 2653, 2655, 2656};

} // namespace HudLooksLocal

int HudMoneyColour(int money) {
    return money < 0 ? kHudLowColour : kHudPlainColour;
}

int HudStatColour(int change) {
    if (change > 0) return kHudHighColour;
    if (change < 0) return kHudLowColour;
    return kHudPlainColour;
}

// The checks go by priority: types from 8 up ignore both other inputs, and wanted beats the
// palette. Type 3 gives 163 when wanted, 187 with palette 2, and 3 with palette 0 or less.
int HudPlayerIcon(unsigned type, bool wanted, int paletteIndex) {
    const int glyph = static_cast<int>(type);
    if (type >= HudLooksLocal::kFirstSpecialType) return glyph;
    if (wanted) return glyph + HudLooksLocal::kWantedGlyphs;
    if (paletteIndex > 0) return glyph + HudLooksLocal::kPaletteGlyphs + 8 * paletteIndex;
    return glyph;
}

int HudPlayerIcon(const GameWork::PlayerParam& player) {
    return HudPlayerIcon(player.p.type, player.p.status[kHudWantedStatus] != 0, player.paletteIndex);
}

int HudWeekday(int day) {
    // The remainder of a negative day is negative in C++, so 7 is added: day -1 gives 6, Sunday.
    // The result is always a valid index for the text table.
    return ((day % 7) + 7) % 7;
}

int HudWeekdayText(int day) {
    return HudLooksLocal::kWeekdayTexts[static_cast<std::size_t>(HudWeekday(day))];
}

int HudWeekdayColour(int day) {
    return HudWeekday(day) == HudLooksLocal::kSunday ? kHudLowColour : kHudPlainColour;
}

int HudSeasonIcon(int season) {
    // Seasons count from 0, which gives glyph 57; the value is not range-checked.
    return season + HudLooksLocal::kFirstSeasonGlyph;
}

} // namespace Game

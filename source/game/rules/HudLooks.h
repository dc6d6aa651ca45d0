// What the board's two HUD windows show that follows from the records alone: the colour number of
// each text and whether it is outlined, the player's icon glyph and the calendar's weekday text and
// season glyph. The windows build and draw their texts from these.
#pragma once

#include <cstdint>

namespace GameWork {
class PlayerParam;
}

namespace Game {

// Text colours of the HUD: the plain colour, drawn with an outline, and the two marked ones.
constexpr int kHudPlainColour = 16;
constexpr int kHudLowColour = 1;
constexpr int kHudHighColour = 2;
// The outline of a plain text: draw mode and colour.
constexpr int kHudOutlineMode = 2;
constexpr std::uint32_t kHudOutlineColour = 0x3B5967u;

// The status word of a wanted player.
constexpr int kHudWantedStatus = 14;

// True for a colour that is drawn with the outline.
constexpr bool HudOutlined(int colour) {
    return colour == kHudPlainColour;
}

// Money: the low colour for a debt, else plain.
int HudMoneyColour(int money);
// A battle stat by its change against the base value: high when raised, low when lowered, plain
// when unchanged.
int HudStatColour(int change);

// The status window's player icon: a character of type 8 or more (the devil) shows its own glyph;
// the others show their wanted glyph (type + 160) while wanted, else their palette's glyph
// (type + 168 + 8 x palette) when their palette is above 0, else their own.
int HudPlayerIcon(unsigned type, bool wanted, int paletteIndex);
// The same for a player's records: its type, status word 14 (wanted) and palette.
int HudPlayerIcon(const GameWork::PlayerParam& player);

// The weekday of a calendar day 0-6 (Monday to Sunday); a day outside that range counts on the
// seven-day cycle.
int HudWeekday(int day);
// The text id of the weekday's short name.
int HudWeekdayText(int day);
// Sunday in the low colour, the other days plain.
int HudWeekdayColour(int day);
// The mark glyph of a season.
int HudSeasonIcon(int season);

} // namespace Game

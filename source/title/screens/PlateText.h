// The player plates of the setup screens: a plate window with its text, a computer player's number
// ("CPU1" for seat number 16) or a human player's name.
#pragma once

#include "framework/script/Behaviour.h"
#include "title/SetupRecords.h"

#include <string_view>

namespace Title::PlateText {

constexpr int kComputerText = 4076;
constexpr int kHumanText = 4078;
constexpr unsigned kWidth = 192, kHeight = 48;
constexpr int kStyle = 17;
// WindowEnable's flag that opens a window at once.
constexpr int kOpenAtOnce = 0x8000;
// The narrowest a plate's text is made to fit, and the room kept at the plate's right edge.
constexpr float kNarrowest = 0.25f, kMargin = 12.0f;

// The saved name of a player's record, up to its terminator or the end of the field.
std::string_view NameOf(const SaveData::PSN& record);
// Writes the plate's text into window slot: a computer player's number, or name for a human (an
// empty name leaves the window blank).
void Write(QXFramework::Behaviour& behaviour, int slot, const PlayerPlate& plate, std::string_view name);
// Narrows the last text item of panel window slot until its widest line fits between the item's pen
// and the window's right edge (down to a quarter of its width): a long name, or a label wider than
// the plate in a language, would otherwise run out of its plate.
void FitLastItem(int slot);
// Makes plate window slot at screen (x, y), writes its text and opens it at once.
void Open(QXFramework::Behaviour& behaviour, int slot, int x, int y, const PlayerPlate& plate,
          std::string_view name);

} // namespace Title::PlateText

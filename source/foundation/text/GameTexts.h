#pragma once

#include "foundation/records/TOTAL.h"

#include <string>
#include <vector>

namespace GameWork {
class GameState;
}

namespace SaveData {

// The texts of one save body, each the text of one top-level record.
using TextList = std::vector<std::string>;

// Where loaded game texts come from: a save file applies the machine's settings to the loaded
// options and clears the devil's day before the rules are read; an online image does neither. A
// snapshot is a game state of this process saved whole: applied as it stands, like an image, and
// without the fix-ups of a game that moves to another machine.
enum class GameTextSource { File, Image, Snapshot };

// The three texts of the current game state: the save record, the rules and the options.
TextList BuildGameTexts();
TextList BuildGameTexts(const GameWork::GameState& state);
// Reads and checks all three texts before anything changes; then applies them to the current game
// state. False (with the state untouched) when a text is missing, cut short or holds a bad value.
bool ApplyGameTexts(const TextList& texts, GameTextSource source, std::string* problem = nullptr);
bool ApplyGameTexts(GameWork::GameState& state, const TextList& texts, GameTextSource source,
                    std::string* problem = nullptr);

// The one text of the totals file.
TextList BuildTotalTexts(TOTAL& total);
// Reads the totals text into total, then names the built-in characters in the current language.
// False (with total untouched) when the text is missing or damaged.
bool ApplyTotalTexts(const TextList& texts, TOTAL& total);

} // namespace SaveData

// The rules of a player's turn menu that hold without the screen: the use points a character gets
// each turn and what a use spends, which command menu is shown with which rows, the number of
// roulette wheels and the movement limit that statuses give, and the layout of the use-list pages.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>

class CRandom;

namespace Game {

// Goods a fighter may still use this turn, counted in points: an item costs 2 item points and 1
// magic point, magic 1 item point and 2 magic points.
struct UsePoints {
    std::int16_t item = 0;
    std::int16_t magic = 0;
    bool operator==(const UsePoints&) const = default;
};

// The points a character of type starts each turn with (types outside 0-8 as types 4-8).
UsePoints StartUsePoints(int type);
// Spends one use from the item list (magicList false) or the magic list, then takes 2 more from a
// kind whose pocket is now empty while its points are still above 0.
void SpendUse(UsePoints& points, bool magicList, int itemsHeld, int magicHeld);
// The Use row is shown while both point values are 0 or more and something is held.
bool UseRowShown(UsePoints points, int itemsHeld, int magicHeld);
// The item (magic) list may be opened while its points are above 0 and something of it is held.
bool ItemListOpens(UsePoints points, int itemsHeld);
bool MagicListOpens(UsePoints points, int magicHeld);

// The commands of the turn menu.
enum class TurnCommand { Move, Examine, Use, Events, Data, Target, Settings };

// One of the three command menus: its window texts (the second colours Settings as locked), the
// number of rows, the help mode of the descriptions and the window height.
struct CommandMenu {
    enum class Kind { SixRows, FiveRows, Devil };
    Kind kind = Kind::SixRows;
    TextID text = 0;
    TextID lockedText = 0;
    int rows = 0;
    int helpMode = 0;
    int height = 0;
    // 1 when the menu has no Use row (the rows below it sit one higher).
    int noUse = 0;
    int SettingsRow() const { return rows - 1; }
    int DataRow() const { return 3 - noUse; }
};

// The devil (type 8) gets the devil menu; a fighter with nothing to use, or with a point value
// below 0, the five-row menu; everyone else the six-row menu.
CommandMenu ChooseCommandMenu(int type, UsePoints points, int itemsHeld, int magicHeld);
// The command on a row of a menu (Move for a row outside it).
TurnCommand CommandOfRow(const CommandMenu& menu, int row);
// The description shown for a highlighted command.
TextID CommandHelpText(TurnCommand command);

// The wheels of the roulette: 2-5 drawn (one draw from random) while status 10 is set, 6 minus
// status 25 while that is set (it wins), otherwise the wheels stay as they are.
int WheelCount(int wheels, const std::array<int, 32>& status, CRandom& random);
// The movement limit the statuses give: 0 none, 3 footsore (status 3; one square), 24 paralysed
// (status 24, which wins; no movement).
int MoveLimitOf(const std::array<int, 32>& status);

// The four pages of the use lists: 0 items left column, 1 items right column, 2 magic left column,
// 3 magic right column; the column where a page's cursor stands and its number of rows.
struct UsePage {
    std::int16_t column = 0;
    std::int16_t rows = 0;
    bool operator==(const UsePage&) const = default;
};
std::array<UsePage, 4> UsePageLayout(int language, int itemsHeld, int magicHeld);
// The list window slot of each page.
constexpr std::array<int, 4> kUsePageWindow{4, 4, 5, 5};
// The entry under the cursor of a list: its column plus two per row.
constexpr int UseListEntry(int column, int row) {
    return column + 2 * row;
}

// The widths (in 24-pixel cells) of the command window and of its cursor bar, and the width of
// the use-list cursor bar, by language.
int CommandWindowCells(int language);
int CommandBarCells(int language);
int UseListBarCells(int language);
// The width in cells of the "spaces left" window by language.
int SpacesLeftCells(int language);
// The slide that switches the use lists: the lists move (3w + 30) x 8 pixels over (3w + 30) / 6
// frames, the hint 3w x 8 pixels over 3w / 6 frames; w by language.
int ListSlideWidth(int language);

} // namespace Game

// The state of the board's menus, shared by the turn menu with the item, shop and settings screens
// and read by the help display of the board's frame hook: which descriptions the help shows, the
// wait the input is in, the use-list column and the help row, and per menu level (0 the command
// menu; 1 the use list and the screens opened from the menu; 2 their lists) the window handle, the
// last key wait's result and the cursor.
#pragma once

#include <array>

namespace Game {

class MenuWork {
public:
    // Help modes.
    static constexpr int kHelpItemList = 0;
    static constexpr int kHelpMagicList = 1;
    static constexpr int kHelpSixRows = 12;
    static constexpr int kHelpFiveRows = 13;
    static constexpr int kHelpDevil = 15;
    // Input states.
    static constexpr int kInputNone = 0;
    static constexpr int kInputUseList = 1;
    // A list of menu level 2 (on the board: its window[2]).
    static constexpr int kInputOtherList = 2;
    static constexpr int kInputCommandMenu = 4;

    // The one instance of the game.
    static MenuWork& Get();

    int helpMode = kHelpItemList;
    int inputState = kInputNone;
    int column = 0;
    // -1 writes the description again.
    int helpRow = -1;
    std::array<int, 3> window{};
    std::array<int, 3> result{};
    std::array<int, 3> cursor{};
    // The goods lists' help (GameWork::GoodsHelp): the player whose pocket the list shows (-1 the
    // current player), the shop whose stock the shop modes read, and the two game-state words
    // that choose the settings menu's help table (save allowed, online).
    int helpPlayer = -1;
    int shopList = 0;
    std::array<int, 2> settingsWords{};

    // True while the use list shows magic.
    bool MagicList() const { return helpMode == kHelpMagicList; }
};

} // namespace Game

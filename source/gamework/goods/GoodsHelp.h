// The one-line help of the board's selection lists: the description of the item, spell, treasure or
// shop article under the cursor, or the help line of a menu command. The list's owner sets the help
// mode and the other goods-list words of Game::MenuWork, clears the last shown row to -1 when the
// list opens and sets the input state while its key wait runs; the board's per-frame update then
// calls DispGoodsHelp, which writes the help once per cursor move.
#pragma once

#include "foundation/text/GameText.h"

#include <string>

namespace QXFramework {
class Behaviour;
}

namespace GameWork {

class GoodsHelp {
public:
    // Help modes (Game::MenuWork::helpMode).
    enum Mode : int {
        kItems = 0,
        kMagic = 1,
        kTreasures = 2,
        kItemShop = 3,
        kShopMagic = 4,
        kShopAttackMagic = 5,
        kShopDefenceMagic = 6,
        kStatusTreasures = 7,
        kAllianceTreasures = 8,
        kDevilEvents = 9,
        kSettingsMenu = 10,
        kDataMenu = 11,
        kTurnCommands = 12,
        kTurnCommandsWithoutUse = 13,
        kOptionSettings = 14,
        kDevilCommands = 15,
        kHumanControl = 16,
        kLeaveCommands = 17,
        kSettingsMenuE = 18,
        kKeyboardSettings = 19,
        kControllerSettings = 20,
    };

    // Writes the help of the entry under the cursor of the list window in slot when the cursor has
    // moved since the last help (columns entries per row, column the cursor's column in a goods
    // list). Nothing while no help is active.
    static void DispGoodsHelp(QXFramework::Behaviour& behaviour, int slot, int columns, int column);
    // The text of id in the current language (the Japanese one for an empty entry or a lone page
    // mark); the button-swap option's help names the swapped buttons while ExchangeAB is on.
    static std::string GetHelpText(TextID id);
};

} // namespace GameWork

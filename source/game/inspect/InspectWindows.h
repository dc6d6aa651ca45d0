// The places of the Examine windows in screen pixels by language (0 Japanese, 1 English, 2 and 3
// Chinese; 4 the second English table, which is never chosen): the three shop windows and the short
// list of the magic shop's battle pages, the temple's and the bank's windows, and the fighter
// view's status, list and goods windows. Also the close that always empties a slot, and the texts
// that run on one after the other in one line of a panel.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class GameBehaviour;

struct InspectRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The language column of the tables: CurrentLanguage within 0-4, or English (1) where the language
// shows the English texts of the Examine and Data screens in place of its own, which the data does
// not hold yet: the English words need the English windows and columns.
int InspectLanguage();

// Windows 5, 6 and 7 of the weapon, item and magic shops.
std::array<InspectRect, 3> ShopWindows(int language);
// Window 7 of the magic shop's offensive and defensive pages.
InspectRect ShortListWindow(int language);
// Windows 5, 6 and 7 of the temple.
std::array<InspectRect, 3> TempleWindows(int language);
// Windows 5, 6 and 7 of the bank: the list one row taller than the players.
std::array<InspectRect, 3> BankWindows(int players);
// The fighter view: its status window in slot 5 (left) or 6 (right), with the column offset of its
// texts; the target list in slot 6 for count targets; the goods windows of slots 5 and 6.
InspectRect FighterStatusWindow(int slot, int language);
int StatusColumnOffset(int language);
InspectRect TargetListWindow(int language, int count);
InspectRect GoodsWindow(int slot, int language);
// The column of the equipment icons and the base column of the status marks.
int EquipmentIconColumn(int language);
int StatusMarkBase(int language);

// Makes windows first, first + 1, ... in the rects (style 0).
template <std::size_t N>
void CreateInspectWindows(GameBehaviour& game, int first, const std::array<InspectRect, N>& rects);
void CreateInspectWindow(GameBehaviour& game, int slot, const InspectRect& rect);

// The name of a piece of goods as a text argument: a game text, with its markup.
QXFramework::String_Arg GoodsNameArg(int category, int id);

// Closes the window of slot with flags and waits (true); a window that is closed already, or none,
// needs no wait, and with flag 0x4000 its slot is emptied at once (false).
bool CloseInspectWindow(GameBehaviour& game, int slot, int flags);

// Texts written one after the other as one item of a panel: the pen runs on from the part before,
// and each part keeps its own text type (its colour).
class PanelText {
public:
    PanelText& Add(std::string_view text, std::vector<QXFramework::String_Arg> args, int type = 0);
    PanelText& Add(TextID id, std::vector<QXFramework::String_Arg> args, int type = 0);
    // Adds the item to slot's panel at (x, y) in window pixels.
    void WriteTo(GameBehaviour& game, int slot, int x = 0, int y = 0) const;

private:
    std::string m_text;
    std::vector<QXFramework::String_Arg> m_args;
    int m_firstType = -1;
};

template <std::size_t N>
void CreateInspectWindows(GameBehaviour& game, int first, const std::array<InspectRect, N>& rects) {
    for (std::size_t i = 0; i < N; ++i)
        CreateInspectWindow(game, first + int(i), rects[i]);
}

} // namespace Game

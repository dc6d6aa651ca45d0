// The board's ten-box treasure window. Until the issue of the boxes gives it its boxes and
// sequences it is an inactive window that draws nothing; the box actions of the board scripts end
// at once.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/text/CStringBase.h"

#include <memory>
#include <vector>

namespace Game {

class BoxWindow {
public:
    // The box sequences that show this window (the treasure, magic, red and money boxes, the
    // special box, and the girls' gifts).
    class CoBoxItem;
    class CoBoxMagic;
    class CoBoxRed;
    class CoBoxMoney;
    class CoBoxSpecial;
    class CoGirlsGetItem;
    class CoGirlsGetMagic;

    BoxWindow();
    ~BoxWindow();

    // A new text of the game text id in the current language with its arguments, its colour number
    // and its typing delay (0 types it at once), set in the two fonts of the current font
    // selection. The box labels and the HUD windows build their texts with it.
    static std::unique_ptr<String::CStringBase> NewText(TextID id, std::vector<String::CStringBase::Arg> args,
                                                        int colour, unsigned delay);

    // Set while a box sequence shows the window.
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    void Draw();

    // "BoxWin.txd" of "/Field/TXD/", loaded once; released at shutdown.
    static void LoadResource();
    static void ReleaseResource();

private:
    bool m_active = false;
};

} // namespace Game

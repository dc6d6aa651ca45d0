// The board's ten-box treasure window. Until the issue of the boxes gives it its boxes and
// sequences it is an inactive window that draws nothing; the box actions of the board scripts end
// at once.
#pragma once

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

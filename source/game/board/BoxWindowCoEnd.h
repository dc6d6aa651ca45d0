// The closing of the box window: a key (decide or cancel) from the acting player, then the window
// disappears, board object 504 goes, and a darkened field brightens again.
#pragma once

#include "game/board/BoxWindow.h"

namespace Game {

class BoxWindow::CoEnd : public QXFramework::Behaviour::Co {
public:
    static constexpr std::uint32_t kCloseKeys = 0x30;
    static constexpr int kRemovedObject = 504;

    explicit CoEnd(BoxWindow* window) : m_window(window) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    BoxWindow* m_window;
};

} // namespace Game

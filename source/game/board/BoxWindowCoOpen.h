// The opening of the box window: the ten boxes fly out of cell (15, 21) one after the other, two
// frames apart, each growing to full size in ten frames on its way to its place; 30 frames in all.
#pragma once

#include "game/board/BoxWindow.h"

namespace Game {

class BoxWindow::CoOpen : public QXFramework::Behaviour::Co {
public:
    static constexpr int kFrames = 30;

    explicit CoOpen(BoxWindow* window) : m_window(window) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Box i's cell and scale in frame f (1-30) of the flight, for a box that moves then.
    static void Place(BoxEntry& entry, int box, int frame);

private:
    BoxWindow* m_window;
    int m_frame = 0;
};

} // namespace Game

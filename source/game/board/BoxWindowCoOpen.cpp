/*
 * Animates the ten boxes from a common starting cell to their places, one frame per call, with
 * Place working out each box from the frame number alone.
 */
#include "game/board/BoxWindowCoOpen.h"

namespace Game {

namespace BoxWindowCoOpenLocal {

constexpr int kStartX = 15;
constexpr int kStartY = 21;
constexpr int kFlightFrames = 10;
// Each box's way in tenths of its flight: x and y travelled per tenth times ten.
constexpr int kWay[BoxWindow::kBoxes][2] = {{15, -18}, {-11, -18}, {15, -6}, {-5, -12}, {-11, -6},
                                            {15, 0},   {9, -12},   {2, -18}, {-11, 0},  {2, -7}};

} // namespace BoxWindowCoOpenLocal

void BoxWindow::CoOpen::Place(BoxEntry& entry, int box, int frame) {
    const int k = frame - 2 * box;
    // Outside its ten frames a box is left as it is, so a landed one stays put. Box 9 moves in
    // frames 19 to 28.
    if (k < 1 || k > BoxWindowCoOpenLocal::kFlightFrames) return;
    entry.scale = 10 * k;
    // Multiplying before dividing keeps the fraction: box 0 at k = 5 is at 15 + 75 / 10 = 22, and
    // it lands at 30.
    entry.x = BoxWindowCoOpenLocal::kStartX + BoxWindowCoOpenLocal::kWay[box][0] * k / 10;
    entry.y = BoxWindowCoOpenLocal::kStartY + BoxWindowCoOpenLocal::kWay[box][1] * k / 10;
}

bool BoxWindow::CoOpen::operator()(QXFramework::Behaviour::Ptr) {
    if (++m_frame > kFrames || !m_window) {
        m_resume = kFinished;
        return false;
    }
    m_resume = m_frame;
    for (int i = 0; i < kBoxes; ++i) {
        BoxEntry& entry = m_window->entries[std::size_t(i)];
        entry.colour = kPlainColour;
        Place(entry, i, m_frame);
    }
    return true;
}

} // namespace Game

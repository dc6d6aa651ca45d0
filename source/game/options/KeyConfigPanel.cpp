/*
 * Leaves a panel's sliding to its WindowMove and works out the drawing position from it.
 */
#include "game/options/KeyConfigPanel.h"

namespace Game {

// The move keeps pointers to m_offsets and m_size, so both are declared before it.
KeyConfigPanel::KeyConfigPanel(int kind, std::array<float, 2> size, std::array<int, 2> position)
    : m_size(size), m_move(Window::WindowMove::Create(&m_offsets, &m_size, kind, position, false)) {
    m_move->Open();
}

std::array<float, 2> KeyConfigPanel::GetPosition() const {
    const std::array<float, 2> offsets = m_move->GetOffsets();
    return {float(m_move->Position()[0]) + offsets[0], float(m_move->Position()[1]) + offsets[1]};
}

} // namespace Game

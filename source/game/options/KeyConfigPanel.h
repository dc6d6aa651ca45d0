// A panel of the key configuration: a rectangle that slides in from a screen edge when it is made
// and out again when it is closed; what it shows is drawn at its drawing position by its owner.
#pragma once

#include "framework/text/CValue.h"
#include "framework/window/WindowMove.h"

#include <array>
#include <memory>

namespace Game {

class KeyConfigPanel {
public:
    // Starts opening at once with the move of kind at position.
    KeyConfigPanel(int kind, std::array<float, 2> size, std::array<int, 2> position);
    // The move holds the panel's own offsets and size.
    KeyConfigPanel(const KeyConfigPanel&) = delete;
    KeyConfigPanel& operator=(const KeyConfigPanel&) = delete;

    // One frame of its move.
    void Update() { m_move->Update(); }
    void Close() { m_move->Close(); }
    int State() const { return m_move->GetState(); }
    // The move's position plus the animated offsets.
    std::array<float, 2> GetPosition() const;

private:
    std::array<CValue, 2> m_offsets;
    std::array<float, 2> m_size;
    std::unique_ptr<Window::WindowMove> m_move;
};

} // namespace Game

#pragma once

#include "framework/text/CValue.h"
#include "framework/script/Coroutine.h"

#include <array>
#include <memory>

namespace Window {

// The opening and closing movement of a window: slides its offset pair in from or out to a screen
// edge (kinds 1-4), fades its alpha (5) or shows it at once (0); also moves its base position
// linearly over a number of frames.
class WindowMove {
public:
    enum Kind { Instant = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, FadeKind = 5 };
    enum State { StateMoving = 0, StateOpen = 1, StateClosed = 2 };
    using Co = Utility::Coroutine<WindowMove&>;

    WindowMove(std::array<CValue, 2>* offsets, const std::array<float, 2>* size, int kind,
               std::array<int, 2> position, bool openNow);
    static std::unique_ptr<WindowMove> Create(std::array<CValue, 2>* offsets,
                                              const std::array<float, 2>* size, int kind,
                                              std::array<int, 2> position, bool openNow) {
        return std::make_unique<WindowMove>(offsets, size, kind, position, openNow);
    }

    void Open();
    void Close();
    bool Update();
    void MoveTo(int frames, std::array<int, 2> target);
    std::array<float, 2> GetOffsets() const { return {(*m_offsets)[0].value, (*m_offsets)[1].value}; }

    int GetState() const { return m_state; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    float GetAlpha() const { return m_alpha; }
    std::array<int, 2>& Position() { return m_position; }
    const std::array<int, 2>& Position() const { return m_position; }
    int MoveFrames() const { return m_moveFrames; }
    // Whether a window of this movement stands still: open, and no timed move running (a window
    // without a movement record stands where it is drawn).
    static bool AtRest(const WindowMove* move) {
        return !move || (move->m_state == StateOpen && move->m_moveFrames == 0);
    }

    // The screen-fade test of the opening; the game installs one that asks its fade.
    static bool (*IsScreenFading)();

private:
    friend class CoOpenMove;
    friend class CoCloseMove;
    void Start(const std::shared_ptr<Co>& co);

    int m_kind;
    int m_state = StateClosed;
    std::array<int, 2> m_position;
    const std::array<float, 2>* m_size;
    std::array<CValue, 2>* m_offsets;
    int m_axis = -1;
    float m_alpha = 1.0f;
    Co::Manager m_coroutines;
    int m_moveFrames = 0, m_moveCount = 0;
    std::array<int, 2> m_moveStart{}, m_moveTarget{};
};

} // namespace Window

/*
 * Moves a window in and out by changing an offset pair it does not own, or its own alpha, one step
 * per Update. Open and Close both go through Start, which hands over a new coroutine, and then set
 * the start values and the axis this coroutine drives. The coroutine sets the new state only two
 * runs after the movement itself has ended. The timed move begun by MoveTo runs beside this in
 * Update and changes the base position, not the offsets.
 */
#include "framework/window/WindowMove.h"

#include "screen/Fade.h"
#include "kernel/graphics/Graphics.h"

namespace Window {

namespace WindowMoveLocal {

// Without a Fade object the answer is false, so an opening does not wait.
bool DefaultFading() {
    const Fade* fade = Fade::GetInstancePointer();
    return fade && !fade->IsFinished();
}

float ScreenW() {
    return static_cast<float>(Kernel::Graphics::ScreenWidth ? Kernel::Graphics::ScreenWidth : 1280);
}
float ScreenH() {
    return static_cast<float>(Kernel::Graphics::ScreenHeight ? Kernel::Graphics::ScreenHeight : 720);
}

// The value takes the start place at once, so a window whose opening still waits for the screen
// fade is already out at the edge.
void Slide(CValue& v, float from, float lo, float hi, float step, float end) {
    v.Reset();
    v.value = from;
    v.min = lo;
    v.max = hi;
    v.step = step;
    v.end = end;
}

} // namespace WindowMoveLocal

// May be null: CoOpenMove then starts without waiting.
bool (*WindowMove::IsScreenFading)() = &WindowMoveLocal::DefaultFading;

class CoOpenMove : public WindowMove::Co {
public:
    bool operator()(WindowMove& m) override {
        switch (m_resume) {
        case 0:
            m_resume = 1;
            [[fallthrough]];
        case 1:
            if (WindowMove::IsScreenFading && WindowMove::IsScreenFading()) return true;
            m_resume = 2;
            [[fallthrough]];
        case 2:
            if (m.m_kind == WindowMove::FadeKind) {
                // An eighth is exact in binary, so from 0 the eighth run gives exactly 1.0; the
                // state turns to StateOpen on the tenth.
                m.m_alpha += 0.125f;
                if (m.m_alpha < 1.0f) return true;
                m.m_alpha = 1.0f;
            } else if (m.m_axis >= 0 && (*m.m_offsets)[static_cast<std::size_t>(m.m_axis)].Update()) {
                return true;
            }
            // Two settling runs: the next one counts down to 1 and the one after sets the state.
            // With no axis to drive, the first run already gets here, so kind Instant is open on
            // the third.
            m_settle = 2;
            m_resume = 3;
            return true;
        case 3:
            if (--m_settle > 0) return true;
            m.m_state = WindowMove::StateOpen;
            m_resume = -1;
            return false;
        }
        return false;
    }

private:
    int m_settle = 0;
};

class CoCloseMove : public WindowMove::Co {
public:
    bool operator()(WindowMove& m) override {
        switch (m_resume) {
        case 0:
            // Closing does not wait for a screen fade, unlike opening.
            m_resume = 1;
            [[fallthrough]];
        case 1:
            if (m.m_kind == WindowMove::FadeKind) {
                m.m_alpha -= 0.125f;
                if (m.m_alpha > 0.0f) return true;
                m.m_alpha = 0.0f;
            } else if (m.m_axis >= 0 && (*m.m_offsets)[static_cast<std::size_t>(m.m_axis)].Update()) {
                return true;
            }
            m_settle = 2;
            m_resume = 2;
            return true;
        case 2:
            if (--m_settle > 0) return true;
            m.m_state = WindowMove::StateClosed;
            m_resume = -1;
            return false;
        }
        return false;
    }

private:
    int m_settle = 0;
};

// Both pointers are kept, so the offsets and the size must outlive this object. Without openNow
// the state stays StateClosed and the window is parked.
WindowMove::WindowMove(std::array<CValue, 2>* offsets, const std::array<float, 2>* size, int kind,
                       std::array<int, 2> position, bool openNow)
    : m_kind(kind), m_position(position), m_size(size), m_offsets(offsets) {
    if (openNow) {
        Open();
        return;
    }
    CValue& x = (*m_offsets)[0];
    CValue& y = (*m_offsets)[1];
    if (kind == Left || kind == Right) {
        // Left and Right both park at the right edge: position 200 on a width of 1280 gives offset
        // 1080. Open sets the proper side later.
        x.Pin(WindowMoveLocal::ScreenW() - static_cast<float>(m_position[0]));
        y.Reset();
    } else if (kind == FadeKind) {
        m_alpha = 0.0f;
    } else {
        x.Reset();
        y.Pin(WindowMoveLocal::ScreenH() - static_cast<float>(m_position[1]));
    }
}

void WindowMove::Start(const std::shared_ptr<Co>& co) {
    m_coroutines.Restart(co);
    m_state = StateMoving;
    m_axis = -1;
}

void WindowMove::Open() {
    // Start has to come first: it sets m_axis to -1, which would undo the axis chosen below and
    // leave the slide without steps.
    Start(std::make_shared<CoOpenMove>());
    CValue& x = (*m_offsets)[0];
    CValue& y = (*m_offsets)[1];
    const float w = (*m_size)[0], h = (*m_size)[1];
    const float px = static_cast<float>(m_position[0]), py = static_cast<float>(m_position[1]);
    switch (m_kind) {
    case Top:
        x.Reset();
        // The step is a sixth of the way: height 144 at y 48 starts at -192 and moves by 32.
        WindowMoveLocal::Slide(y, -h - py, 0, 0, (h + py) / 6.0f, 0);
        m_axis = 1;
        break;
    case Bottom: {
        x.Reset();
        const float from = WindowMoveLocal::ScreenH() - py;
        WindowMoveLocal::Slide(y, from, 0, 0, -from / 6.0f, 0);
        m_axis = 1;
        break;
    }
    case Left:
        WindowMoveLocal::Slide(x, -w - px, 0, 0, (w + px) / 6.0f, 0);
        y.Reset();
        m_axis = 0;
        break;
    case Right: {
        const float from = WindowMoveLocal::ScreenW() - px;
        WindowMoveLocal::Slide(x, from, 0, 0, -from / 6.0f, 0);
        y.Reset();
        m_axis = 0;
        break;
    }
    case FadeKind:
        x.Reset();
        y.Reset();
        m_alpha = 0.0f;
        break;
    default:
        x.Reset();
        y.Reset();
        break;
    }
}

void WindowMove::Close() {
    Start(std::make_shared<CoCloseMove>());
    CValue& x = (*m_offsets)[0];
    CValue& y = (*m_offsets)[1];
    const float w = (*m_size)[0], h = (*m_size)[1];
    const float px = static_cast<float>(m_position[0]), py = static_cast<float>(m_position[1]);
    switch (m_kind) {
    case Top: {
        x.Reset();
        const float lo = -h - py;
        // Mirror of the opening: from 0 towards -192 by -32 for the same window, with the end
        // value out of view.
        WindowMoveLocal::Slide(y, 0, lo, 0, lo / 6.0f, lo);
        m_axis = 1;
        break;
    }
    case Bottom: {
        x.Reset();
        const float hi = WindowMoveLocal::ScreenH() - py;
        WindowMoveLocal::Slide(y, 0, 0, hi, hi / 6.0f, hi);
        m_axis = 1;
        break;
    }
    case Left: {
        const float lo = -w - px;
        WindowMoveLocal::Slide(x, 0, lo, 0, lo / 6.0f, lo);
        y.Reset();
        m_axis = 0;
        break;
    }
    case Right: {
        const float hi = WindowMoveLocal::ScreenW() - px;
        WindowMoveLocal::Slide(x, 0, 0, hi, hi / 6.0f, hi);
        y.Reset();
        m_axis = 0;
        break;
    }
    case FadeKind:
        m_alpha = 1.0f;
        break;
    default:
        x.Reset();
        // No axis is set, so the window leaves the screen at once and only the settling runs delay
        // StateClosed.
        y.Pin(WindowMoveLocal::ScreenH() - py);
        break;
    }
}

// Starts from the current position, so a call during a move bends it from there. With frames of
// zero or less Update skips the move and the position stays.
void WindowMove::MoveTo(int frames, std::array<int, 2> target) {
    m_moveFrames = frames;
    m_moveCount = 0;
    m_moveStart = m_position;
    m_moveTarget = target;
}

bool WindowMove::Update() {
    if (m_moveFrames > 0) {
        ++m_moveCount;
        if (m_moveCount < m_moveFrames) {
            for (std::size_t i = 0; i < 2; ++i) {
                const double from = m_moveStart[i], to = m_moveTarget[i];
                // Worked out from the start each time, so cut-off fractions do not add up: 100 to
                // 110 in 4 frames gives 102, 105, 107 and then the target itself.
                m_position[i] = static_cast<int>(from + (to - from) / m_moveFrames * m_moveCount);
            }
        } else {
            m_position = m_moveTarget;
            // Zero frames is what AtRest takes as no timed move.
            m_moveFrames = 0;
        }
    }
    return m_coroutines.Run(*this);
}

} // namespace Window

/*
 * Lets the player set a number digit by digit, between 1 and a limit, inside a formatted text. The
 * owner fills in the limit, the pointer to the number and the editing flag after ResetEdit, then
 * reads the outcome from result. Update runs the movement first and passes on to the pad only when
 * it has stopped; a changed number makes BuildText replace the text. Draw puts a pulsing box
 * behind the chosen digit.
 */
#include "framework/window/MoneyWindow.h"

#include "foundation/input/Gamepad.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/TextLayoutReport.h"
#include "graphics_core/draw/CPolygonBox.h"
#include "kernel/graphics/Graphics.h"

#include <cmath>

namespace QXFramework {

MoneyWindow::MoneyWindow(std::array<int, 2> position, std::string_view format, std::array<unsigned, 2> size,
                         int style)
    : CWindowFrameBase(style, size[0], size[1]), m_position(position), m_format(format) {
    ResetEdit();
    BuildText(amount);
}

// Clears value and editing, so EditStep does nothing until the owner sets both again. The pulsing
// colour channels are copied from a temporary choice box, which restarts them from that box's
// initial state.
void MoneyWindow::ResetEdit() {
    result = 0;
    amount = 0;
    value = nullptr;
    editing = false;
    digit = 0;
    digitCells = 0;
    highlightX = highlightY = 0;
    m_box.reset();
    Choice::CChoiceBox colours(std::vector<std::string>{}, 0, false);
    channels = colours.channels;
}

void MoneyWindow::BuildText(int n) {
    m_text = String::CStringBase::CreateDefault(m_format, {String::CStringBase::Arg::FromNumber(n)}, 0, 0);
    m_text->SetPaletteSet(0);
    m_text->Update();
}

void MoneyWindow::OpenWithMove(int kind) {
    m_move = Window::WindowMove::Create(&m_offsets, &m_size, kind, m_position, false);
    m_move->Open();
}

void MoneyWindow::CloseMove() {
    if (!m_move) return;
    // The window closes with movement kind 4, whatever kind it was opened with.
    m_move->SetKind(4);
    m_move->Close();
}

bool MoneyWindow::Update() {
    if (m_move) {
        if (m_move->Update()) return true;
        if (m_move->GetState() == Window::WindowMove::StateClosed) m_move.reset();
    }
    if (!externalInput) InputStep();
    return false;
}

// With externalInput set, the owner calls this itself and may do so during a movement, so the open
// state is tested here. Without it, Update has already returned early while the window moves.
void MoneyWindow::InputStep() {
    if (externalInput && (!m_move || m_move->GetState() != Window::WindowMove::StateOpen)) return;
    EditStep();
}

void MoneyWindow::EditStep() {
    if (!TakesInput() || !editing || !value) return;
    for (CValue& v : channels)
        v.Update();
    Gamepad& pad = GamepadInstance();
    if (pad.IsDecide()) {
        // Zero can be dialled in but not decided. With a limit of 0 no number passes, and cancel
        // is the way out.
        if (*value >= 1 && *value <= amount) {
            PlaySE(57);
            result = 1;
        } else {
            PlaySE(60);
        }
        return;
    }
    if (pad.IsCancel()) {
        PlaySE(58);
        result = 2;
        return;
    }
    if (amount <= 0) return;
    // D is the index of the limit's highest digit: 999 gives 2 and 1000 gives 3. The test above
    // keeps zero and negative limits away from the logarithm.
    const int D = static_cast<int>(std::log10(static_cast<double>(amount)));
    if (pad.CursorSide4()) {
        PlaySE(56);
        if (++digit > D) digit = 0;
        return;
    }
    if (pad.CursorSide8()) {
        PlaySE(56);
        if (--digit < 0) digit = D;
        return;
    }
    // The sums are done in 64 bits because with a ten-digit limit 9 * f reaches 9000000000, beyond
    // an int.
    long long f = 1;
    for (int i = 0; i < digit; ++i)
        f *= 10;
    const long long d = (*value / f) % 10;
    long long v = *value;
    if (pad.CursorUp()) {
        PlaySE(56);
        // A digit wraps without carrying into its neighbour: 193 with the tens chosen goes up to
        // 103, and 103 goes down to 193.
        v = d >= 9 ? v - 9 * f : v + f;
    } else if (pad.CursorDown()) {
        PlaySE(56);
        v = d < 1 ? v + 9 * f : v - f;
    } else {
        return;
    }
    // The wrap can pass the limit, so it is cut here: with a limit of 150, 103 stepped down in the
    // tens becomes 193 and then 150.
    if (v > amount) v = amount;
    *value = static_cast<int>(v);
    BuildText(*value);
}

void MoneyWindow::Draw(float, float) {
    if (!m_move || m_move->GetState() == Window::WindowMove::StateClosed) return;
    DrawContent(static_cast<float>(m_move->Position()[0]), static_cast<float>(m_move->Position()[1]));
}

void MoneyWindow::DrawContent(float x, float y) {
    // These two alphas are shared by the windows, so they are set for this window and put back to
    // 1 at the end.
    Window::FrameAlpha = Window::TextAlpha = m_move ? m_move->GetAlpha() : 1.0f;
    DrawFrame(x, y);
    const String::TextLayoutReport::Holder holder(
        "money window", {x + m_offsets[0].value, y + m_offsets[1].value, GetWidth(), GetHeight()},
        Window::WindowMove::AtRest(m_move.get()));
    const float cx = x + m_offsets[0].value + Inset(), cy = y + m_offsets[1].value + Inset();
    if (editing && m_text && Kernel::Graphics::GetObject()) {
        const auto wh = m_text->GetFontMetrics(1);
        const int m = digitCells, k = digit;
        if (!m_box) m_box = Utility::CPolygonBox::Create();
        const auto byte = [](const CValue& v) { return static_cast<std::uint32_t>(v.value) & 0xFF; };
        // The ones digit ends the field (a cell a digit and a cell a comma); digit k stands k cells
        // and half a cell a thousands comma left of it, as the text sets a grouped number in fixed
        // cells.
        const float back = static_cast<float>(k) + 0.5f * static_cast<float>(k / 3);
        m_box->SetRect(cx + highlightX + static_cast<float>((m - 1) / 3 + (m - 1)) * wh[0] - back * wh[0],
                       cy + highlightY, wh[0], wh[1],
                       0xFF000000u | byte(channels[2]) << 16 | byte(channels[1]) << 8 | byte(channels[0]));
        m_box->Draw(true);
    }
    if (m_text) m_text->Draw(cx, cy, 0, 0, -1, GetTextArea()[0], {0, 0});
    Window::FrameAlpha = Window::TextAlpha = 1.0f;
}

} // namespace QXFramework

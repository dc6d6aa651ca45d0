/*
 * Adds a coloured bar at the cursor row, its colour moving between two given ones. SetBarColors
 * prepares one CValue for each colour byte, Update advances them while the choice runs, and
 * BarColor packs them into the colour that DrawBar uses. The bar takes its row from the base's
 * cursor and scroll position.
 */
#include "framework/window/CChoiceBox.h"

#include "screen/CFont.h"
#include "graphics_core/draw/CPolygonBox.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cmath>

namespace Choice {

CChoiceBox::CChoiceBox(const std::vector<std::string>& entries, int defaultRow, bool cancelAllowed)
    : CChoiceBase(entries, defaultRow, cancelAllowed) {
    SetBarColors(0xFF806000, 0xFF80C000, 48);
}

CChoiceBox::CChoiceBox(std::shared_ptr<String::CStringBase> text, int defaultRow, bool cancelAllowed,
                       int visibleRows, int top)
    : CChoiceBase(std::move(text), defaultRow, cancelAllowed, visibleRows) {
    // Replaces the first shown row that Setup derived from the cursor; the caller's value stands
    // as given.
    m_top = top;
    SetBarColors(0xFF806000, 0xFF80C000, 48);
}

void CChoiceBox::SetBarColors(std::uint32_t a, std::uint32_t b, float frames) {
    float largest = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const float ca = static_cast<float>((a >> (8 * c)) & 0xFF),
                    cb = static_cast<float>((b >> (8 * c)) & 0xFF);
        // The widest channel sets one step for all three: 0x60 to 0xC0 is 96, over 48 frames 2 a
        // frame. Alpha takes no part.
        largest = std::max(largest, std::fabs(ca - cb));
    }
    // Channel 0 is the low byte (blue), 1 green, 2 red.
    for (int c = 0; c < 3; ++c) {
        const int shift = 8 * c;
        const float ca = static_cast<float>((a >> shift) & 0xFF),
                    cb = static_cast<float>((b >> shift) & 0xFF);
        CValue& v = channels[static_cast<std::size_t>(c)];
        v.Reset();
        v.mode = 1;
        v.min = std::min(ca, cb);
        v.max = std::max(ca, cb);
        // Each channel starts at its lower value, so swapping a and b changes nothing.
        v.value = v.min;
        v.step = frames > 0 ? largest / frames : 0.0f;
        v.end = v.max;
        m_start[static_cast<std::size_t>(c)] = v.value;
    }
}

void CChoiceBox::ResetBarColors() {
    for (std::size_t c = 0; c < 3; ++c) {
        channels[c].value = m_start[c];
        // From the lowest value the channel has to rise, so a negative step is made positive.
        channels[c].step = std::fabs(channels[c].step);
    }
}

std::uint32_t CChoiceBox::BarColor() const {
    const auto byte = [](const CValue& v) { return static_cast<std::uint32_t>(v.value) & 0xFF; };
    return 0xFF000000u | byte(channels[2]) << 16 | byte(channels[1]) << 8 | byte(channels[0]);
}

bool CChoiceBox::Update() {
    const bool running = CChoiceBase::Update();
    if (running && bar)
        for (CValue& v : channels)
            v.Update();
    return running;
}

void CChoiceBox::DrawBar(float x, float y, float width) {
    if (!Kernel::Graphics::GetObject()) return;
    // Made at the first draw with graphics present; if creation fails, the next draw tries again.
    if (!m_bar) m_bar = Utility::CPolygonBox::Create();
    if (!m_bar) return;
    const float lh = GetText() ? GetText()->GetFontMetrics(0)[1] : 24.0f;
    // Counted from the first shown row: cursor 7 with top 4 puts the bar three line heights below
    // y.
    m_bar->SetRect(x, y + static_cast<float>(m_cursor - m_top) * lh, width, lh, BarColor());
    m_bar->Draw(true);
}

void CChoiceBox::Draw(float x, float y) {
    // The bar goes first so that the text lies over it.
    if (bar && m_text) DrawBar(x, y, m_text->GetWidest());
    CChoiceBase::Draw(x, y);
}

} // namespace Choice

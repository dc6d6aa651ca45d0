/*
 * Blends a full-screen colour from a start value to an end value, one step per frame. Start sets
 * the step and splits both colours into channels, Advance mixes them into m_current, and Update
 * draws the result while Advance asks for it. The fade counts as finished once m_current equals
 * m_target, so equal colours finish at once.
 */
#include "screen/Fade.h"

#include "screen/QXDraw.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"

Fade::~Fade() {
    if (m_buffer) Kernel::Graphics::ReleaseBufferLater(m_buffer);
}

void Fade::Start(std::uint32_t frames, std::uint32_t from, std::uint32_t to) {
    m_current = from;
    m_target = to;
    m_progress = 0.0f;
    m_step = frames ? 1.0f / static_cast<float>(frames) : 1.0f;
    for (int i = 0; i < 4; ++i) {
        // Pairs of start and end, lowest byte first. From 0 to 0xFF000000 in 16 frames, the first
        // step gives alpha 15.9375, cut to 15.
        m_channels[i * 2] = static_cast<float>((from >> (i * 8)) & 0xFF);
        m_channels[i * 2 + 1] = static_cast<float>((to >> (i * 8)) & 0xFF);
    }
}

bool Fade::Advance() {
    if (m_current != m_target) {
        m_progress += m_step;
        if (m_progress < 1.0f) {
            std::uint32_t color = 0;
            for (int i = 0; i < 4; ++i) {
                const float start = m_channels[i * 2];
                const float end = m_channels[i * 2 + 1];
                // Two products and a sum, in that order, on every machine.
                const float a = m_progress * end;
                const float b = (1.0f - m_progress) * start;
                const auto byte = static_cast<std::uint32_t>(a + b);
                color |= (byte & 0xFF) << (i * 8);
            }
            m_current = color;
        } else {
            m_current = m_target;
        }
        return true;
    }
    // A finished fade is still drawn while its alpha is not 0, so a faded-out screen stays
    // covered.
    return (m_current >> 24) != 0;
}

void Fade::Update() {
    if (Advance()) DrawQuad();
}

void Fade::DrawQuad() {
    // Made at the first draw; if creation fails, the next draw tries again.
    if (!m_buffer) m_buffer = Kernel::Graphics::CreateBuffer(0, 4);
    if (!m_buffer) return;
    FillFullScreenQuad(m_buffer, m_current, 0.0f);
    Draw::SetShader(0);
    Kernel::CMatrix m;
    Kernel::MakeOrthoMatrix(m, 0.0f, 1000.0f);
    Draw::SetProjection(m);
    Draw::ResetViewport();
    Kernel::Graphics::SetRenderState(0, 1, 0, 0, 0);
    Kernel::Graphics::SetRenderState(1, 6, 7, 6, 7, 0);
    Kernel::Graphics::SetRenderState(3, 1, 3, 0);
    Kernel::Graphics::SetRenderState(5, 0);
    Kernel::Graphics::SetRenderState(7, 0);
    Kernel::Graphics::SetRenderState(4, 15, 0);
    Kernel::Graphics::SetVertexBuffer(m_buffer);
    Kernel::Graphics::DrawPrimitive(3, 2);
}

// Fade: one full-screen quad of one colour over the screen, animated from a start colour to an end
// colour over a number of frames. Mode switches and the scenes' fade operations use it.
#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>

namespace Kernel {
struct BufferHandle;
}

class Fade : public Utility::Singleton<Fade> {
public:
    // Starts a fade of n frames (n 0 reaches the end at the first update).
    void Start(std::uint32_t frames, std::uint32_t from, std::uint32_t to);
    // Advances the fade one frame and draws it (once per frame, from the frame end).
    void Update();
    // Only the colour step of Update, without drawing; returns whether the quad is to be drawn.
    bool Advance();

    bool IsFinished() const { return m_current == m_target; }
    std::uint32_t Current() const { return m_current; }
    std::uint32_t Target() const { return m_target; }

    ~Fade() override;

private:
    // The quad of the current colour over the whole screen.
    void DrawQuad();

    Kernel::BufferHandle* m_buffer = nullptr;
    std::uint32_t m_current = 0;
    std::uint32_t m_target = 0;
    float m_progress = 0.0f;
    float m_step = 0.0f;
    float m_channels[8] = {};
};

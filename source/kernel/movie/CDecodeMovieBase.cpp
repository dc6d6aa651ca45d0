/*
 * Holds the playback state and frame counts of one movie and answers the game thread's questions
 * about them. Decoders move m_decoded and m_presented on, QueryFrame follows with m_displayIndex,
 * and the accessors take the object lock around these fields.
 */
#include "kernel/movie/CDecodeMovieBase.h"

namespace Kernel::Utility {

CDecodeMovieBase::CDecodeMovieBase(std::string_view path, float volume, std::int32_t loop)
    : m_path(path), m_volume(volume), m_loop(loop), m_outputs(GetMovieOutputs()) {
    m_frameSink = m_outputs.frames();
}

CDecodeMovieBase::~CDecodeMovieBase() = default;

bool CDecodeMovieBase::IsPlaying() {
    ScopedLock lock(*this);
    return m_state.load() == Playing;
}

// Call with the lock held. m_held means that the frame at m_displayIndex has already been
// returned. With one frame presented, calls return 0 again and again; once a second is presented,
// the next call steps to 1 and returns it.
std::int32_t CDecodeMovieBase::QueryFrame() {
    if (!m_frameReady || !m_audioStarted) return -1;
    if (m_held) {
        if (m_displayIndex + 1 < m_presented) ++m_displayIndex;
        m_held = false;
    }
    const std::int32_t shown = m_displayIndex;
    if (m_displayIndex + 1 < m_presented)
        ++m_displayIndex;
    else
        m_held = true;
    return shown;
}

TextureHandle* CDecodeMovieBase::GetFrameTexture() {
    ScopedLock lock(*this);
    const std::int32_t index = QueryFrame();
    if (index < 0) return nullptr;
    // The frame count keeps growing, so it is reduced to a place in the ring: count 17 is entry 1
    // of 16.
    const FrameEntry& entry = m_frames[static_cast<std::size_t>(index) % m_frames.size()];
    return entry.time == -1 ? nullptr : entry.texture;
}

CDecodeMovieBase::Size CDecodeMovieBase::GetSize() {
    ScopedLock lock(*this);
    return {m_width, m_height};
}

void CDecodeMovieBase::Draw(std::int32_t x, std::int32_t y, std::uint32_t width, std::uint32_t height,
                            std::uint32_t colour, float uMax, float vMax) {
    ScopedLock lock(*this);
    if (!m_frameReady) return;
    if (width == 0) width = m_width;
    if (height == 0) height = m_height;
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    const float right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
    MovieVertex quad[4];
    // Corners run top left, bottom left, top right, bottom right, the order of a triangle strip.
    quad[0].x = left, quad[0].y = top, quad[0].u = 0.0f, quad[0].v = 0.0f;
    quad[1].x = left, quad[1].y = bottom, quad[1].u = 0.0f, quad[1].v = vMax;
    quad[2].x = right, quad[2].y = top, quad[2].u = uMax, quad[2].v = 0.0f;
    quad[3].x = right, quad[3].y = bottom, quad[3].u = uMax, quad[3].v = vMax;
    for (MovieVertex& v : quad)
        v.colour = colour;
    m_frameSink->DrawQuad(quad);
}

bool CDecodeMovieBase::IsEnd() {
    ScopedLock lock(*this);
    return m_state.load() == Ended;
}

CDecodeMovieBase::Counters CDecodeMovieBase::GetCounters() {
    ScopedLock lock(*this);
    return {m_displayIndex, m_presented, m_decoded, m_clock, m_clockReference, -1};
}

} // namespace Kernel::Utility

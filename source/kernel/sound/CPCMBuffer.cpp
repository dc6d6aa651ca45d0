/*
 * Queues frames as one contiguous run that starts at m_read: Push appends behind it and Mix
 * consumes from its front, both under the object's lock. The run never wraps, so Render can read
 * it as a flat array.
 */
#include "kernel/sound/CPCMBuffer.h"

#include <algorithm>
#include <cstring>

namespace Kernel::Utility {

CPCMBuffer::CPCMBuffer(std::uint32_t capacity, float volume, float pan, float rate)
    : CDecodeSoundBase(volume, false, 0, pan, rate), m_capacity(capacity),
      m_samples(2 * std::size_t{capacity}) {}

std::uint32_t CPCMBuffer::Push(const std::int16_t* samples, std::uint32_t frames) {
    ScopedLock lock(*this);
    const std::uint32_t n = std::min(frames, m_capacity - m_buffered);
    // With capacity 100, m_read 60 and m_buffered 30, pushing 20 would end at 110, so the 30
    // waiting frames move to the front and the new ones land at 30.
    if (m_read + m_buffered + n > m_capacity) {
        // Move the waiting frames to the front only when the tail has no room: draining stays a
        // pointer step.
        std::memmove(m_samples.data(), m_samples.data() + 2 * std::size_t{m_read},
                     4 * std::size_t{m_buffered});
        m_read = 0;
    }
    std::memcpy(m_samples.data() + 2 * std::size_t{m_read + m_buffered}, samples, 4 * std::size_t{n});
    m_buffered += n;
    return n;
}

std::uint32_t CPCMBuffer::Buffered() {
    ScopedLock lock(*this);
    return m_buffered;
}

bool CPCMBuffer::Mix(std::int16_t* out, std::uint32_t frames) {
    ScopedLock lock(*this);
    const std::uint32_t need = NeedFor(frames);
    // A block that cannot be filled whole is silent and takes nothing, so the waiting frames stay
    // queued for a later call.
    if (m_paused.load() || m_buffered < need) {
        std::fill(out, out + 2 * std::size_t{frames}, std::int16_t{0});
        return false;
    }
    Render(out, m_samples.data() + 2 * std::size_t{m_read}, m_buffered, frames);
    const std::uint32_t taken = std::min(m_buffered, need);
    // An emptied queue starts again at 0, which spares the next Push a move.
    m_read = m_buffered == taken ? 0 : m_read + taken;
    m_buffered -= taken;
    return true;
}

} // namespace Kernel::Utility

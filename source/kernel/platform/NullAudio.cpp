/*
 * Models a sound output as two running byte totals, queued and played, of which only Play advances
 * the second.
 */
#include "kernel/platform/NullAudio.h"

#include <algorithm>

namespace Kernel::Platform {

namespace NullAudioLocal {
constexpr std::uint64_t kBytesPerFrame = 4; // 16-bit stereo frames
} // namespace NullAudioLocal

bool NullAudio::Open() {
    m_open = true;
    m_played = 0;
    m_queued = 0;
    return true;
}

std::uint32_t NullAudio::QueuedBlocks(std::uint32_t blockBytes) const {
    if (!m_open || blockBytes == 0 || m_queued <= m_played) return 0;
    // Rounds up, so a partly played block still counts: 5000 bytes left in blocks of 4096 give 2.
    return static_cast<std::uint32_t>((m_queued - m_played + blockBytes - 1) / blockBytes);
}

void NullAudio::Queue(const void*, std::uint32_t bytes) {
    if (!m_open) return;
    m_queued = std::max(m_queued, m_played) + bytes;
}

void NullAudio::Play(std::uint32_t frames) {
    if (m_open) m_played += NullAudioLocal::kBytesPerFrame * frames;
}

} // namespace Kernel::Platform

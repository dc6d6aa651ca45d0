#include "kernel/platform/NullAudio.h"

#include <algorithm>

namespace Kernel::Platform {

namespace NullAudioLocal {
constexpr double kBytesPerSecond = 48000.0 * 4; // 16-bit stereo frames
} // namespace NullAudioLocal

bool NullAudio::Open() {
    m_open = true;
    m_playedOut = Clock::now();
    return true;
}

std::uint32_t NullAudio::QueuedBlocks(std::uint32_t blockBytes) const {
    if (!m_open || blockBytes == 0) return 0;
    const double seconds = std::chrono::duration<double>(m_playedOut - Clock::now()).count();
    if (seconds <= 0.0) return 0;
    const auto waiting = static_cast<std::uint64_t>(seconds * NullAudioLocal::kBytesPerSecond);
    return static_cast<std::uint32_t>((waiting + blockBytes - 1) / blockBytes);
}

void NullAudio::Queue(const void*, std::uint32_t bytes) {
    if (!m_open) return;
    const Clock::time_point start = std::max(m_playedOut, Clock::now());
    m_playedOut = start + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(static_cast<double>(bytes) / NullAudioLocal::kBytesPerSecond));
}

} // namespace Kernel::Platform

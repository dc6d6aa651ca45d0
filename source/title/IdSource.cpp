#include "title/IdSource.h"

#include "foundation/core/Service.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/random.h>

namespace Title {

namespace IdSourceLocal {

// Attempts before the clock-made id: far more than a working system ever needs.
constexpr int kAttempts = 64;

bool AllZero(const TerminalId& id) {
    return std::all_of(id.begin(), id.end(), [](std::uint8_t byte) { return byte == 0; });
}

// The two clocks and a count of such ids, spread over the sixteen bytes; the count keeps two ids of
// one tick apart and its last byte is never zero.
TerminalId ClockId() {
    static std::uint32_t s_made = 0;
    ++s_made;
    const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    TerminalId id{};
    for (std::size_t i = 0; i < 8; ++i) {
        id[i] = static_cast<std::uint8_t>(wall >> (8 * i));
        id[8 + i] = static_cast<std::uint8_t>(steady >> (8 * i));
    }
    for (std::size_t i = 0; i < 4; ++i)
        id[12 + i] ^= static_cast<std::uint8_t>(s_made >> (8 * i));
    id[15] |= 1;
    return id;
}

} // namespace IdSourceLocal

bool IdSource::Fill(std::span<std::uint8_t, 16> id) {
    std::size_t filled = 0;
    while (filled < id.size()) {
        const ssize_t got = getrandom(id.data() + filled, id.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

TerminalId NewUniqueId() {
    IdSource& source = Utility::Service<IdSource>::Get();
    for (int attempt = 0; attempt < IdSourceLocal::kAttempts; ++attempt) {
        TerminalId id{};
        if (source.Fill(id) && !IdSourceLocal::AllZero(id)) return id;
    }
    return IdSourceLocal::ClockId();
}

} // namespace Title

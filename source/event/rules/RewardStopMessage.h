// The stop of a reward roulette as the acting player's machine sends it to the others (message
// kind 15): the cursor's row at the decision, the steps (the extra online step included), the step
// index the receivers go on from, and the sender's generator state after the decision's draw. On
// the wire 20 bytes, little-endian int32s in that order (the state as word, then draw counter).
//
// Kind 15 also carries the 12-byte stop of the board's box window; a roulette takes only a payload
// of exactly its own size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace Event {

struct RewardStopMessage {
    static constexpr std::int32_t kMessageKind = 15;
    static constexpr std::size_t kSize = 20;

    std::int32_t position = 0;
    std::int32_t steps = 0;
    std::int32_t stepIndex = 0;
    std::int32_t randomState = 0;
    std::int32_t randomCounter = 0;

    std::array<std::uint8_t, kSize> Encode() const;
    // The message of a payload of exactly kSize bytes; nothing for any other size.
    static std::optional<RewardStopMessage> Decode(const std::uint8_t* bytes, std::size_t size);
};

} // namespace Event

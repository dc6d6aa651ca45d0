/*
 * Packs the five fields of a roulette stop into a fixed 20-byte payload and unpacks them again,
 * with Encode and Decode bound to the same field order.
 */
#include "event/rules/RewardStopMessage.h"

namespace Event {

namespace RewardStopMessageLocal {

constexpr std::size_t kFields = RewardStopMessage::kSize / 4;

} // namespace RewardStopMessageLocal

std::array<std::uint8_t, RewardStopMessage::kSize> RewardStopMessage::Encode() const {
    const std::int32_t fields[RewardStopMessageLocal::kFields] = {position, steps, stepIndex, randomState,
                                                                  randomCounter};
    std::array<std::uint8_t, kSize> bytes{};
    // Shifting the unsigned value puts the low byte first whatever the machine's own byte order:
    // 258 becomes 2, 1, 0, 0.
    for (std::size_t f = 0; f < RewardStopMessageLocal::kFields; ++f)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[f * 4 + b] = std::uint8_t(std::uint32_t(fields[f]) >> (8 * b));
    return bytes;
}

std::optional<RewardStopMessage> RewardStopMessage::Decode(const std::uint8_t* bytes, std::size_t size) {
    // The size check comes before any read, so the loop below stays within the payload.
    if (!bytes || size != kSize) return std::nullopt;
    std::uint32_t fields[RewardStopMessageLocal::kFields] = {};
    // Bytes are ORed into words that start at 0, four to a field.
    for (std::size_t i = 0; i < kSize; ++i)
        fields[i / 4] |= std::uint32_t(bytes[i]) << (8 * (i % 4));
    return RewardStopMessage{std::int32_t(fields[0]), std::int32_t(fields[1]), std::int32_t(fields[2]),
                             std::int32_t(fields[3]), std::int32_t(fields[4])};
}

} // namespace Event

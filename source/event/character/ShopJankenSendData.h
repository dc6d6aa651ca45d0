// The one-shot message of a rock-paper-scissors round (kind 16): the opponent's and the acting
// player's final hands and the deciding machine's CRandom state at the moment it sent them. On the
// wire it is 16 bytes, little-endian: opponent hand, player hand, state word, call counter. A short
// payload leaves the missing fields 0; bytes beyond 16 are ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Event {

struct ShopJankenSendData {
    static constexpr std::int32_t kMessageKind = 16;
    static constexpr std::size_t kSize = 16;

    std::int32_t opponentHand = 0;
    std::int32_t playerHand = 0;
    std::int32_t randomState = 0;
    std::int32_t randomCounter = 0;

    std::array<std::uint8_t, kSize> Encode() const {
        std::array<std::uint8_t, kSize> bytes{};
        const std::int32_t fields[4] = {opponentHand, playerHand, randomState, randomCounter};
        for (std::size_t f = 0; f < 4; ++f)
            for (std::size_t b = 0; b < 4; ++b) bytes[f * 4 + b] = std::uint8_t(std::uint32_t(fields[f]) >> (8 * b));
        return bytes;
    }

    static ShopJankenSendData Decode(const std::uint8_t* bytes, std::size_t size) {
        std::uint32_t fields[4] = {};
        for (std::size_t i = 0; i < size && i < kSize; ++i) fields[i / 4] |= std::uint32_t(bytes[i]) << (8 * (i % 4));
        return {std::int32_t(fields[0]), std::int32_t(fields[1]), std::int32_t(fields[2]), std::int32_t(fields[3])};
    }
};

} // namespace Event

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace SaveData {

// The plain 224-byte header in front of a game save, from which the save screen lists the slots:
// the MD5 of bytes 16-223, then the language version word and a summary of the game.
struct SlotHeader {
    static constexpr std::size_t kSize = 224;
    static constexpr std::size_t kDigestSize = 16;
    static constexpr std::size_t kNameBytes = 31;
    std::array<std::uint8_t, kSize> bytes{};
};

// A slot header decoded for display. Entries beyond the player count are zero with empty names.
struct SlotSummary {
    struct PlayerEntry {
        int rank = 0;
        int type = 0;
        int palette = 0;
        std::string name;
        int level = 0;
    };
    // Version word of the writer's language; 0 for old files without one.
    std::uint32_t version = 0;
    int week = 0;
    int day = 0;
    int playerCount = 0;
    int currentPlayer = 0;
    std::array<PlayerEntry, 4> players{};
    // Zero, second, minute, hour, day of month, month, then the year (little-endian).
    std::array<std::uint8_t, 8> date{};
};

} // namespace SaveData

/*
 * Converts between the saved form of the key assignment, one key code per button bit, and the key
 * map, one bit entry per key code, and picks the colours of the drawn keys. MapFromAssignment
 * opens a round, Capture edits the map and AssignmentFromMap turns it back. Fixed keys carry
 * kFixedMark, which keeps them out of the exact-match search.
 */
#include "game/rules/KeyConfigRules.h"

#include <algorithm>

namespace Game::KeyConfigRules {

bool IsLockKey(int code) {
    return code == 56 || code == 58 || code == 112 || code == 148 || code == 184;
}

const KeyCapRow* FindKeyCap(int code) {
    for (const KeyCapRow& row : KeyCapTable)
        if (row.code == code) return &row;
    return nullptr;
}

KeyMap MapFromAssignment(const std::array<std::int32_t, kBits>& keys) {
    KeyMap map{};
    for (int n = 0; n < kBits; ++n) {
        const std::uint32_t bit = 1u << n;
        if (keys[std::size_t(n)] > 0 && keys[std::size_t(n)] < 256)
            map[std::size_t(keys[std::size_t(n)])] = bit;
        // Written after the assigned key, so a fixed key replaces an assignment made to the same
        // code by this or an earlier bit. With the default keys, bit 0 gives map[17] = 0x1 and
        // map[200] = 0x10000001.
        if (FixedKeys[std::size_t(n)] > 0) map[std::size_t(FixedKeys[std::size_t(n)])] = bit | kFixedMark;
    }
    return map;
}

int FirstKeyWith(const KeyMap& map, std::uint32_t bits) {
    for (int k = 0; k < 256; ++k)
        if (map[std::size_t(k)] == bits) return k;
    return -1;
}

std::array<std::int32_t, kBits> AssignmentFromMap(const KeyMap& map) {
    std::array<std::int32_t, kBits> keys{};
    for (int n = 0; n < kBits; ++n)
        keys[std::size_t(n)] = std::max(FirstKeyWith(map, 1u << n), 0);
    return keys;
}

KeyColours KeyColour(const KeyCapRow& row, std::uint32_t entry, bool set) {
    if (row.kind == 1 && entry != 0 && !(entry & kFixedMark)) {
        KeyColours c{0xFF494ED6u, 0xFF7F95E2u};
        if (set) {
            // Each colour channel halved, the alpha kept.
            const auto half = [](std::uint32_t colour) {
                // The mask drops the bit that each channel shifts into its neighbour: 0xFF494ED6
                // becomes 0xFF24276B.
                return (colour & 0xFF000000u) | ((colour >> 1) & 0x007F7F7Fu);
            };
            c = {half(c.cap), half(c.glyph)};
        }
        return c;
    }
    switch (row.kind) {
    case 0:
        return {0xFF474747u, 0xFF474747u};
    case 2:
        return {0xFFF94C4Fu, 0xFFD19497u};
    default:
        return {0xFFFFFFFFu, 0xFFFFFFFFu};
    }
}

std::uint32_t ButtonCapColour(int button, int current, int blinkAlpha) {
    // blinkAlpha is meant to be 0-255; 55 gives 0xC8FFFFFF.
    if (button == current) return std::uint32_t(255 - blinkAlpha) << 24 | 0x00FFFFFFu;
    return button < current ? 0xFF808080u : 0xFFFFFFFFu;
}

} // namespace Game::KeyConfigRules

/*
 * Walks UTF-8 text by adding up the lengths CharLength returns, so a lookup by index scans from
 * the start of the text.
 */
#include "game/names/Utf8Text.h"

#include <cstddef>

namespace Game {

namespace Utf8TextLocal {

std::size_t LeadLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// The byte length of the character at offset at, cut at the end of the text.
std::size_t CharLength(std::string_view text, std::size_t at) {
    // Needs at to be inside the text; the result is then at least 1, which lets the loops below
    // end.
    const std::size_t n = LeadLength(static_cast<unsigned char>(text[at]));
    return n < text.size() - at ? n : text.size() - at;
}

} // namespace Utf8TextLocal

int Utf8CharCount(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += Utf8TextLocal::CharLength(text, at)) ++count;
    return count;
}

int Utf8CharOffset(std::string_view text, int n) {
    std::size_t at = 0;
    // For characters of 1, 3 and 1 bytes, n = 2 gives 1 + 3 = 4; a negative n gives 0.
    for (int k = 0; k < n && at < text.size(); ++k) at += Utf8TextLocal::CharLength(text, at);
    return static_cast<int>(at);
}

std::string Utf8CharAt(std::string_view text, int n) {
    // Without this check a negative n would yield the first character, as its offset is 0.
    if (n < 0) return {};
    const std::size_t at = static_cast<std::size_t>(Utf8CharOffset(text, n));
    if (at >= text.size()) return {};
    return std::string(text.substr(at, Utf8TextLocal::CharLength(text, at)));
}

bool Utf8ContainsChar(std::string_view ch, std::string_view set) {
    if (ch.empty()) return false;
    for (std::size_t at = 0; at < set.size();) {
        const std::size_t n = Utf8TextLocal::CharLength(set, at);
        // Comparing whole characters keeps ch from matching bytes that straddle two neighbours.
        if (set.substr(at, n) == ch) return true;
        at += n;
    }
    return false;
}

} // namespace Game

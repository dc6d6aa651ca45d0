#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

namespace Utility {

// The longest prefix of text that holds at most maxBytes bytes, stops before the first NUL and does
// not end inside a UTF-8 character: a name cut to fit a fixed field stays valid text.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that the cut splits.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

// Copies text into a fixed name field (a seat's 32 bytes from a saved player's 64, a plate, a slot
// header): at most field.size() - 1 bytes, cut where Utf8Prefix cuts, and the rest of the field
// zero, so that the field always holds whole characters and ends in NUL.
inline void CopyUtf8Field(std::span<char> field, std::string_view text) {
    std::fill(field.begin(), field.end(), '\0');
    if (field.empty()) return;
    const std::string_view kept = Utf8Prefix(text, field.size() - 1);
    std::copy(kept.begin(), kept.end(), field.begin());
}

} // namespace Utility

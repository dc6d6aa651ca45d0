#pragma once

#include <cstddef>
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

} // namespace Utility

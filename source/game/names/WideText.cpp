/*
 * Converts by way of single code points: Utf8ToUtf16 takes them from Decode and writes one or two
 * units, while Utf16ToUtf8 joins the units and hands the result to Encode. Malformed input is
 * replaced and does not stop a conversion, so the rest of the text still comes through.
 */
#include "game/names/WideText.h"

#include <cstddef>
#include <cstdint>

namespace Game {

namespace WideTextLocal {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at text[at], advancing at; malformed input yields U+FFFD for one byte.
char32_t Decode(std::string_view text, std::size_t& at) {
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t c = 0, minimum = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        // Stray continuation bytes, C0 and C1 (which could only start overlong forms) and F5 and
        // above end up here.
        ++at;
        return kReplacement;
    }
    if (text.size() - at < length) {
        ++at;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(at + k);
        if ((b & 0xC0) != 0x80) {
            // Advancing by a single byte lets decoding pick up again at the next good lead: E3 81
            // 41 gives U+FFFD twice, then the letter A.
            ++at;
            return kReplacement;
        }
        // E3 81 82 builds up as 3, then 0xC1, then 0x3042.
        c = c << 6 | (b & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 gives 0, below 0x800), values past the Unicode range and
    // encoded surrogates (ED A0 80 gives 0xD800).
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace WideTextLocal

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = WideTextLocal::Decode(text, at);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 leaves 0xF600, whose upper ten bits 0x3D give 0xD83D and lower ten 0x200
            // give 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t c = text[at];
        if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            // The low half is consumed here; otherwise the next pass would take it for a lone
            // surrogate.
            ++at;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = WideTextLocal::kReplacement;
        }
        WideTextLocal::Encode(c, out);
    }
    return out;
}

} // namespace Game

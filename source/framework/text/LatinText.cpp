#include "framework/text/LatinText.h"

#include "foundation/text/GameText.h"

#include <cstring>

namespace String {

std::string LatinProportional(std::string_view text) {
    constexpr int kEnglish = 1;
    // Another language's text is set as it is, unless it holds no kana, no CJK ideograph and no
    // Hangul (UTF-8 lead bytes E3 81-83 and E4-ED): then it is the English text standing in for one
    // the data does not hold yet.
    const auto standIn = [text] {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0xE4 && c <= 0xED) return false;
            if (c == 0xE3 && i + 1 < text.size()) {
                const auto next = static_cast<unsigned char>(text[i + 1]);
                if (next >= 0x81 && next <= 0x83) return false;
            }
        }
        return true;
    };
    if (CurrentLanguage != kEnglish && !standIn()) return std::string(text);
    std::size_t p = 0;
    while (p < text.size()) {
        const char c = text[p];
        if (c == '\\') {
            if (p + 1 < text.size() && text[p + 1] != '\0' && std::strchr("hzpm", text[p + 1]))
                return std::string(text);
            p += 2; // the other escapes show nothing
            continue;
        }
        if (c == '\n' || c == '\r') {
            ++p;
            continue;
        }
        if (c != '%') break;
        // A % form that shows nothing (colour, pen, speed, scroll, move, icon) is passed over; a
        // value form shows something.
        std::size_t q = p + 1;
        if (q < text.size() && text[q] == '{') {
            q = text.find('}', q);
            if (q == std::string_view::npos) break;
            ++q;
        }
        while (q < text.size() && text[q] >= '0' && text[q] <= '9')
            ++q;
        if (q >= text.size() || text[q] == '\0' || !std::strchr("cxywuXM", text[q])) break;
        p = q + 1;
    }
    return "\\p" + std::string(text);
}

} // namespace String

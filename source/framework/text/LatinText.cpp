#include "framework/text/LatinText.h"

#include "foundation/text/GameText.h"

#include <cstring>

namespace String {

std::string LatinProportional(std::string_view text) {
    constexpr int kEnglish = 1;
    if (CurrentLanguage != kEnglish) return std::string(text);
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

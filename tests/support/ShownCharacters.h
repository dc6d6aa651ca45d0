// The printable ASCII characters of a text as its markup put them (the text keeps them in their
// full-width form); spaces and layout codes are left out.
#pragma once

#include "framework/text/CStringBase.h"
#include "screen/CFont.h"

#include <cstdint>
#include <string>

namespace TestSupport {

inline std::string ShownCharacters(const String::CStringBase* text) {
    std::string out;
    if (!text) return out;
    for (const auto& token : text->GetTokens()) {
        if (token.kind != String::CStringBase::KChar) continue;
        const auto code = static_cast<std::uint32_t>(token.value);
        for (std::uint32_t c = 0x21; c < 0x7F; ++c)
            if (code == c || code == CFont::ToZenkaku(c)) {
                out += static_cast<char>(c);
                break;
            }
    }
    return out;
}

} // namespace TestSupport

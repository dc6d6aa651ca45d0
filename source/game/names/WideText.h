// Conversion between the game's UTF-8 text and the UTF-16 text of the text-input dialog. Bytes
// that form no character, and lone surrogates, become U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace Game {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace Game

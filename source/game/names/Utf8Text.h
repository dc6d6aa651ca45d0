// Character-wise access to UTF-8 text as the grid entries edit it: a character's length comes from
// its lead byte alone (below 0x80 one byte, below 0xE0 two, below 0xF0 three, else four), and a
// character cut short by the end of the text ends there.
#pragma once

#include <string>
#include <string_view>

namespace Game {

// The number of characters.
int Utf8CharCount(std::string_view text);
// The byte offset of character n; the byte length of the text when n is at or past the end.
int Utf8CharOffset(std::string_view text, int n);
// Character n (1-4 bytes, cut at the end of the text); empty when n is past the end.
std::string Utf8CharAt(std::string_view text, int n);
// True when set holds the character ch, compared character by character.
bool Utf8ContainsChar(std::string_view ch, std::string_view set);

} // namespace Game

#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The compiled-in game texts as five tables of 4768 entries, one per language slot. The source is
// tab-separated lines "id, language, text[, source]"; texts keep their markup as written. A source
// of "placeholder" marks a stand-in text until the real one is known.
//
// Texts that carry a real-world name show a neutral word in its place, from a table of lines
// "id, language, word, replacement" compiled in beside the texts.
class GameTextTables {
public:
    static constexpr int kTextCount = 4768;
    static constexpr int kLanguageSlots = 5;

    // Parses data (named name in messages) into fresh tables; every malformed line is reported in
    // errors as "name:line: reason" and skipped.
    void Parse(std::string_view data, std::string_view name, std::vector<std::string>& errors);
    // Replaces every occurrence of each line's word in its text (English also in the second English
    // table). A malformed line, or one whose word its text does not hold, is reported in errors as
    // "name:line: reason" and changes nothing.
    void ReplaceWords(std::string_view data, std::string_view name, std::vector<std::string>& errors);

    // The entry itself, without the Japanese fallback; empty for ids or slots outside the tables.
    const std::string& Entry(TextID id, int lang) const;
    // The entry with the fallback: an empty entry or a lone page mark yields the Japanese entry.
    const char* Lookup(TextID id, int lang) const;

    // The tables of the texts compiled into the program, parsed on first use.
    static const GameTextTables& Compiled();
    // The text file compiled into the program.
    static std::string_view CompiledData();
    // The word replacements compiled into the program.
    static std::string_view CompiledWords();

private:
    std::array<std::vector<std::string>, kLanguageSlots> m_tables;
};

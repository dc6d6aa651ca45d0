/*
 * Turns two tab-separated files embedded in the program into five arrays of texts, indexed by
 * language slot and text id. On first use Compiled runs Parse, which sizes and fills the arrays,
 * and then ReplaceWords, which edits the filled entries and so depends on that order. Lookup reads
 * the result through Entry and falls back to other languages where an entry is empty. Bad lines
 * are collected as messages and skipped.
 */
#include "foundation/text/GameTextTables.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// The text file and the word replacements, compiled into the program.
asm(".section .rodata\n"
    ".balign 16\n"
    ".global masu_game_texts_begin\n"
    "masu_game_texts_begin:\n"
    ".incbin \"" MASU_SOURCE_DIR "/data/texts.tsv\"\n"
    ".global masu_game_texts_end\n"
    "masu_game_texts_end:\n"
    ".byte 0\n"
    ".balign 16\n"
    ".global masu_game_text_words_begin\n"
    "masu_game_text_words_begin:\n"
    ".incbin \"" MASU_SOURCE_DIR "/data/text-words.tsv\"\n"
    ".global masu_game_text_words_end\n"
    "masu_game_text_words_end:\n"
    ".byte 0\n"
    ".previous\n");
// Declared as arrays so that each name stands for the label's address; a pointer would take the
// file's first bytes as an address. C linkage keeps the names equal to the labels in the assembly.
extern "C" const char masu_game_texts_begin[];
extern "C" const char masu_game_texts_end[];
extern "C" const char masu_game_text_words_begin[];
extern "C" const char masu_game_text_words_end[];

namespace GameTextTablesLocal {

const std::string kEmpty;

// The tab-separated fields of a line (a trailing carriage return dropped).
std::vector<std::string_view> Fields(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // The rest of the line is added even when nothing is left, so a line ending in a tab gives
        // a last, empty field.
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Slot 4 has no code of its own: Parse and ReplaceWords fill it from slot 1. An unknown code gives
// -1, which callers must check before indexing.
int LanguageSlot(std::string_view code) {
    if (code == "ja") return 0;
    if (code == "en") return 1;
    if (code == "zh_Hans" || code == "zh-Hans") return 2;
    if (code == "zh_Hant" || code == "zh-Hant") return 3;
    return -1;
}

} // namespace GameTextTablesLocal

void GameTextTables::Parse(std::string_view data, std::string_view name, std::vector<std::string>& errors) {
    for (auto& table : m_tables)
        table.assign(kTextCount, std::string());

    auto report = [&](std::size_t line, const char* reason) {
        errors.push_back(std::string(name) + ":" + std::to_string(line) + ": " + reason);
    };

    // Kept apart from the texts because a row may give an empty text, which still counts as given.
    std::array<std::vector<bool>, kLanguageSlots> given;
    for (auto& seen : given)
        seen.assign(kTextCount, false);

    std::size_t lineNo = 0;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        if (end == std::string_view::npos) end = data.size();
        std::string_view line = data.substr(pos, end - pos);
        // Steps over the line break; after a last line without one this passes the end of data and
        // ends the loop.
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;

        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) {
            report(lineNo, "expected id, language and text separated by tabs");
            continue;
        }
        const std::string_view idText = line.substr(0, tab1);
        const std::string_view lang = line.substr(tab1 + 1, tab2 - tab1 - 1);
        std::size_t tab3 = line.find('\t', tab2 + 1);
        // The fourth field is optional and not read; without it the text runs to the end of the
        // line.
        if (tab3 == std::string_view::npos) tab3 = line.size();
        const std::string_view text = line.substr(tab2 + 1, tab3 - tab2 - 1);

        int id = -1;
        const auto [ptr, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        // from_chars stops at the first character that is no digit, so the pointer check is what
        // rejects "12x". The lower bound of 1 keeps entry 0 empty.
        if (ec != std::errc() || ptr != idText.data() + idText.size() || id < 1 || id >= kTextCount) {
            report(lineNo, "text id is not a number in 1-4767");
            continue;
        }
        const int slot = GameTextTablesLocal::LanguageSlot(lang);
        if (slot < 0) {
            report(lineNo, "unknown language");
            continue;
        }
        // A second row for one text and language would silently replace the first.
        std::vector<bool>& seen = given[static_cast<std::size_t>(slot)];
        if (seen[static_cast<std::size_t>(id)]) {
            report(lineNo, "text given twice for this language; the first row is kept");
            continue;
        }
        seen[static_cast<std::size_t>(id)] = true;
        m_tables[static_cast<std::size_t>(slot)][static_cast<std::size_t>(id)] = std::string(text);
    }
    // Slot 4 is a second English table.
    m_tables[4] = m_tables[1];
}

// Needs tables already sized by Parse, as it indexes them unchecked. Lines apply in file order, so
// a later line searches the text that earlier ones left.
void GameTextTables::ReplaceWords(std::string_view data, std::string_view name,
                                  std::vector<std::string>& errors) {
    auto report = [&](std::size_t line, const char* reason) {
        errors.push_back(std::string(name) + ":" + std::to_string(line) + ": " + reason);
    };
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        if (end == std::string_view::npos) end = data.size();
        const std::string_view line = data.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.empty() || line == "\r") continue;
        const std::vector<std::string_view> fields = GameTextTablesLocal::Fields(line);
        // An empty word is refused because find would match it at every position and the loop
        // below would never end. An empty replacement is allowed and deletes the word.
        if (fields.size() != 4 || fields[2].empty()) {
            report(lineNo, "expected id, language, word and replacement separated by tabs");
            continue;
        }
        int id = -1;
        const auto [ptr, ec] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), id);
        if (ec != std::errc() || ptr != fields[0].data() + fields[0].size() || id < 1 || id >= kTextCount) {
            report(lineNo, "text id is not a number in 1-4767");
            continue;
        }
        const int slot = GameTextTablesLocal::LanguageSlot(fields[1]);
        if (slot < 0) {
            report(lineNo, "unknown language");
            continue;
        }
        const std::string word(fields[2]);
        const std::string replacement(fields[3]);
        std::string& text = m_tables[static_cast<std::size_t>(slot)][static_cast<std::size_t>(id)];
        if (text.find(word) == std::string::npos) {
            report(lineNo, "the text does not hold the word");
            continue;
        }
        // The search resumes behind the inserted text, so a replacement may hold the word itself:
        // "a" to "aa" turns "bab" into "baab" and stops.
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + replacement.size()))
            text.replace(at, word.size(), replacement);
        // Parse has already copied slot 1 by now, so a change to an English text has to be
        // repeated in slot 4.
        if (slot == 1) m_tables[4][static_cast<std::size_t>(id)] = text;
    }
}

const std::string& GameTextTables::Entry(TextID id, int lang) const {
    if (id < 0 || id >= kTextCount || lang < 0 || lang >= kLanguageSlots) return GameTextTablesLocal::kEmpty;
    const auto& table = m_tables[static_cast<std::size_t>(lang)];
    // Without this check a lookup before Parse would index an array with no elements.
    if (table.empty()) return GameTextTablesLocal::kEmpty;
    return table[static_cast<std::size_t>(id)];
}

// With a Chinese entry holding only the page mark, an empty Japanese entry and the English "Yes",
// the result is "Yes". A Japanese entry holding only the mark is returned as it is. The pointer
// leads into the tables and lasts as long as they stay unchanged.
const char* GameTextTables::Lookup(TextID id, int lang) const {
    const auto empty = [](const std::string& text) { return text.empty() || text == "\\p"; };
    const std::string& own = Entry(id, lang);
    if (!empty(own)) return own.c_str();
    const std::string& japanese = Entry(id, 0);
    // The data holds few Japanese texts yet: where a text has none, its English text stands in, so
    // that a Japanese (or Chinese) player reads every message and every list has its rows.
    if (japanese.empty() && !empty(Entry(id, 1))) return Entry(id, 1).c_str();
    return japanese.c_str();
}

const GameTextTables& GameTextTables::Compiled() {
    // A function-local static is built once even when several threads ask first, and being const
    // it keeps the pointers from Lookup valid.
    static const GameTextTables tables = [] {
        GameTextTables t;
        std::vector<std::string> errors;
        t.Parse(CompiledData(), "data/texts.tsv", errors);
        t.ReplaceWords(CompiledWords(), "data/text-words.tsv", errors);
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        return t;
    }();
    return tables;
}

std::string_view GameTextTables::CompiledData() {
    // The length comes from the two labels, so the zero byte placed after the end label is not
    // part of the view.
    return std::string_view(masu_game_texts_begin,
                            static_cast<std::size_t>(masu_game_texts_end - masu_game_texts_begin));
}

std::string_view GameTextTables::CompiledWords() {
    return std::string_view(masu_game_text_words_begin,
                            static_cast<std::size_t>(masu_game_text_words_end - masu_game_text_words_begin));
}

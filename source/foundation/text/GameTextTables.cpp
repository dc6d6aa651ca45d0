#include "foundation/text/GameTextTables.h"

#include <charconv>
#include <cstdio>
#include <mutex>

// The text file, compiled into the program.
asm(".section .rodata\n"
    ".balign 16\n"
    ".global masu_game_texts_begin\n"
    "masu_game_texts_begin:\n"
    ".incbin \"" MASU_SOURCE_DIR "/data/texts.tsv\"\n"
    ".global masu_game_texts_end\n"
    "masu_game_texts_end:\n"
    ".byte 0\n"
    ".previous\n");
extern "C" const char masu_game_texts_begin[];
extern "C" const char masu_game_texts_end[];

namespace {

const std::string kEmpty;

int LanguageSlot(std::string_view code) {
    if (code == "ja") return 0;
    if (code == "en") return 1;
    if (code == "zh_Hans" || code == "zh-Hans") return 2;
    if (code == "zh_Hant" || code == "zh-Hant") return 3;
    return -1;
}

} // namespace

void GameTextTables::Parse(std::string_view data, std::string_view name, std::vector<std::string>& errors) {
    for (auto& table : m_tables)
        table.assign(kTextCount, std::string());

    auto report = [&](std::size_t line, const char* reason) {
        errors.push_back(std::string(name) + ":" + std::to_string(line) + ": " + reason);
    };

    std::size_t lineNo = 0;
    std::size_t pos = 0;
    while (pos < data.size()) {
        std::size_t end = data.find('\n', pos);
        if (end == std::string_view::npos) end = data.size();
        std::string_view line = data.substr(pos, end - pos);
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
        if (tab3 == std::string_view::npos) tab3 = line.size();
        const std::string_view text = line.substr(tab2 + 1, tab3 - tab2 - 1);

        int id = -1;
        const auto [ptr, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        if (ec != std::errc() || ptr != idText.data() + idText.size() || id < 1 || id >= kTextCount) {
            report(lineNo, "text id is not a number in 1-4767");
            continue;
        }
        const int slot = LanguageSlot(lang);
        if (slot < 0) {
            report(lineNo, "unknown language");
            continue;
        }
        m_tables[static_cast<std::size_t>(slot)][static_cast<std::size_t>(id)] = std::string(text);
    }
    // Slot 4 is a second English table.
    m_tables[4] = m_tables[1];
}

const std::string& GameTextTables::Entry(TextID id, int lang) const {
    if (id < 0 || id >= kTextCount || lang < 0 || lang >= kLanguageSlots) return kEmpty;
    const auto& table = m_tables[static_cast<std::size_t>(lang)];
    if (table.empty()) return kEmpty;
    return table[static_cast<std::size_t>(id)];
}

const char* GameTextTables::Lookup(TextID id, int lang) const {
    const std::string& own = Entry(id, lang);
    if (own.empty() || own == "\\p") return Entry(id, 0).c_str();
    return own.c_str();
}

const GameTextTables& GameTextTables::Compiled() {
    static const GameTextTables tables = [] {
        GameTextTables t;
        std::vector<std::string> errors;
        t.Parse(CompiledData(), "data/texts.tsv", errors);
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        return t;
    }();
    return tables;
}

std::string_view GameTextTables::CompiledData() {
    return std::string_view(masu_game_texts_begin,
                            static_cast<std::size_t>(masu_game_texts_end - masu_game_texts_begin));
}

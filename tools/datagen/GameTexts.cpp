/*
 * Turns tab-separated text tables into plain strings looked up by id and language code. Loading
 * runs in two passes: raw texts are collected first, then words are replaced in them, and only
 * then is the markup stripped and the result stored. Empty results are not stored, so a failed
 * lookup is what triggers the fallbacks to English or to the generator's wording.
 */
#include "GameTexts.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace DataGen {

namespace DatagenGameTextsLocal {

// The tab-separated fields of a line (a trailing carriage return dropped).
std::vector<std::string> Fields(std::string line) {
    // The files are opened in binary mode, so a CRLF line still ends in its carriage return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    // The rest after the last tab is a field even when empty: an empty line gives one empty field,
    // and "7", tab, "en", tab gives three.
    fields.push_back(line.substr(start));
    return fields;
}

// A text id, 0 when the field is not a number.
int Id(const std::string& field) {
    int id = 0;
    for (const char c : field) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        // "120" builds up as 1, 12, 120; an empty field stays 0.
        id = id * 10 + (c - '0');
    }
    return id;
}

} // namespace DatagenGameTextsLocal

const GameTexts& GameTexts::Load(const std::filesystem::path& sourceDir) {
    static std::map<std::filesystem::path, std::unique_ptr<GameTexts>> loaded;
    std::unique_ptr<GameTexts>& texts = loaded[sourceDir];
    if (texts) return *texts;
    // Stored before reading, so a failed load is cached too: later calls for the same folder
    // return the empty set without another warning.
    texts = std::make_unique<GameTexts>();
    std::filesystem::path path = sourceDir / "data" / "texts.tsv";
    if (!std::filesystem::exists(path)) path = sourceDir / ".." / "shared" / "data" / "texts.tsv";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "masu-datagen: no game texts at %s; pictures carry the generator's wording\n",
                     path.string().c_str());
        return *texts;
    }
    std::map<std::pair<int, std::string>, std::string> raw;
    std::string line;
    while (std::getline(in, line)) {
        // id, language, text, optional source
        const std::vector<std::string> fields = DatagenGameTextsLocal::Fields(line);
        const int id = fields.size() >= 3 ? DatagenGameTextsLocal::Id(fields[0]) : 0;
        // A header line has id 0 and is skipped; for a repeated id and language the later line
        // wins.
        if (id > 0 && !Plain(fields[2]).empty()) raw[{id, fields[1]}] = fields[2];
    }
    // The neutral words the game shows in place of real-world names, beside the texts.
    std::ifstream words(path.parent_path() / "text-words.tsv", std::ios::binary);
    while (std::getline(words, line)) {
        // id, language, word, replacement
        const std::vector<std::string> fields = DatagenGameTextsLocal::Fields(line);
        // An empty word would match at every position and the replacing loop would not end.
        if (fields.size() != 4 || fields[2].empty()) continue;
        const auto text = raw.find({DatagenGameTextsLocal::Id(fields[0]), fields[1]});
        if (text == raw.end()) continue;
        // The search resumes behind the inserted replacement, so one that contains the word itself
        // is not replaced again.
        for (std::size_t at = text->second.find(fields[2]); at != std::string::npos;
             at = text->second.find(fields[2], at + fields[3].size()))
            text->second.replace(at, fields[2].size(), fields[3]);
    }
    for (const auto& [key, text] : raw)
        if (std::string plain = Plain(text); !plain.empty()) texts->m_texts[key] = std::move(plain);
    return *texts;
}

std::string GameTexts::Text(int id, const Language& language) const {
    if (auto found = m_texts.find({id, language.code}); found != m_texts.end()) return found->second;
    if (auto found = m_texts.find({id, "en"}); found != m_texts.end()) return found->second;
    return {};
}

std::string GameTexts::Words(const Wording& wording, const Language& language) const {
    const bool japanese = std::string_view(language.code) == "ja";
    if (wording.textId > 0) {
        if (auto found = m_texts.find({wording.textId, language.code}); found != m_texts.end())
            return found->second;
        // Japanese wording of the generator takes precedence over an English game text.
        if (!japanese || wording.japanese == nullptr) {
            const std::string english = Text(wording.textId, language);
            if (!english.empty()) return english;
        }
    }
    if (japanese && wording.japanese != nullptr) return wording.japanese;
    return wording.english != nullptr ? wording.english : "";
}

std::string GameTexts::Plain(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\\' && i + 1 < raw.size()) {
            // Other codes vanish with their letter; a lone backslash at the end is kept.
            if (raw[i + 1] == 'n') out += '\n';
            ++i;
            continue;
        }
        if (c == '%' && i + 1 < raw.size()) {
            std::size_t j = i + 1;
            while (j < raw.size() && std::isdigit(static_cast<unsigned char>(raw[j])))
                ++j;
            // "%12x" skips to the x and disappears, while "50%" at the end or "% " keeps its sign.
            if (j < raw.size() && std::isalpha(static_cast<unsigned char>(raw[j]))) {
                i = j;
                continue;
            }
        }
        out += c;
    }
    // Surrounding blanks and line breaks go.
    const std::size_t first = out.find_first_not_of(" \n");
    if (first == std::string::npos) return {};
    const std::size_t last = out.find_last_not_of(" \n");
    return out.substr(first, last - first + 1);
}

} // namespace DataGen

#include "GameTexts.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>

namespace DataGen {

const GameTexts& GameTexts::Load(const std::filesystem::path& sourceDir) {
    static std::map<std::filesystem::path, std::unique_ptr<GameTexts>> loaded;
    std::unique_ptr<GameTexts>& texts = loaded[sourceDir];
    if (texts) return *texts;
    texts = std::make_unique<GameTexts>();
    std::filesystem::path path = sourceDir / "data" / "texts.tsv";
    if (!std::filesystem::exists(path)) path = sourceDir / ".." / "shared" / "data" / "texts.tsv";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "masu-datagen: no game texts at %s; pictures carry the generator's wording\n",
                     path.string().c_str());
        return *texts;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // id, language, text, optional source
        const std::size_t a = line.find('\t');
        const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        const std::size_t c = line.find('\t', b + 1);
        int id = 0;
        for (std::size_t i = 0; i < a; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
                id = 0;
                break;
            }
            id = id * 10 + (line[i] - '0');
        }
        if (id <= 0) continue;
        const std::string plain = Plain(
            std::string_view(line).substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1));
        if (!plain.empty()) texts->m_texts[{id, line.substr(a + 1, b - a - 1)}] = plain;
    }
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
            if (raw[i + 1] == 'n') out += '\n';
            ++i;
            continue;
        }
        if (c == '%' && i + 1 < raw.size()) {
            std::size_t j = i + 1;
            while (j < raw.size() && std::isdigit(static_cast<unsigned char>(raw[j])))
                ++j;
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

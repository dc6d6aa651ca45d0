// The game texts as the pictures carry them: read once from data/texts.tsv, with the neutral words
// of data/text-words.tsv in place of real-world names as the game shows them, the markup (text
// codes, cursor moves, colour switches, argument slots) removed.
#pragma once

#include "Languages.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace DataGen {

// Words a picture carries: a game text when one exists for them, else the generator's own wording
// in English and Japanese.
struct Wording {
    int textId; // 0: no game text
    const char* english;
    const char* japanese;
};

class GameTexts {
public:
    // The texts of the repository's data/texts.tsv, else of the shared copy beside the source folder.
    static const GameTexts& Load(const std::filesystem::path& sourceDir);

    // The text in the language with its markup removed ("\n" kept as a line break); a language
    // without its own text falls back to English. Empty when there is none.
    std::string Text(int id, const Language& language) const;

    // The words in the language: the game text when it exists, else the generator's wording (the
    // Japanese one in the Japanese folder, the English one elsewhere).
    std::string Words(const Wording& wording, const Language& language) const;

    // Markup removed: "\p", "\h", "\k" and the other backslash codes, "%12x", "%2c", "%s" and the
    // other percent codes; "\n" becomes a line break.
    static std::string Plain(std::string_view raw);

private:
    std::map<std::pair<int, std::string>, std::string> m_texts;
};

} // namespace DataGen

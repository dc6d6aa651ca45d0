// A game text replaced for the life of a scope, in one language or in all of them: how tests give
// the game a text whose real table entry is missing or different. GetText and GetTextLang read the
// innermost live replacement first. Game thread only.
#pragma once

#include "foundation/text/GameText.h"

#include <string>

class TextOverride {
public:
    static constexpr int kAllLanguages = -1;

    TextOverride(TextID id, std::string text, int language = kAllLanguages);
    ~TextOverride();
    TextOverride(const TextOverride&) = delete;
    TextOverride& operator=(const TextOverride&) = delete;

    // The replacement of id in language, or null when none lives.
    static const char* Find(TextID id, int language);

private:
    TextID m_id;
    std::string m_text;
    int m_language;
    TextOverride* m_outer;
};

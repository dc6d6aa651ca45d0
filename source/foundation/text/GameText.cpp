/*
 * Finds a game text by asking the live replacements first and the compiled tables second; the
 * English checks take the same path, so replacements count there too.
 */
#include "foundation/text/GameText.h"

#include "foundation/text/GameTextTables.h"
#include "foundation/text/TextOverride.h"

#include <cstring>

int CurrentLanguage = 0;

const char* GetText(TextID id) {
    return GetTextLang(id, CurrentLanguage);
}

const char* GetTextLang(TextID id, int lang) {
    if (const char* replaced = TextOverride::Find(id, lang)) return replaced;
    return GameTextTables::Compiled().Lookup(id, lang);
}

bool ShowsEnglishText(TextID id, int lang) {
    constexpr int kEnglish = 1;
    // Compared by content, so a translation that happens to equal the English text also counts.
    return lang == kEnglish || std::strcmp(GetTextLang(id, lang), GetTextLang(id, kEnglish)) == 0;
}

int LayoutLanguage(TextID id, int lang) {
    constexpr int kEnglish = 1;
    return ShowsEnglishText(id, lang) ? kEnglish : lang;
}

std::string GetVersionString() {
    return "Ver.1.1.3";
}

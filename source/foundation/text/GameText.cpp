#include "foundation/text/GameText.h"

#include "foundation/text/GameTextTables.h"

int CurrentLanguage = 0;

const char* GetText(TextID id) {
    return GameTextTables::Compiled().Lookup(id, CurrentLanguage);
}

const char* GetTextLang(TextID id, int lang) {
    return GameTextTables::Compiled().Lookup(id, lang);
}

std::string GetVersionString() {
    return "Ver.1.1.3";
}

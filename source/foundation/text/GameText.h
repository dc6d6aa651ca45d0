#pragma once

#include <cstdint>
#include <string>

// The number of a game text, 0-4767; entry 0 holds no text.
using TextID = int32_t;

// The language slot of the game text: 0 Japanese, 1 English, 2 Simplified Chinese, 3 Traditional
// Chinese (4 is a second English table). Set once at start-up.
extern int CurrentLanguage;

// The text of id in the current language; the Japanese text when the language has none of its own,
// and the English text when neither has one. The pointer stays valid for the whole run; an id
// outside the table yields an empty text.
const char* GetText(TextID id);
const char* GetTextLang(TextID id, int lang);
// Whether language lang shows the English text of id: English itself, or a language showing the
// English text in place of one the data does not hold yet (its screens then lay it out as in English).
bool ShowsEnglishText(TextID id, int lang);
// The language whose fonts and places a screen gives the text of id in language lang: English
// where lang shows the English text, lang otherwise.
int LayoutLanguage(TextID id, int lang);

// The program's version string.
std::string GetVersionString();

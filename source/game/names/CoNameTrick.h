// Joke names: the list of 100 names that a renamed loser is offered four of, and the translation of
// such a name into the current language (the n-th name of every language's list is the same joke).
// The coroutine draws four different names and lets the winner pick one in a list window, or, made
// without asking, picks one at once. When it has ended, NameTrickChosen tells whether a name was
// picked and NameTrickName holds it.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <string>
#include <string_view>

namespace Game {

// The name the last CoNameTrick produced (empty when none), and 1 when it produced one.
extern std::string NameTrickName;
extern int NameTrickChosen;

class CoNameTrick : public QXFramework::Behaviour::Co {
public:
    static constexpr int kNames = 100;
    static constexpr int kNameChars = 8;
    static constexpr int kOffered = 4;
    // The joke-name list: kNames names of kNameChars characters each, padded with U+3000.
    static constexpr int kListText = 3880;
    // The list window's text: the four names, one per row.
    static constexpr int kMenuText = 581;
    static constexpr int kSlot = 6;

    // ask: offer four names to choose from, or pick one silently. Resets the result globals.
    explicit CoNameTrick(bool ask);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // Joke name n (0-99) of the current language, without its trailing U+3000 padding.
    static std::string GetJokeName(int n);
    // A joke name of another language as the current language's name at the same position; any
    // other name is returned as it is. The languages are searched in order 0-3, the current one
    // skipped, and the first that holds the name decides.
    static std::string LocalizeName(std::string_view name);
    // The first UTF-8 character of text (its length from its lead byte, cut at the text's end).
    static std::string TakeFirstChar(std::string_view text);
    // Name n of a list text as GetJokeName cuts it.
    static std::string JokeNameOf(std::string_view list, int n);

    // The numbers drawn and the names offered, in drawing order (the asking form only).
    const std::array<int, kOffered>& GetDrawn() const { return m_drawn; }
    const std::array<std::string, kOffered>& GetOffered() const { return m_offered; }

private:
    enum Resume : int {
        kStart = 0,
        kDecided,
        kClosed,
    };

    bool Finish();

    bool m_ask;
    int m_selection = 0;
    int m_cursor = 0;
    int m_code = 0;
    std::array<int, kOffered> m_drawn{};
    std::array<std::string, kOffered> m_offered;
    std::array<int, 2> m_textPosition{0, 0};
};

} // namespace Game

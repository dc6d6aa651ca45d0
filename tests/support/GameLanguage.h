// GameLanguage: the game in another language, with that language's fonts, for as long as it lives;
// the language and its fonts before it come back at its end.
#pragma once

#include "foundation/text/GameText.h"
#include "screen/FontList.h"

#include <utility>

namespace TestSupport {

class GameLanguage {
public:
    explicit GameLanguage(int language) : m_saved(std::exchange(CurrentLanguage, language)) { LoadFonts(); }
    ~GameLanguage() {
        CurrentLanguage = m_saved;
        LoadFonts();
    }
    GameLanguage(const GameLanguage&) = delete;
    GameLanguage& operator=(const GameLanguage&) = delete;

private:
    int m_saved;
};

} // namespace TestSupport

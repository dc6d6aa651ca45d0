// Which texts are set in proportional Latin: English texts that choose no width mode, and in another
// language the texts in no East Asian script that stand in for missing ones.
#include "framework/text/LatinText.h"
#include "foundation/text/GameText.h"

#include <gtest/gtest.h>

#include <string>

namespace LatinTextTestLocal {

TEST(LatinText, EnglishAndStandInTextsAreSetProportionalTheOthersAsTheyAre) {
    const int saved = CurrentLanguage;
    const struct {
        int language;
        const char* text;
        bool proportional;
    } cases[] = {
        {1, "It's Saturday!\\nAll shops have a sale ongoing,", true},
        {1, "%3c%2xHello", true},     // forms that show nothing come first
        {1, "\\hDeposit:%9x", false}, // its own width mode
        {1, "\\pAlready proportional", false},
        {0, "ゲームを終了しますか？", false},
        {0, "It's Saturday!\\nAll shops have a sale ongoing,", true}, // the English text standing in
        {0, "All shops have a %2c25％ off%0c sale", true},            // with a full-width sign
        {0, "HPが回復した", false},
        {4, "안녕", false},
        {0, "\\hDeposit:%9x", false},
        {2, "%s", true},
        {2, "是", false},
    };
    for (const auto& c : cases) {
        CurrentLanguage = c.language;
        const std::string set = String::LatinProportional(c.text);
        EXPECT_EQ(set, c.proportional ? "\\p" + std::string(c.text) : std::string(c.text))
            << c.text << " in language " << c.language;
    }
    CurrentLanguage = saved;
}

} // namespace LatinTextTestLocal

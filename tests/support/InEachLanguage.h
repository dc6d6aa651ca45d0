// InEachLanguage<Fixture>: a fixture whose tests (TEST_P) run once in each game language a player
// meets with the data as it stands, English, Japanese and Traditional Chinese, with that language's
// fonts (GameLanguage); a Japanese game shows the English text where the data has no Japanese one,
// and a Chinese game the Japanese text, else the English one, in the Chinese fonts and places. A test
// file instantiates its suite with MASU_IN_EACH_LANGUAGE(Suite); the tests are then named
// Suite.Test/English, Suite.Test/Japanese and Suite.Test/TraditionalChinese.
#pragma once

#include "support/GameLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

inline constexpr int kJapaneseGame = 0, kEnglishGame = 1, kTraditionalChineseGame = 3;

template <class Fixture> class InEachLanguage : public Fixture, public ::testing::WithParamInterface<int> {
protected:
    InEachLanguage() : m_language(this->GetParam()) {}

private:
    GameLanguage m_language;
};

inline std::string LanguageName(const ::testing::TestParamInfo<int>& info) {
    return info.param == kJapaneseGame             ? "Japanese"
           : info.param == kTraditionalChineseGame ? "TraditionalChinese"
                                                   : "English";
}

// What a file written by the run in the language adds to its name: nothing in English.
inline std::string LanguageSuffix(int language) {
    return language == kJapaneseGame ? "-ja" : language == kTraditionalChineseGame ? "-zh_Hant" : "";
}

} // namespace TestSupport

#define MASU_IN_EACH_LANGUAGE(Suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(, Suite,                                                                        \
                             ::testing::Values(TestSupport::kEnglishGame, TestSupport::kJapaneseGame,        \
                                               TestSupport::kTraditionalChineseGame),                        \
                             TestSupport::LanguageName)

// The same in English and Japanese only.
#define MASU_IN_ENGLISH_AND_JAPANESE(Suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(, Suite,                                                                        \
                             ::testing::Values(TestSupport::kEnglishGame, TestSupport::kJapaneseGame),       \
                             TestSupport::LanguageName)

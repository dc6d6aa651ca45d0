/*
 * Checks the text tables: rows of tab-separated data are parsed into texts by id and language,
 * single words are then replaced, and lookups fall back to another language where a text is
 * missing. Small hand-written rows test the rules, and the compiled data is tested as a whole
 * through both a freshly parsed table and the global GetText functions. Those functions depend on
 * the global CurrentLanguage, which the test that changes it sets back to 0.
 */
#include "foundation/text/GameText.h"
#include "foundation/text/GameTextTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace GameTextTestLocal {

// The rows cover the special cases: a text that is just a page mark, a missing language, a fourth
// column that is not part of the text, and a line ending with a carriage return. The backslash
// marks are two ordinary characters in the data, not control characters.
constexpr std::string_view kFixture = "1\tja\tこんにちは\n"
                                      "1\ten\t\\p\n" // a lone page mark: no text of its own
                                      "2\tja\tはい\n"
                                      "2\ten\t\\pYes\\nplease\n" // begins with a page mark: kept
                                      "3\tja\tいいえ\n"
                                      "4\ten\tOnly English\tsource note\n"
                                      "5\tzh_Hans\t是\r\n";

// Builds a new table on each call, so a test that replaces words does not change what another one
// sees.
GameTextTables Fixture() {
    GameTextTables t;
    std::vector<std::string> errors;
    t.Parse(kFixture, "fixture", errors);
    EXPECT_TRUE(errors.empty());
    return t;
}

// A missing text falls back to the Japanese one; where there is no Japanese text either, the English
// text stands in (the data holds few Japanese texts yet).
TEST(GameText, FallsBackToJapaneseThenToEnglishForMissingTexts) {
    const GameTextTables t = Fixture();
    struct Case {
        TextID id;
        int lang;
        const char* expected;
    };
    // Id 1 in language 1 holds just a page mark and counts as missing, so the Japanese text
    // appears. Id 5 has neither Japanese nor English and gives an empty string for language 0.
    // Language 4 yields the English text, and the unknown language 9 the Japanese one. Ids outside
    // 1 to 4767 give an empty string and not null, a difference EXPECT_STREQ does notice.
    for (Case c :
         {Case{1, 1, "こんにちは"}, Case{2, 1, "\\pYes\\nplease"}, Case{3, 1, "いいえ"}, Case{3, 2, "いいえ"},
          Case{4, 1, "Only English"}, Case{4, 0, "Only English"}, Case{4, 2, "Only English"},
          Case{5, 2, "是"}, Case{5, 0, ""}, Case{2, 4, "\\pYes\\nplease"}, Case{0, 1, ""}, Case{4767, 1, ""},
          Case{4768, 1, ""}, Case{-1, 0, ""}, Case{2, 9, "はい"}}) {
        EXPECT_STREQ(t.Lookup(c.id, c.lang), c.expected) << c.id << " in " << c.lang;
    }
}

TEST(GameText, MalformedLinesAreReportedWithTheirPosition) {
    GameTextTables t;
    std::vector<std::string> errors;
    // Good rows stand before and after the bad ones, so the test also shows that parsing goes on
    // after an error.
    t.Parse("7\ten\tfine\nx\ten\tbad id\n8\tfr\tunknown\n9 en no tabs\n4768\ten\tout of range\n7\ten\tagain\n"
            "7\tja\tべつ\n",
            "sample.tsv", errors);
    // One message for each bad row, in the order of the rows, with lines counted from 1. 4768 is
    // refused because it is one past the last id.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "sample.tsv:2: text id is not a number in 1-4767", "sample.tsv:3: unknown language",
                          "sample.tsv:4: expected id, language and text separated by tabs",
                          "sample.tsv:5: text id is not a number in 1-4767",
                          "sample.tsv:6: text given twice for this language; the first row is kept"}));
    // The row that repeats id 7 for the same language is reported and dropped, so the text is not
    // "again".
    EXPECT_STREQ(t.Lookup(7, 1), "fine");
    EXPECT_STREQ(t.Lookup(7, 0), "べつ");
}

TEST(GameText, CompiledTablesParseCleanlyAndFollowTheLanguage) {
    GameTextTables parsed;
    std::vector<std::string> errors;
    parsed.Parse(GameTextTables::CompiledData(), "data/texts.tsv", errors);
    // The message is put together on failure alone, when the list is not empty and front() is
    // valid.
    EXPECT_TRUE(errors.empty()) << errors.front();
    int texts = 0;
    for (TextID id = 0; id < GameTextTables::kTextCount; ++id)
        for (int lang = 0; lang < 4; ++lang)
            texts += !parsed.Entry(id, lang).empty();
    // Every (id, language) of the compiled file holds a text; a later line of the same id and
    // language replaces an earlier one.
    std::set<std::pair<std::string, std::string>> keys;
    // Counts the rows a second time without the parser, so that rows lost by Parse without a
    // message show up as a difference.
    std::istringstream lines{std::string(GameTextTables::CompiledData())};
    for (std::string line; std::getline(lines, line);) {
        // With no tab in the line, first is npos and first + 1 wraps to 0. The second search then
        // finds nothing either, and the line is skipped below.
        const auto first = line.find('\t'), second = line.find('\t', first + 1);
        if (line.empty() || line[0] == '#' || second == std::string::npos) continue;
        keys.emplace(line.substr(0, first), line.substr(first + 1, second - first - 1));
    }
    // Keeps the comparison below from passing with two counts of zero or with data that is mostly
    // absent.
    EXPECT_GT(keys.size(), 2500u);
    EXPECT_EQ(texts, static_cast<int>(keys.size()));

    // Slot 4 must answer like language 1 for all ids, those without a text included.
    for (TextID id = 0; id < GameTextTables::kTextCount; ++id)
        ASSERT_STREQ(GetTextLang(id, 4), GetTextLang(id, 1)) << id;
    EXPECT_STREQ(GetText(0), "");
    EXPECT_STREQ(GetTextLang(10, 1),
                 "\\pOh? You sure you wanna do this?\\nNo regrets even if your mug\\nends up on a "
                 "Wanted poster?");
    CurrentLanguage = 1;
    EXPECT_STREQ(GetText(4266), "\\pYou want to exit the game\xEF\xBC\x9F");
    CurrentLanguage = 0;
    EXPECT_STREQ(GetText(4266), "ゲームを終了しますか？");
    // No Japanese text of its own: the English one stands in.
    EXPECT_STREQ(GetText(10), GetTextLang(10, 1));
}

TEST(GameText, WordsAreReplacedInTheirTextsAndBadLinesAreReported) {
    GameTextTables t = Fixture();
    std::vector<std::string> errors;
    // The first two rows are good; the others each break one rule: a word that is not in the text,
    // a missing column, a bad id and an unknown language.
    t.ReplaceWords("4\ten\tEnglish\tPlain\n"
                   "2\tja\tい\tイ\n"
                   "2\ten\tCheese\tBread\n"
                   "2\ten\tYes\n"
                   "x\ten\tYes\tNo\n"
                   "2\tfr\tYes\tOui\n",
                   "words.tsv", errors);
    EXPECT_STREQ(t.Lookup(4, 1), "Only Plain");
    EXPECT_STREQ(t.Lookup(4, 4), "Only Plain") << "the second English table too";
    EXPECT_STREQ(t.Lookup(2, 0), "はイ");
    // The row for "Cheese" found nothing to replace, so this text is unchanged.
    EXPECT_STREQ(t.Lookup(2, 1), "\\pYes\\nplease");
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "words.tsv:3: the text does not hold the word",
                  "words.tsv:4: expected id, language, word and replacement separated by tabs",
                  "words.tsv:5: text id is not a number in 1-4767", "words.tsv:6: unknown language"}));

    // Every occurrence, also of a word inside its replacement.
    t.ReplaceWords("2\ten\te\tee\n", "words.tsv", errors);
    // Each "e" becomes "ee": Yes turns into Yees and please into pleeasee. The search has to go on
    // behind the inserted word, since "ee" contains "e" again and would otherwise be replaced
    // without end.
    EXPECT_STREQ(t.Lookup(2, 1), "\\pYees\\npleeasee");
}

TEST(GameText, TheCompiledTextsHaveTheBossLinesAndNoRealWorldNames) {
    std::vector<std::string> errors;
    GameTextTables parsed;
    parsed.Parse(GameTextTables::CompiledData(), "data/texts.tsv", errors);
    parsed.ReplaceWords(GameTextTables::CompiledWords(), "data/text-words.tsv", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // These 29 ids must have an English text of their own. Entry is used because Lookup would hide
    // a gap behind its fallback.
    for (TextID id = 257; id <= 285; ++id)
        EXPECT_FALSE(parsed.Entry(id, 1).empty()) << "boss line " << id;
    // Each text that carries a real-world name shows its neutral word instead.
    const std::vector<std::pair<TextID, std::string>> shown{
        {2424, "Gloomrot"},       {2426, "Gloomrot"},       {2519, "Thief's Wire"}, {4420, "Thief's Wire"},
        {4378, "Game Console"},   {4732, "Rebound Rod"},    {4695, "Keen Shiv"},    {4337, "Lorebook4"},
        {4338, "Lorebook321"},    {4287, "Heavenly"},       {4288, "Heavenly"},     {2477, "Hungry Gobbler"},
        {2478, "Hungry Gobbler"}, {3187, "Hungry Gobbler"}, {3520, "Sword Saint"},  {3570, "Ronin"},
        {3600, "Fist Master"},    {3638, "Smoke Ninja"},    {3656, "Ninja Master"},
    };
    // Asks the global function and not the table parsed above, so the replacements must have
    // reached the texts the game displays.
    for (const auto& [id, word] : shown)
        EXPECT_NE(std::string(GetTextLang(id, 1)).find(word), std::string::npos) << id << " lacks " << word;
    // And no shown text of any language holds one of the names.
    const std::vector<std::string> names{"Ebola",       "Lupin",     "Gamestation", "Dennis", "Ken's",
                                         "Torvalpedia", "Tenkaichi", "Homer",       "Yagyu",  "Mifune",
                                         "Chan Lee",    "Kemumaki",  "Hattori"};
    // Goes through all language slots, the second English one included. Lookups fall back, so a
    // name left in one language can be reported under several.
    for (int lang = 0; lang < GameTextTables::kLanguageSlots; ++lang)
        for (TextID id = 1; id < GameTextTables::kTextCount; ++id) {
            const std::string text = GetTextLang(id, lang);
            for (const std::string& name : names)
                EXPECT_EQ(text.find(name), std::string::npos)
                    << "text " << id << " language " << lang << ": " << text;
        }
}

TEST(GameText, VersionString) {
    const std::string v = GetVersionString();
    EXPECT_EQ(v, "Ver.1.1.3");
    // Removes the prefix at the start of the string, which must leave the bare number.
    EXPECT_EQ(std::regex_replace(v, std::regex("^Ver."), ""), "1.1.3");
}

} // namespace GameTextTestLocal

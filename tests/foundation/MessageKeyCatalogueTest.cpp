// The keyed texts' catalogue: its fourteen sheets in order, the rows it carries and their texts.
#include "foundation/text/MessageKeyCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace MessageKeyCatalogueTestLocal {

// Walks the sheets by index to check counts and signatures, then tries lookups in both directions,
// and last looks for duplicates over the whole catalogue.
TEST(MessageKeyCatalogue, SheetsKeysAndTheirTexts) {
    const auto& sheets = MessageKeyCatalogue::Sheets();
    // Compared by position, and the same index picks the entry in kKeyCounts and kSignatureCounts.
    // The loop runs to sheets.size(), so this array must be as long as the catalogue.
    const char* names[] = {"event",    "event_1",  "ending",   "help",     "shop",     "system", "system_1",
                           "system_2", "system_3", "system_4", "system_5", "system_6", "title",  "village"};
    int keys = 0, signatures = 0;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        EXPECT_STREQ(sheets[s].name, names[s]);
        keys += MessageKeyCatalogue::kKeyCounts[s];
        signatures += MessageKeyCatalogue::kSignatureCounts[s];
        // ids and keys run in parallel: ids[i] is the text of keys[i].
        EXPECT_EQ(sheets[s].ids.size(), sheets[s].keys.size()) << names[s];
        // A sheet may carry fewer rows than its count says, hence no test for equality. The totals
        // below add up the declared counts, not the rows carried.
        EXPECT_LE(int(sheets[s].ids.size()), MessageKeyCatalogue::kKeyCounts[s]) << names[s];
        EXPECT_LE(int(sheets[s].signatures.size()), MessageKeyCatalogue::kSignatureCounts[s]) << names[s];
        for (const MessageSignature& sig : sheets[s].signatures) {
            EXPECT_NE(std::find(sheets[s].ids.begin(), sheets[s].ids.end(), sig.text), sheets[s].ids.end());
            EXPECT_GE(sig.arguments.size(), 1u);
            EXPECT_LE(sig.arguments.size(), 5u);
        }
    }
    EXPECT_EQ(keys, MessageKeyCatalogue::kKeys);
    EXPECT_EQ(signatures, MessageKeyCatalogue::kSignatures);
    EXPECT_TRUE(sheets[9].signatures.empty()) << "system_4 has keys but no signatures";

    EXPECT_EQ(MessageKeyCatalogue::Find("event", "ev00tx"), 1713);
    // Each cpu number takes 39 consecutive ids from 826 on, so cpu7_msg38 is 826 + 273 + 38 =
    // 1137.
    EXPECT_EQ(MessageKeyCatalogue::Find("system_1", "cpu7_msg38"), 826 + 39 * 7 + 38);
    EXPECT_EQ(MessageKeyCatalogue::Find("system_1", "cpu0_msg00"), 826);
    // A key is found only together with its own sheet; the same key asked of another sheet gives
    // nothing.
    EXPECT_EQ(MessageKeyCatalogue::Find("event", "cpu7_msg38"), std::nullopt);
    EXPECT_EQ(MessageKeyCatalogue::Find("nosheet", "ev00tx"), std::nullopt);
    ASSERT_NE(MessageKeyCatalogue::SheetOf(826 + 39 * 7 + 38), nullptr);
    EXPECT_STREQ(MessageKeyCatalogue::SheetOf(826 + 39 * 7 + 38)->name, "system_1");
    for (TextID id = 0; id < 10; ++id)
        EXPECT_EQ(MessageKeyCatalogue::SheetOf(id), nullptr) << "text " << id << " has no key";

    // Keys and TextIDs are all different, the TextIDs within 10-4767.
    std::set<std::string> seenKeys;
    // Both sets live outside the sheet loop, so a repeat in a different sheet is caught too:
    // insert then returns false in second.
    std::set<TextID> seenIds;
    for (const MessageSheet& sheet : sheets)
        for (std::size_t i = 0; i < sheet.ids.size(); ++i) {
            EXPECT_TRUE(seenKeys.insert(sheet.keys[i]).second) << sheet.keys[i];
            EXPECT_TRUE(seenIds.insert(sheet.ids[i]).second) << sheet.ids[i];
            EXPECT_GE(sheet.ids[i], 10);
            EXPECT_LE(sheet.ids[i], 4767);
        }
}

// The example signature: four named arguments, each of its kind.
TEST(MessageKeyCatalogue, EventElevensMoneyLineNamesItsFourArguments) {
    const MessageSheet* event = MessageKeyCatalogue::Sheet("event");
    ASSERT_NE(event, nullptr);
    const auto id = MessageKeyCatalogue::Find("event", "ev11tx_get1");
    ASSERT_TRUE(id.has_value());
    // A signature is tied to its key through the TextID, so the key is resolved first and the
    // signature searched by that id.
    const auto sig = std::find_if(event->signatures.begin(), event->signatures.end(),
                                  [&](const MessageSignature& s) { return s.text == *id; });
    ASSERT_NE(sig, event->signatures.end());
    // One comparison of pairs checks number, order, names and kinds together. A null name becomes
    // "", since a std::string must not be built from a null pointer.
    std::vector<std::pair<std::string, int>> args;
    for (const MessageArgument& a : sig->arguments)
        args.emplace_back(a.name ? a.name : "", a.kind);
    EXPECT_EQ(args, (std::vector<std::pair<std::string, int>>{
                        {"Village", 3}, {"VillageLv", 4}, {"Total", 11}, {"Name", 0}}));
}

} // namespace MessageKeyCatalogueTestLocal

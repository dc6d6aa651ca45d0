// The totals records as they are written: their keys in order, each with the prefix mark exactly when
// its value is length-prefixed; the defaults a reset gives; and copies that write and read on their
// own, whatever the record they came from does afterwards.
#include "foundation/records/TOTAL.h"
#include "foundation/text/GameText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace TotalsRecordsTestLocal {

// The top-level keys of a record's text, in order, as written (":" marks a prefixed value).
std::vector<std::string> KeysOf(const std::string& text) {
    // Walks the text as key, value, key, value and keeps only the keys. The value of a prefixed
    // key is passed over whole, so the keys of nested records inside ":p" or ":tm" do not appear
    // in the list.
    std::vector<std::string> keys;
    Utility::Serializer::Reader in(text);
    for (;;) {
        const std::string_view key = in.NextWord();
        // The end of the text gives an empty word and a ";" closes the record; either ends the
        // walk.
        if (key.empty() || key == ";") break;
        keys.emplace_back(key);
        bool read = false;
        // The mark decides how the value is read: ":nTId" is followed by a length and its content,
        // "version" by a plain integer.
        if (key.front() == ':') {
            std::string_view content;
            read = in.ReadPrefixed(content);
        } else {
            long long value = 0;
            read = in.ReadInteger(value);
        }
        if (!read) {
            // The walk cannot find the next key after a value it could not read. The extra entry
            // makes the comparison fail and shows, by its place, which key was at fault.
            keys.push_back("<unreadable value>");
            break;
        }
    }
    return keys;
}

TEST(TotalsRecords, FieldsAreWrittenInOrderWithTheirPrefixMarks) {
    SaveData::TOTAL total;
    total.Reset();
    EXPECT_EQ(KeysOf(total.Write()),
              (std::vector<std::string>{"version", "ntid", ":nTId", ":p", ":tm", ":trs"}));
    // The player and map records write their own keys, which the list above cannot show, so each
    // is checked through one element.
    EXPECT_EQ(KeysOf(total.p[1][9].Write()),
              (std::vector<std::string>{":name", ":nPlay", "nCrime", ":nRank", ":nWin", ":nUse", ":nKill_p",
                                        ":nKill_z", ":nDie_z", ":nKill_m", ":nDie_m", ":nKill_e", ":nDie_e",
                                        ":nAtk", ":nAtk_v", ":nAtk_s", ":nAtk_b", "prize", ":robMny", ":trs"}));
    // Each remaining name also takes the prefix mark, which the loop adds; the order of the list
    // is the order in the text.
    std::vector<std::string> mapKeys = {":nTop", ":nLast"};
    for (const char* name :
         {"mny", "wMny", "minus", "wMinus", "nKill", "wKill", "nDie", "wDie", "nKill_z", "wKill_z", "nKill_m",
          "wKill_m", "nKill_e", "wKill_e", "nAtk", "wAtk", "nAtk_v", "wAtk_v", "nAtk_s", "wAtk_s", "nAtk_b", "wAtk_b",
          "robMny", "wRobMny", "prize", "wPrize", "trs", "wTrs", "level", "wLevel", "turn", "wTurn"})
        mapKeys.push_back(std::string(":") + name);
    EXPECT_EQ(KeysOf(total.tm[0][2].Write()), mapKeys);
}

TEST(TotalsRecords, AResetNamesEntriesEightToFifteenOfBothRowsAndPutsLevelAndTurnAtTheirMaximum) {
    // The default names depend on the language, so it is set to 1 just for the reset. No assertion
    // that could return early stands before the old value is put back.
    const int saved = CurrentLanguage;
    CurrentLanguage = 1;
    SaveData::TOTAL total;
    // These fields are dirtied first, so the zeros expected below come from Reset and not from a
    // freshly made record.
    total.ntid = 3;
    total.nTId[4] = 1;
    total.trs[3] = 2;
    total.p[1][0].SetName("Someone");
    total.Reset();
    CurrentLanguage = saved;
    EXPECT_EQ(total.version, 1000u);
    EXPECT_EQ(total.ntid, 0u);
    EXPECT_EQ(total.nTId[4], 0);
    EXPECT_EQ(total.trs[3], 0);
    // Entry 8 takes the first name and entry 15 the last, hence the index i - 8; entries 0 to 7
    // must be empty, including the one named "Someone" above.
    const char* names[8] = {"Scop", "Urara", "Molde", "Gamamaru", "Don", "Burikin", "Valtz", "Wiwi"};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(total.p[row][i].Name(), i < 8 ? "" : names[i - 8]) << "row " << row << " entry " << i;
        for (const SaveData::TTL_MAP& map : total.tm[row]) {
            for (int i = 0; i < 5; ++i) {
                // wLevel and mny are expected at 0 beside them, so a reset that filled every array
                // with the same value would fail.
                EXPECT_EQ(map.level[i], INT_MAX);
                EXPECT_EQ(map.turn[i], INT_MAX);
                EXPECT_EQ(map.wLevel[i], 0);
                EXPECT_EQ(map.mny[i], 0);
            }
        }
    }
}

TEST(TotalsRecords, ACopyWritesAndReadsOnItsOwn) {
    SaveData::TOTAL source;
    source.Reset();
    source.p[0][1].SetName("Ann");
    source.tm[1][2].level[0] = 40;
    // The order matters: the copies are made after the source has written once. A copy that took
    // over bindings to the source's fields would go on writing the source's values, and the change
    // to "Bob" and 7 below would give it away.
    const std::string before = source.Write(); // the source record's keys are bound now

    SaveData::TOTAL copy(source);
    SaveData::PERSONAL personal(source.p[0][1]);
    SaveData::TOTAL assigned;
    assigned.Reset();
    // Writing first binds this record's own keys, so the assignment is tested on a record that is
    // already bound. It must bring in the values and leave the keys pointing at this record.
    const std::string assignedBefore = assigned.Write();
    assigned = source;
    source.p[0][1].SetName("Bob");
    source.tm[1][2].level[0] = 7;
    EXPECT_EQ(copy.Write(), before) << "the copy writes its own values";
    EXPECT_EQ(assigned.Write(), before) << "an assigned record writes its own values";
    // Shows that the source's text differs from a plain reset; otherwise the equality above would
    // hold even if the assignment did nothing.
    EXPECT_NE(assigned.Write(), assignedBefore);

    SaveData::TOTAL read;
    read.Reset();
    ASSERT_TRUE(read.Read(copy.Write()));
    EXPECT_EQ(read.Write(), before);
    // The copy takes in the changed source as text. Its own fields must receive "Bob" and 7, while
    // the assigned record, checked last, still has "Ann".
    ASSERT_TRUE(copy.Read(source.Write()));
    EXPECT_EQ(copy.p[0][1].Name(), "Bob");
    EXPECT_EQ(copy.tm[1][2].level[0], 7);
    // The same holds for a single player record copied out of the totals: it reads into itself.
    ASSERT_TRUE(personal.Read(copy.p[0][1].Write()));
    EXPECT_EQ(personal.Name(), "Bob");
    EXPECT_EQ(source.Write(), copy.Write());
    EXPECT_EQ(assigned.p[0][1].Name(), "Ann") << "reading into the copy left the others alone";
}

} // namespace TotalsRecordsTestLocal

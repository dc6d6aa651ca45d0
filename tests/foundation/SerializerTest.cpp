/*
 * Checks the text form that a Utility::Serializer record writes and reads back. The local structs
 * bind their fields to keys in Register, and the tests then drive them through Write, Read and
 * copying. A plain key is followed by its value; a key with a leading colon is followed by a byte
 * count and that many bytes, so strings, arrays and nested records can hold blanks and semicolons.
 * A semicolon closes a record, nested ones included. Expected texts are compared exactly, so a
 * change to key names, registration order or defaults shows up here.
 */
#include "foundation/save/Serializer.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

namespace SerializerTestLocal {

struct Nested : Utility::Serializer {
    bool transform = false;
    int neck = 1;
    void Register() override {
        AddElement("transform", transform);
        AddElement("neck", neck);
    }
};

// The defaults are the data spelled out in kSampleText; changing one means changing that text and
// its byte counts too.
struct Sample : Utility::Serializer {
    int total = 12;
    std::string name = "Red Fox";
    std::array<unsigned int, 3> item = {5, 0, 17};
    Nested bt_stat;
    // Keys are written in the order of these calls. Reading does not depend on it.
    void Register() override {
        AddElement("total", total);
        AddElement("name", name);
        AddElement("item", item);
        AddElement("bt_stat", bt_stat);
    }
};

// Adds the value kinds that Sample lacks. Single signed and unsigned chars are written as numbers,
// but the elements of a char array as characters.
struct Scalars : Utility::Serializer {
    signed char sc = 0;
    unsigned char uc = 0;
    bool flag = false;
    float volume = 0;
    long long big = 0;
    unsigned long long ubig = 0;
    unsigned int u = 0;
    char raw[4] = {};
    int grid[2][3] = {};
    Nested list[2];
    void Register() override {
        AddElement("sc", sc);
        AddElement("uc", uc);
        AddElement("flag", flag);
        AddElement("volume", volume);
        AddElement("big", big);
        AddElement("ubig", ubig);
        AddElement("u", u);
        AddElement("raw", raw);
        AddElement("grid", grid);
        AddElement("list", list);
    }
};

// Binds two fields to one key. The first binding stays, so b never reaches the text.
struct Twice : Utility::Serializer {
    int a = 1;
    int b = 2;
    void Register() override {
        AddElement("a", a);
        AddElement("a", b);
    }
};

// The counts are bytes: 7 for "Red Fox", 6 for "5 0 17" and 20 for "transform 0 neck 1 ;". The
// nested closing semicolon is part of the 20; the last one closes the outer record.
constexpr const char* kSampleText =
    "total 12 :name 7 Red Fox :item 6 5 0 17 :bt_stat 20 transform 0 neck 1 ; ;";

TEST(Serializer, WritesKeysLengthsAndNestedRecords) {
    Sample s;
    EXPECT_EQ(s.Write(), kSampleText);

    Scalars v;
    v.sc = -1;
    v.uc = 255;
    v.flag = true;
    v.volume = 0.6f;
    v.big = LLONG_MIN;
    v.ubig = ULLONG_MAX;
    v.u = 4000000000u;
    // Elements are parted by one blank, so 4 characters and 3 separators give the count 7. The
    // stored blank therefore shows up as three blanks in a row.
    v.raw[0] = 'a';
    v.raw[1] = ' ';
    v.raw[2] = ';';
    v.raw[3] = '!';
    // The last cell in row-major order, so -7 must come last in the flattened grid.
    v.grid[1][2] = -7;
    v.list[1].neck = 9;
    // Each list element carries its own count inside the outer one: 2 + 1 + 20 bytes, a blank, and
    // 23 bytes again make 47.
    EXPECT_EQ(v.Write(), "sc -1 uc 255 flag 1 volume 0.6 big -9223372036854775808 ubig 18446744073709551615 "
                         "u 4000000000 :raw 7 a   ; ! :grid 12 0 0 0 0 0 -7 "
                         ":list 47 20 transform 0 neck 1 ; 20 transform 0 neck 9 ; ;");
    Scalars back;
    ASSERT_TRUE(back.Read(v.Write()));
    EXPECT_EQ(back.Write(), v.Write());
    EXPECT_EQ(back.sc, -1);
    EXPECT_EQ(back.uc, 255);
    EXPECT_EQ(back.raw[2], ';');
    EXPECT_EQ(back.list[1].neck, 9);
}

TEST(Serializer, ReadsByKeyWhateverTheOrderAndSkipsUnknownKeys) {
    const struct {
        const char* text;
        int total;
        const char* name;
        unsigned int item2;
        int neck;
    } cases[] = {
        {kSampleText, 12, "Red Fox", 17, 1},
        {":bt_stat 8 neck 4 ; :item 6 1 2 3 :name 3 Ann total -5 ;", -5, "Ann", 3, 4},
        // Unknown keys: a colon key whose string holds blanks and ";", and a plain key.
        {":other 9 a ; b ; c total 7 mystery 99 :name 2 Bo ;", 7, "Bo", 0, 0},
        // A key given twice keeps the second value.
        {"total 1 total 2 ;", 2, "", 0, 0},
    };
    for (const auto& c : cases) {
        // The defaults equal the kSampleText values, so they are wiped first; otherwise a key that
        // was never read would still compare equal.
        Sample s;
        s.total = 0;
        s.name.clear();
        s.item = {};
        s.bt_stat.neck = 0;
        EXPECT_TRUE(s.Read(c.text)) << c.text;
        EXPECT_EQ(s.total, c.total) << c.text;
        EXPECT_EQ(s.name, c.name) << c.text;
        EXPECT_EQ(s.item[2], c.item2) << c.text;
        EXPECT_EQ(s.bt_stat.neck, c.neck) << c.text;
    }

    // A record without keys is valid, and a field whose key is absent keeps the value it had.
    Sample untouched;
    untouched.total = 44;
    EXPECT_TRUE(untouched.Read(";"));
    EXPECT_EQ(untouched.total, 44);
    EXPECT_EQ(untouched.name, "Red Fox");
}

TEST(Serializer, StringsKeepBlanksAndStopAtNulOrTheLengthLimit) {
    Sample s;
    s.name = "";
    // An empty string still has the blank after its count and the blank before the next key, hence
    // two in a row.
    EXPECT_NE(s.Write().find(":name 0  :item"), std::string::npos);
    Sample back;
    ASSERT_TRUE(back.Read(s.Write()));
    EXPECT_EQ(back.name, "");

    const struct {
        std::string stored;
        std::string expected;
    } cases[] = {
        {"a b;c", "a b;c"},
        {std::string("ab\0cd", 5), "ab"},
        // 62 ASCII bytes and a 3-byte character: the character does not fit the 63-byte limit.
        {std::string(62, 'x') + "\xE3\x81\x82", std::string(62, 'x')},
        {std::string(200, 'y'), std::string(63, 'y')},
    };
    for (const auto& c : cases) {
        // The count covers the whole stored string, not the part that is kept. For 200 bytes the
        // reader keeps 63 but must step over all 200 to find total.
        const std::string text = ":name " + std::to_string(c.stored.size()) + " " + c.stored + " total 3 ;";
        Sample r;
        ASSERT_TRUE(r.Read(text));
        EXPECT_EQ(r.name, c.expected);
        EXPECT_EQ(r.total, 3);
        // The writer applies the same limit, so what is written reads back unchanged.
        Sample w;
        w.name = c.stored;
        Sample again;
        ASSERT_TRUE(again.Read(w.Write()));
        EXPECT_EQ(again.name, c.expected);
    }
}

TEST(Serializer, MalformedOrTruncatedTextIsRefusedWithoutOverrun) {
    // In the nested case the 5 bytes are "neck ", which leaves neither a value nor a closing
    // semicolon inside the record, although the outer one is closed.
    const char* bad[] = {
        "total x ;",           // not a number
        "total 99999999999 ;", // does not fit
        ":name 500 abc ;",     // length past the end
        ":name -3 abc ;",      // negative length
        ":bt_stat 5 neck ;",   // nested record cut short
        "total 3",             // no closing ";"
        ":unknown 1000 x ;",   // skipped value past the end
    };
    for (const char* text : bad) {
        Sample s;
        EXPECT_FALSE(s.Read(text)) << text;
    }
    // Every prefix of a valid text is refused, and reading it stays inside the bytes given.
    const std::string full = kSampleText;
    // Runs from the empty text up to the one that lacks just the final semicolon.
    for (std::size_t n = 0; n < full.size(); ++n) {
        Sample s;
        const std::string prefix = full.substr(0, n);
        EXPECT_FALSE(s.Read(std::string_view(prefix))) << n;
    }
}

TEST(Serializer, CopiesWriteTheSameTextAndRegisterThemselves) {
    Sample before;
    before.total = 77;
    // One copy is taken before the source has written anything and one after, since both must end
    // up with elements of their own.
    Sample copyBefore(before);
    (void)before.Write();
    Sample copyAfter(before);
    before.bt_stat.neck = 3;
    // Assignment carries over the new neck value, while copyBefore still writes the old one.
    copyAfter = before;
    EXPECT_EQ(copyBefore.Write(),
              "total 77 :name 7 Red Fox :item 6 5 0 17 :bt_stat 20 transform 0 neck 1 ; ;");
    EXPECT_EQ(copyAfter.Write(), before.Write());
    // The copy's elements are bound to the copy: changing the source does not change its text.
    before.total = 1;
    EXPECT_NE(copyAfter.Write(), before.Write());

    Twice t;
    EXPECT_EQ(t.Write(), "a 1 ;");
}

} // namespace SerializerTestLocal

/*
 * These tests feed text to `CDAT`, a reader and writer for INI-style documents, and compare what
 * it renders with exact expected strings. Text goes in through the constructor, values pass
 * through `GetValue`, `SetValue` and the item lists, and `Render` brings the result back out. The
 * later tests add the file on disk and the rule that text, once written, reads back to itself.
 * Because whole renderings are compared, a change to blank lines, quoting or key order in the
 * output breaks many cases at once.
 */
#include "kernel/file/CDAT.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

using Kernel::Utility::CDAT;

namespace CDATTestLocal {

// Takes the length from the string, not from a terminator, so a value with a zero byte inside
// arrives whole.
std::kstring K(const std::string& s) {
    std::kstring k;
    k.assign(s.data(), s.size());
    return k;
}

std::string Render(const CDAT& doc) {
    std::kstring text;
    doc.ToText(text);
    return std::string(text.data(), text.size());
}

// Binary mode keeps carriage returns and line feeds as stored. A file that cannot be opened gives
// an empty string, so this alone can't tell a missing file from an empty one.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the old content. The unnamed stream closes at the end of the statement, so the text is
// in the file before the next `CDAT` opens it.
void PutFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// An array, not a pointer, so `sizeof` counts the closing zero byte and the first case below can
// pass it on as input.
const char DefaultSettings[] =
    "[Input]\nExchangeAB=\"0\"\n\n[State]\nScreenMode=\"0\"\nRememberWindow=\"0\"\nButtonType=\"0\"\n";

// The rendered form puts a blank line before each header, sorts keys by byte and quotes every
// value. Blanks outside quotes vanish (`a b` becomes `ab`) and those inside stay. A `#` starts a
// comment even between quotes: `Key="a#b"` yields the value `a` and the comment `#b"`. Comments
// above a header travel with that section, so text with comments but no section renders as
// nothing.
TEST(CDAT, ParsesAndRendersText) {
    struct Case {
        const char* name;
        std::string input;
        std::string rendered;
    } cases[] = {
        {"default settings with its zero byte", std::string(DefaultSettings, sizeof DefaultSettings),
         "\n[Input]\nExchangeAB=\"0\"\n\n[State]\nButtonType=\"0\"\nRememberWindow=\"0\"\nScreenMode="
         "\"0\"\n"},
        {"first of a repeated key wins", "[S]\nk=1\nk=2\n", "\n[S]\nk=\"1\"\n"},
        {"byte order of keys", "[S]\nPad0_2_0=1\nPad0_1_0=1\nPad0_10_0=1\n",
         "\n[S]\nPad0_10_0=\"1\"\nPad0_1_0=\"1\"\nPad0_2_0=\"1\"\n"},
        {"comment inside quotes", "[S]\nKey=\"a#b\"\n", "\n[S]\n#b\"\nKey=\"a\"\n"},
        {"empty and half-quoted values", "[S]\na=\"\"\nb=\"\nc\n", "\n[S]\na=\"\"\nb=\"\"\nc=\"\"\n"},
        {"blanks", "[S]\nKey = 1\nK2=a b\n\tK3 = \"x  y\"\n", "\n[S]\nK2=\"ab\"\nK3=\"x  y\"\nKey=\"1\"\n"},
        {"section names", "[ My Section ]\nk=1\n[Abc\nk=2\n[Abc]x\nk=3\n",
         "\n[ My Section ]\nk=\"1\"\n\n[Abc]\nk=\"2\"\n\n[Abc]\nk=\"3\"\n"},
        {"last line without line end", "[S]\nk=1", "\n[S]\nk=\"1\"\n"},
        {"CR LF lines", "[S]\r\nk=1\r\n", "\n[S]\nk=\"1\"\n"},
        {"comments go before the keys", "# top\n[S]\na=1\n  # mid\nb=2\n[T]\n#t\n",
         "# top\n\n[S]\n# mid\na=\"1\"\nb=\"2\"\n\n[T]\n#t\n"},
        {"comments only", "# a\n#\n", ""},
        {"key lines before any header", "x=1\n[S]\n", "\n[S]\n"},
        {"empty text", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDAT doc(std::kstring(), c.input.data(), c.input.size(), true);
        EXPECT_EQ(Render(doc), c.rendered);
    }
}

// Sections that share a name stay separate, but only the first is searched: `m` exists in the
// second `[A]` and is still not found. Names are case-sensitive, so `a` does not match `A`.
TEST(CDAT, LookupsAndChangesUseTheFirstSectionOfAName) {
    const std::string text = "[A]\nk=1\n[B]\nk=2\n[A]\nk=3\nm=4\n";
    CDAT doc(std::kstring(), text.data(), text.size(), true);
    // A preset value shows that a failed lookup leaves the caller's string untouched.
    std::kstring value = K("unchanged");
    EXPECT_TRUE(doc.GetValue(value, K("A"), K("k")));
    EXPECT_EQ(value, K("1"));
    value = K("unchanged");
    EXPECT_FALSE(doc.GetValue(value, K("A"), K("m")));
    EXPECT_FALSE(doc.GetValue(value, K("a"), K("k")));
    EXPECT_FALSE(doc.GetValue(value, K("C"), K("k")));
    EXPECT_EQ(value, K("unchanged"));

    doc.SetValue(std::kstring(), K("A"), K("k"), K("9"));
    // Creates `[C]` at the end, with the comment placed above its header. The next call adds `a`
    // to the same section, where it sorts ahead of the older `z`.
    doc.SetValue(K("# new\n"), K("C"), K("z"), K("x"));
    doc.SetValue(std::kstring(), K("C"), K("a"), K("y"));
    EXPECT_EQ(Render(doc),
              "\n[A]\nk=\"9\"\n\n[B]\nk=\"2\"\n\n[A]\nk=\"3\"\nm=\"4\"\n# new\n\n[C]\na=\"y\"\nz=\"x\"\n");
    doc.Clear();
    EXPECT_EQ(Render(doc), "");
}

TEST(CDAT, TypedItemsConvertValues) {
    const std::string text = "[S]\nh1=1f\nh2=FF\nh3=\nh4=1g\ni1=-12x\ni2=abc\ni3=99999999999\ni4=+7\n"
                             "f1=0.6\nf2=abc\nt1=abcdef\n";
    CDAT doc(std::kstring(), text.data(), text.size(), true);
    // Starting at -1 separates a value converted to 0 from one never written. Two items point at
    // `i[4]`, and neither may change it: one key is missing, the other names a section `T` that
    // does not exist, although `S` has an `i1`.
    std::int32_t h[4] = {-1, -1, -1, -1}, i[5] = {-1, -1, -1, -1, 55};
    float f[2] = {-1, -1};
    // Filled without a terminator, so the string comparison below also proves that the reader
    // writes one: `abcdef` becomes three letters and a zero.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    const std::vector<CDAT::Item> items = {
        {K(""), K("h1"), &h[0], CDAT::Hex},
        {K(""), K("h2"), &h[1], CDAT::Hex},
        {K(""), K("h3"), &h[2], CDAT::Hex},
        {K(""), K("h4"), &h[3], CDAT::Hex},
        {K(""), K("i1"), &i[0], CDAT::Int},
        {K(""), K("i2"), &i[1], CDAT::Int},
        {K(""), K("i3"), &i[2], CDAT::Int},
        {K("S"), K("i4"), &i[3], CDAT::Int},
        {K(""), K("missing"), &i[4], CDAT::Int},
        {K("T"), K("i1"), &i[4], CDAT::Int},
        {K(""), K("f1"), &f[0], CDAT::Float},
        {K(""), K("f2"), &f[1], CDAT::Float},
        {K(""), K("t1"), buffer, CDAT::Text, sizeof buffer},
    };
    doc.ReadItems(K("S"), items);
    EXPECT_EQ(h[0], 31);
    EXPECT_EQ(h[1], 255);
    EXPECT_EQ(h[2], 0);
    // Hex is all or nothing: `1g` gives 0, not 1. Decimal keeps the leading number, so `-12x`
    // gives -12, and a number too large is clamped.
    EXPECT_EQ(h[3], 0);
    EXPECT_EQ(i[0], -12);
    EXPECT_EQ(i[1], 0);
    EXPECT_EQ(i[2], INT32_MAX);
    EXPECT_EQ(i[3], 7);
    EXPECT_EQ(i[4], 55); // missing keys leave the variable alone
    EXPECT_FLOAT_EQ(f[0], 0.6f);
    EXPECT_EQ(f[1], 0.0f);
    EXPECT_STREQ(buffer, "abc"); // cut to the buffer

    std::int32_t minusOne = -1, hex = 255;
    float volume = 0.6f;
    CDAT out(std::kstring(), nullptr, 0, true);
    out.WriteItems(K("W"), std::kstring(),
                   {{K(""), K("i"), &minusOne, CDAT::Int},
                    {K(""), K("h"), &hex, CDAT::Hex},
                    {K("V"), K("f"), &volume, CDAT::Float},
                    {K(""), K("t"), buffer, CDAT::Text, sizeof buffer},
                    {K(""), K("u"), &hex, 9}});
    // Hex is written in lower case without a prefix and floats with two decimals. The item with
    // type 9 still writes its key, with an empty value.
    EXPECT_EQ(Render(out), "\n[W]\nh=\"ff\"\ni=\"-1\"\nt=\"abc\"\nu=\"\"\n\n[V]\nf=\"0.60\"\n");
}

TEST(CDAT, ReadsAndWritesItsFile) {
    TestSupport::TempDir dir;
    const auto path = dir.Path() / "Test.ini";
    const std::kstring kpath = K(path.string());
    const std::string fallback = "[D]\nk=1\n";

    { // A missing file parses the default text; the writer creates the file.
        CDAT doc(kpath, fallback.data(), fallback.size(), false);
        EXPECT_EQ(Render(doc), "\n[D]\nk=\"1\"\n");
        doc.SetValue(std::kstring(), K("D"), K("j"), K("2"));
    }
    // Read only after the block has closed, so the document's destructor has run by then.
    EXPECT_EQ(ReadFile(path), "\n[D]\nj=\"2\"\nk=\"1\"\n");

    { // The file wins over the default text; read-only never writes.
        CDAT doc(kpath, fallback.data(), fallback.size(), true);
        EXPECT_EQ(Render(doc), "\n[D]\nj=\"2\"\nk=\"1\"\n");
        // Changes the document in memory only; the file is compared again after the block.
        doc.SetValue(std::kstring(), K("D"), K("k"), K("5"));
    }
    EXPECT_EQ(ReadFile(path), "\n[D]\nj=\"2\"\nk=\"1\"\n");

    // An empty file is a document without sections, not the default text; nor is it written.
    PutFile(path, "");
    {
        CDAT doc(kpath, fallback.data(), fallback.size(), false);
        EXPECT_EQ(Render(doc), "");
    }
    PutFile(path, "# only a comment\n");
    { CDAT doc(kpath, fallback.data(), fallback.size(), false); }
    // Such a document has no sections and would render as nothing, so writing it would wipe the
    // comment.
    EXPECT_EQ(ReadFile(path), "# only a comment\n");

    { // An explicit write reports success and leaves no temporary file behind.
        CDAT doc(kpath, fallback.data(), fallback.size(), false);
        doc.SetValue(std::kstring(), K("E"), K("x"), K("1"));
        EXPECT_TRUE(doc.WriteFile());
    }
    EXPECT_EQ(ReadFile(path), "\n[E]\nx=\"1\"\n");
    // One entry means that `Test.ini` is alone in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A file that cannot be made reports failure.
    CDAT lost(K((dir.Path() / "missing" / "Test.ini").string()), fallback.data(), fallback.size(), false);
    // The folder `missing` was never created, and writing does not create it.
    EXPECT_FALSE(lost.WriteFile());
}

// Values, keys and section names that a writer may be handed: each is either refused, leaving the
// document as it was, or reads back exactly, and the text then reads back to itself.
TEST(CDAT, HostileValuesAreRefusedOrReadBackExactly) {
    using namespace std::string_literals;
    // `accepted` is the result expected from `SetValue`.
    struct Case {
        const char* name;
        std::string section, key, value;
        bool accepted;
    };
    // Values are written between quotes, which decides the quote cases. `a"b"c` has no blank to
    // lose, but `a" b` would be written as `"a" b"`, where the blank falls outside the first pair
    // and is dropped on reading. An equals sign is harmless in a value, since the first one on the
    // line ends the key, but not in a key.
    const Case cases[] = {
        {"plain", "S", "k", "v", true},
        {"inner blanks and tabs", "S", "k", " a \t b ", true},
        {"carriage returns inside and at the end", "S", "k", "a\rb\r", true},
        {"quotes around a word", "S", "k", "a\"b\"c", true},
        {"a lone quote", "S", "k", "\"", true},
        {"brackets and an equals sign", "S", "k", "[x]=y", true},
        {"bytes above 127", "S", "k", "\xE3\x81\x82\xFF", true},
        {"quotes that leave a blank outside", "S", "k", "a\" b", false},
        {"a hash", "S", "k", "x # y", false},
        {"a line feed", "S", "k", "one\ntwo", false},
        {"a zero byte", "S", "k", "a\0b"s, false},
        {"blank in a key", "S", "my key", "1", false},
        {"equals sign in a key", "S", "k=x", "1", false},
        {"key that reads as a header", "S", "[k", "1", false},
        {"hash in a key", "S", "k#", "1", false},
        {"section name with a blank after a bracket", "a]b c", "k", "1", false},
        {"section name with a line feed", "a\nb", "k", "1", false},
        {"section name with blanks inside the brackets", " My Section ", "k", "1", true},
        {"carriage return ending a section name", "S\r", "k", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDAT doc(std::kstring(), nullptr, 0, true);
        // Gives the document some content, so a refused call that left an empty section behind or
        // disturbed another would show.
        doc.SetValue(std::kstring(), K("Other"), K("x"), K("1"));
        const std::string before = Render(doc);
        EXPECT_EQ(doc.SetValue(std::kstring(), K(c.section), K(c.key), K(c.value)), c.accepted);
        const std::string text = Render(doc);
        if (!c.accepted) {
            EXPECT_EQ(text, before);
            continue;
        }
        // Read the text back three times: the value, and the text itself, stay as they were.
        std::string current = text;
        // Each pass parses the previous pass's output, so a loss that builds up slowly is caught
        // too.
        for (int pass = 0; pass < 3; ++pass) {
            CDAT read(std::kstring(), current.data(), current.size(), true);
            std::kstring value;
            ASSERT_TRUE(read.GetValue(value, K(c.section), K(c.key))) << "pass " << pass;
            EXPECT_EQ(std::string(value.data(), value.size()), c.value) << "pass " << pass;
            current = Render(read);
            EXPECT_EQ(current, text) << "pass " << pass;
        }
    }

    // Comments must be whole "#" lines to be set; a carriage return inside one survives every reading.
    CDAT doc(std::kstring(), nullptr, 0, true);
    // A comment needs a leading `#` and a closing line feed with no carriage return just before
    // it, because reading strips those. The empty rendering below shows that the refused calls did
    // not create `[S]` either.
    EXPECT_FALSE(doc.SetValue(K("no hash\n"), K("S"), K("k"), K("1")));
    EXPECT_FALSE(doc.SetValue(K("# no line end"), K("S"), K("k"), K("1")));
    EXPECT_FALSE(doc.SetValue(K("# ends in a return\r\n"), K("S"), K("k"), K("1")));
    EXPECT_EQ(Render(doc), "");
    ASSERT_TRUE(doc.SetValue(K("# a\rb\n#\n"), K("S"), K("k"), K("1")));
    const std::string text = Render(doc);
    CDAT once(std::kstring(), text.data(), text.size(), true);
    const std::string again = Render(once);
    CDAT twice(std::kstring(), again.data(), again.size(), true);
    EXPECT_EQ(Render(twice), text);
}

// Whatever text is read, the text written from it reads back to itself: values that would not
// (quotes that leave blanks outside them) are left out, line-ending carriage returns all go.
TEST(CDAT, AnyTextReadsBackToItselfOnceWritten) {
    const std::string texts[] = {
        "[S]\nk=a\"b c\"d\nm=2\n",
        "# top\r\r\n[S]\r\n#x\ry\r\r\nk=\"a\rb\"\r\n",
        "[a]b c]\nk=1\n[\"q r\"]\nk\"x y=2\n",
        "[S]\nk=\"\"\"\nl=\"\nm=\"  \"\"\n",
    };
    // The second rendering is compared with the first, not with the input, since the first reading
    // may normalise the text.
    for (const std::string& input : texts) {
        SCOPED_TRACE(input);
        CDAT first(std::kstring(), input.data(), input.size(), true);
        const std::string written = Render(first);
        CDAT second(std::kstring(), written.data(), written.size(), true);
        EXPECT_EQ(Render(second), written);
    }
    // A value with blanks outside its quotes is the one left out.
    const std::string input = "[S]\nk=a\"b c\"d\nm=2\n";
    CDAT doc(std::kstring(), input.data(), input.size(), true);
    // The blank in `a"b c"d` lies inside quotes as read, but the writer's own pair turns it into
    // `"a"b c"d"`. Now `"a"` closes early, the blank is outside, and the value would come back as
    // `a"bc"d`. The key is dropped and its neighbour `m` stays.
    EXPECT_EQ(Render(doc), "\n[S]\nm=\"2\"\n");
}

} // namespace CDATTestLocal

/*
 * Checks how CStringBase turns marked-up text into tokens, fits and measures it, and picks colour
 * words. Tokens() parses a text with its arguments into pairs of kind and value, and FW, Chars and
 * Cat build the expected lists out of plain ASCII. No fonts are loaded, so each glyph counts as 24
 * pixels, and the expected widths rest on that.
 */
#include "screen/CFont.h"
#include "framework/text/CStringBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MarkupTestLocal {

using String::CStringBase;
using T = CStringBase::Data_s;
using Args = CStringBase::Args;

// These repeat the parser's token kinds by value, so renumbering them there means changing them
// here too.
constexpr int kChar = 0, kBreak = 1, kKey = 3, kHalf = 4, kProp = 6, kColor = 8, kMove = 13, kIcon = 14;
// A character token carries its UTF-8 bytes packed into one number, not its code point: the
// full-width space U+3000 is E3 80 80.
constexpr int kSpace = static_cast<int>(0xE38080u);

int FW(char c) {
    // The cast to unsigned char keeps a char above 0x7F from being sign-extended on the way to
    // ToZenkaku.
    return static_cast<int>(CFont::ToZenkaku(static_cast<unsigned char>(c)));
}

// Full-width character tokens of an ASCII string.
std::vector<T> Chars(const std::string& s) {
    std::vector<T> out;
    for (char c : s)
        out.push_back({kChar, FW(c)});
    return out;
}
std::vector<T> Cat(std::initializer_list<std::vector<T>> parts) {
    std::vector<T> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<T> Tokens(const std::string& text, Args args = {}) {
    CStringBase s(text, std::move(args), 0, 0, nullptr, nullptr);
    // Returned by value, as the string that did the parsing ends with this call.
    return s.GetTokens();
}

struct Case {
    const char* name;
    std::string text;
    Args args;
    std::vector<T> expected;
};

TEST(Markup, TokenListsOfGivenTexts) {
    const int comma = static_cast<int>(0xEFBC8Cu), minus = static_cast<int>(0xEFBC8Du);
    // A width of 3 is exact: 42 gets one space in front, -42 fills all three cells and 12345 is
    // cut to 345. The grouping mark covers only the number after it, so 1234 stays without a
    // comma. "%%" is no escape for a percent sign; it shows nothing.
    const std::vector<Case> cases = {
        {"padded number", "%3d", {CStringBase::Arg::FromNumber(42)}, Cat({{{kChar, kSpace}}, Chars("42")})},
        {"negative fills the sign's place",
         "%3d",
         {CStringBase::Arg::FromNumber(-42)},
         {{kChar, minus}, {kChar, FW('4')}, {kChar, FW('2')}}},
        {"long number keeps its last digits", "%3d", {CStringBase::Arg::FromNumber(12345)}, Chars("345")},
        {"grouping applies to one number",
         "\\,%d %d",
         {CStringBase::Arg::FromNumber(1234567), CStringBase::Arg::FromNumber(1234)},
         Cat({Chars("1"),
              {{kChar, comma}},
              Chars("234"),
              {{kChar, comma}},
              Chars("567"),
              {{kChar, kSpace}},
              Chars("1234")})},
        {"raw and escaped line breaks",
         "a\nb\\nc",
         {},
         Cat({Chars("a"), {{kBreak, 0}}, Chars("b"), {{kBreak, 0}}, Chars("c")})},
        {"unknown forms show nothing", "%%a\\qb%7q", {}, Chars("ab")},
        {"icon", "%517M", {}, {{kIcon, 517}}},
        {"colour and key wait", "%3cx\\k", {}, {{kColor, 3}, {kChar, FW('x')}, {kKey, 0}}},
        {"named argument's markup is read, positions go on",
         "%{Name}s%s",
         {CStringBase::Arg("z"), CStringBase::Arg("\\pAb", "Name")},
         Cat({{{kProp, 0}}, Chars("Ab"), Chars("z")})},
        {"missing positional argument is empty", "a%sb%dc", {}, Chars("abc")},
        {"missing named argument is empty", "a%{Who}sb", {CStringBase::Arg("x")}, Chars("ab")},
        {"text ending inside a form stops there", "ab\\", {}, Chars("ab")},
        {"unclosed name", "ab%{Na", {}, Chars("ab")},
        {"trailing percent", "ab%12", {}, Chars("ab")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text, c.args), c.expected) << c.name;
}

// An argument's value is markup like its text: a village name given as a game text keeps its
// proportional mode, and its own % forms take the text's arguments. Whatever a name from a save
// file or a peer holds, the parse ends: forms beyond the list show nothing, nesting is bounded.
// What a player is typing is a literal argument, shown as it stands.
TEST(Markup, ArgumentsAreMarkupLiteralsAreShownAsTheyStand) {
    // The trailing "!" proves that parsing went on after the argument.
    const auto show = [](CStringBase::Arg arg) { return Tokens("%s!", {std::move(arg)}); };
    EXPECT_EQ(show(CStringBase::Arg("\\pAb")), Cat({{{kProp, 0}}, Chars("Ab!")}));
    // The outer %s uses up argument 0, so the nested one asks for argument 1, finds none and shows
    // nothing.
    EXPECT_EQ(show(CStringBase::Arg("%s")), Chars("!"));
    EXPECT_EQ(show(CStringBase::Arg("%{Name}s")), Chars("!"));
    // Nothing in a literal is read as markup. The backslash comes out as its single byte, the
    // other characters in full width.
    EXPECT_EQ(show(CStringBase::Arg::Literal("\\p%s")),
              Cat({{{kChar, '\\'}, {kChar, FW('p')}, {kChar, FW('%')}}, Chars("s!")}));
    EXPECT_EQ(show(CStringBase::Arg::Literal("a\nb")), Chars("ab!")) << "no control bytes from a literal";
    // A lone lead byte of a two-byte sequence, at the end and in the middle.
    const int repl = static_cast<int>(String::kReplacementChar);
    // 0xC3 announces a second byte, but the "!" after it must not be swallowed as one.
    EXPECT_EQ(show(CStringBase::Arg("\xC3")), Cat({{{kChar, repl}}, Chars("!")}));
    // The string is split because a hex escape takes in every hex digit that follows: unsplit, the
    // A would become part of it.
    EXPECT_EQ(show(CStringBase::Arg::Literal("\xC3"
                                             "A")),
              Cat({{{kChar, repl}}, Chars("A!")}));
    // The same bytes in the text itself.
    EXPECT_EQ(Tokens("x\xC3"), Cat({Chars("x"), {{kChar, repl}}}));
    // A three-byte sequence cut short gives one replacement character per byte, here two.
    EXPECT_EQ(Tokens("\xE3\x81"), (std::vector<T>{{kChar, repl}, {kChar, repl}}));
    // Using an argument by name does not advance the position, yet the named argument keeps its
    // place in the list. The outer %s therefore reads "\\pAb%s" again as argument 1, and the %s
    // nested in it finds no argument 2.
    EXPECT_EQ(Tokens("%{Name}s%s", {CStringBase::Arg("z"), CStringBase::Arg("\\pAb%s", "Name")}),
              Cat({{{kProp, 0}}, Chars("Abz"), {{kProp, 0}}, Chars("Ab")}))
        << "the nested %s takes positional argument 0, the outer one argument 1";
    EXPECT_EQ(Tokens("%{Name}s", {CStringBase::Arg(TextID(4547), "Name")}), Tokens(GetText(4547)))
        << "a game text's argument shows as the text does";
    // Only the end of the parse is checked, not how deep the nesting goes.
    EXPECT_FALSE(Tokens("%{Loop}s", {CStringBase::Arg("<%{Loop}s>", "Loop")}).empty())
        << "an argument that names itself ends";
}

TEST(Markup, WidthTokensOfNumberAndStringForms) {
    // Without fonts every glyph measures 24 pixels.
    const auto d = Tokens("%D", {CStringBase::Arg::FromNumber(300)});
    ASSERT_EQ(d.size(), 4u);
    // 300 has three digits, so the move is 3 * 24 = 72, followed by the three digit tokens.
    EXPECT_EQ(d[0], (T{kMove, static_cast<int>(72u | 0x80000000u)}));
    const auto s = Tokens("\\C%S", {CStringBase::Arg("ab")});
    ASSERT_EQ(s.size(), 3u);
    // "ab" is 48 wide and half of it is 24. The \C itself leaves no token, hence three in all.
    EXPECT_EQ(s[0], (T{kMove, static_cast<int>(24u | 0x80000000u)})) << "centred: half the width";
}

TEST(Markup, FitToCells) {
    const std::string six =
        "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\xEF\xBC\xA4\xEF\xBC\xA5\xEF\xBC\xA6"; // six full-width letters
    CStringBase s("", 0, 0, nullptr, nullptr);
    // Eight cells hold four full-width letters of two cells each, and at 3 bytes a letter that is
    // 12 bytes.
    EXPECT_EQ(s.FitToCells(six, 8, {}, false, true), six.substr(0, 12));
    const std::vector<T> half = {{kHalf, 0}};
    // After a half-width token each letter takes one cell: six are used and two spaces fill up to
    // 8.
    EXPECT_EQ(s.FitToCells(six, 8, half, false, true), six + "  ");
    // With the fourth argument set, the padding is left off.
    EXPECT_EQ(s.FitToCells(six, 8, half, true, true), six);
}

TEST(Markup, MeasuresLines) {
    CStringBase s("ab\ncde\n", 0, 0, nullptr, nullptr);
    // The break at the end opens a third, empty line.
    const CStringBase::Lines expected = {{2, 48}, {3, 72}, {0, 0}};
    EXPECT_EQ(s.GetLines(), expected);
    EXPECT_EQ(s.GetWidest(), 72.0f);
    EXPECT_EQ(s.LineStartX(100, 1, 0), 76.0f);
    // Centred within the widest line, which starts at 100: 100 + (72 - 48) / 2 = 112.
    EXPECT_EQ(s.LineStartX(100, 3, 0), 112.0f);
    CStringBase empty("", 0, 0, nullptr, nullptr);
    // An empty text still counts as one line of no width.
    EXPECT_EQ(empty.GetLines(), (CStringBase::Lines{{0, 0}}));
    EXPECT_FALSE(empty.Update());
}

TEST(Markup, ColourNumbersOutsideTheTableFallBack) {
    EXPECT_EQ(CStringBase::ColorWord(1, 1), 0xFF5B2E7Fu);
    EXPECT_EQ(CStringBase::ColorWord(13, 0), 0x80F0F0F0u);
    // An unknown colour number falls back to colour 0, while an unknown second index falls back to
    // index 0 of the same colour.
    EXPECT_EQ(CStringBase::ColorWord(99, 0), CStringBase::ColorWord(0, 0));
    EXPECT_EQ(CStringBase::ColorWord(2, 7), CStringBase::ColorWord(2, 0));
}

} // namespace MarkupTestLocal

/*
 * Holds the rectangles and text helpers that the examine windows share, laid out by a language
 * index from 0 to 4. A caller takes the index from InspectLanguage, passes it to the layout
 * functions and hands the rectangle to CreateInspectWindow. PanelText gathers coloured parts and
 * their arguments into one string for a slot, and CloseInspectWindow closes the slot again. The
 * tables are constant, so the layout functions keep nothing between calls.
 */
#include "game/inspect/InspectWindows.h"

#include "foundation/text/GameText.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"

#include <algorithm>

namespace Game {

namespace InspectWindowsLocal {

// A language outside the table takes the nearest end: -1 reads entry 0 and 7 reads entry 4.
template <class T> const T& At(const std::array<T, 5>& table, int language) {
    return table[std::size_t(std::clamp(language, 0, 4))];
}

// Per language: {x, width} of a window.
struct Span {
    int x, width;
};

constexpr std::array<Span, 5> kStatusLeft{{{184, 384}, {136, 432}, {88, 480}, {88, 480}, {16, 576}}};
constexpr std::array<Span, 5> kStatusRight{{{712, 384}, {712, 432}, {712, 480}, {712, 480}, {688, 576}}};
// The extra width of the status windows over the narrowest, 384, in columns of 24. Language 1 is
// 432 wide, 2 columns more, and language 4 is 576 wide, 8 more, so these values change together
// with the widths above.
constexpr std::array<int, 5> kStatusOffset{0, 2, 4, 4, 8};
constexpr std::array<Span, 5> kTargetList{{{808, 288}, {808, 408}, {808, 288}, {808, 288}, {808, 288}}};
constexpr std::array<Span, 5> kGoodsLeft{{{184, 288}, {184, 288}, {184, 360}, {184, 384}, {64, 504}}};
constexpr std::array<Span, 5> kGoodsRight{{{808, 288}, {808, 288}, {736, 360}, {712, 384}, {712, 504}}};
constexpr std::array<int, 5> kIconColumn{96, 144, 96, 96, 96};
constexpr std::array<int, 5> kMarkBase{0, 48, 96, 96, 0};

constexpr int kStatusY = 48, kStatusHeight = 480, kGoodsHeight = 624, kRowHeight = 48;

constexpr int kEnglish = 1, kSecondEnglish = 4;
// Texts of the screens that take the table's layout: the fighter view's status heading, the weapon
// shop's heading and the Data screen's menu.
constexpr std::array<TextID, 3> kScreenTexts{3805, 3712, 2624};

} // namespace InspectWindowsLocal

// One English text among kScreenTexts is enough to switch the layout: language 2 then returns 1.
// Language 4 returns before that test and keeps its own layout.
int InspectLanguage() {
    const int language = std::clamp(CurrentLanguage, 0, 4);
    if (language == InspectWindowsLocal::kSecondEnglish) return language;
    for (const TextID text : InspectWindowsLocal::kScreenTexts)
        if (ShowsEnglishText(text, language)) return InspectWindowsLocal::kEnglish;
    return language;
}

// The three windows stack without gaps, as 48 + 96 = 144 and 144 + 96 = 240. The lower two are
// centred on x 640 in each language, for example 280 + 720 / 2 and 208 + 864 / 2.
std::array<InspectRect, 3> ShopWindows(int language) {
    const int l = std::clamp(language, 0, 4);
    const int headX = l == 4 ? 232 : 280;
    const int headWidth = l == 1 ? 528 : l == 4 ? 648 : 480;
    const int x = l <= 1 ? 280 : l <= 3 ? 232 : 208;
    const int width = l <= 1 ? 720 : l <= 3 ? 816 : 864;
    return {{{headX, 48, headWidth, 96}, {x, 144, width, 96}, {x, 240, width, 432}}};
}

// Repeats the position and width of the last rectangle of ShopWindows with less height, so the two
// have to change together.
InspectRect ShortListWindow(int language) {
    const int l = std::clamp(language, 0, 4);
    const int x = l <= 1 ? 280 : l <= 3 ? 232 : 208;
    const int width = l <= 1 ? 720 : l <= 3 ? 816 : 864;
    return {x, 240, width, 240};
}

std::array<InspectRect, 3> TempleWindows(int language) {
    if (language == 1) return {{{424, 72, 360, 96}, {424, 168, 432, 96}, {424, 264, 432, 384}}};
    const int l = std::clamp(language, 0, 4);
    const int headWidth = l == 2 ? 336 : l == 3 ? 288 : 240;
    return {{{448, 72, headWidth, 96}, {448, 168, 384, 96}, {448, 264, 384, 384}}};
}

// The list has one row of 48 more than there are players: 4 players give a height of 240.
std::array<InspectRect, 3> BankWindows(int players) {
    return {{{208, 96, 528, 96}, {208, 192, 864, 96}, {208, 288, 864, (players + 1) * 48}}};
}

InspectRect FighterStatusWindow(int slot, int language) {
    using namespace InspectWindowsLocal;
    const Span s = At(slot == 5 ? kStatusLeft : kStatusRight, language);
    return {s.x, kStatusY, s.width, kStatusHeight};
}

int StatusColumnOffset(int language) {
    return InspectWindowsLocal::At(InspectWindowsLocal::kStatusOffset, language);
}

InspectRect TargetListWindow(int language, int count) {
    using namespace InspectWindowsLocal;
    const Span s = At(kTargetList, language);
    // One row is added here too, so 3 fighters give a window 192 high.
    return {s.x, kStatusY, s.width, (count + 1) * kRowHeight};
}

InspectRect GoodsWindow(int slot, int language) {
    using namespace InspectWindowsLocal;
    const Span s = At(slot == 5 ? kGoodsLeft : kGoodsRight, language);
    return {s.x, kStatusY, s.width, kGoodsHeight};
}

int EquipmentIconColumn(int language) {
    return InspectWindowsLocal::At(InspectWindowsLocal::kIconColumn, language);
}

int StatusMarkBase(int language) {
    return InspectWindowsLocal::At(InspectWindowsLocal::kMarkBase, language);
}

void CreateInspectWindow(GameBehaviour& game, int slot, const InspectRect& rect) {
    game.WindowCreate(slot, rect.x, rect.y, unsigned(rect.width), unsigned(rect.height), 0);
}

PanelText& PanelText::Add(std::string_view text, std::vector<QXFramework::String_Arg> args, int type) {
    // Every part sets its own colour; the first part's type is also the item's.
    if (m_firstType < 0) m_firstType = type;
    // Type 3 puts "%3c" before the part. The arguments of all parts go into one list in the order
    // of the calls.
    m_text += "%" + std::to_string(type) + "c";
    m_text.append(text);
    for (auto& arg : args)
        m_args.push_back(std::move(arg));
    return *this;
}

PanelText& PanelText::Add(TextID id, std::vector<QXFramework::String_Arg> args, int type) {
    return Add(GetText(id), std::move(args), type);
}

// With no part added m_firstType is still negative, and type 0 is used.
void PanelText::WriteTo(GameBehaviour& game, int slot, int x, int y) const {
    game.WindowAddString(slot, m_text, m_args, {m_firstType < 0 ? 0 : m_firstType, 0}, {x, y});
}

QXFramework::String_Arg GoodsNameArg(int category, int id) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, id);
    // Goods without a name give an empty argument, so a null pointer does not reach String_Arg.
    QXFramework::String_Arg arg(name ? name : "");
    return arg;
}

// True means that the caller has to yield, and the release here is not reached. On false the slot
// is released at once, provided flags has the bit 0x4000.
bool CloseInspectWindow(GameBehaviour& game, int slot, int flags) {
    if (game.WindowDisable(slot, flags)) return true;
    if (flags & 0x4000) game.WindowRelease(slot);
    return false;
}

} // namespace Game

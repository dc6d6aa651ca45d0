/*
 * Works out the contents of one slot window as plain data and touches no window itself. Make fixes
 * the frame from the row, slot and language, then appends parts in the order the screen will write
 * them, so the order of the pushes matters. A slot without a read header stops after two lines;
 * otherwise the title, week and day, players with their icons, and language tag follow. A save in
 * another language gets its own texts and colours along the way.
 */
#include "game/fileio/SlotWindow.h"

#include "foundation/text/GameText.h"

namespace Game {

namespace SlotWindowLocal {

constexpr TextID kTitleAuto = 2602;
constexpr TextID kTitleFile = 2601;
constexpr TextID kNoData = 2604;
constexpr TextID kCorrupted = 2596;
// The Next titles head a slot whose header was read; the two plain titles head an empty or
// corrupted one.
constexpr TextID kTitleAutoNext = 2603;
constexpr TextID kTitleFileNext = 2597;
constexpr TextID kWeek = 2598;
constexpr TextID kWeekOther = 1209;
constexpr TextID kDay = 2599;
constexpr TextID kPlayer = 2600;
constexpr TextID kPlayerOther = 1210;
// Language tags of a save's language 0-4.
constexpr std::array<TextID, 5> kLanguageTags{3234, 3233, 3231, 3232, 3235};
// Monday to Sunday.
constexpr std::array<TextID, 7> kDays{2654, 2658, 2659, 2657, 2653, 2655, 2656};
// The colour of everything written in another language.
constexpr int kOtherColour = 15;
constexpr int kSundayColour = 1;

bool WideLayout(int language) {
    return language == 2 || language == 3;
}

QXFramework::String_Arg Number(long long n) {
    return QXFramework::String_Arg::FromNumber(n);
}

} // namespace SlotWindowLocal

int SlotWindow::FileNumber(int slot) {
    // Slots 21 and 41 both give 1, and 40 gives 20. Slot 0 gives 0, which isn't shown, as Make
    // titles that slot without a number.
    return slot > 40 ? slot - 40 : slot > 20 ? slot - 20 : slot;
}

bool SlotWindow::SameLanguage(std::uint32_t version, int language) {
    return version == 0 || int(version & 0xF) == language;
}

std::array<int, 2> SlotWindow::IconCoordinates(int look, int palette) {
    // Two palettes share a line of the sheet, eight looks each. Look 3 in palette 2 gives u = 768
    // + 4 * 11 = 812 and v = 256 + 16 * 11 = 432; palette 3 starts the next line, with u 780 and v
    // 448. Other values take the base line at v 256.
    if (look >= 0 && look < 8 && palette >= 1)
        return {768 + 4 * (look + 8 * ((palette - 1) & 1)), 256 + 16 * (11 + (palette - 1) / 2)};
    return {768 + 4 * look, 256};
}

SlotWindow SlotWindow::Make(int row, int slot, int cursorRow, int status, const SaveData::SlotSummary& s,
                            int language) {
    SlotWindow w;
    const bool wide = SlotWindowLocal::WideLayout(language);
    w.window = 8 + row;
    w.x = wide ? 136 : 184;
    // Rows are as far apart as a window is high, so they stack without a gap: 72, 264, 456.
    w.y = 72 + 192 * row;
    w.width = wide ? 1008 : 912;
    w.style = !wide && (slot == 0 || slot > 20) ? 8 : 0;
    w.tint = row == cursorRow ? 255 : 180;

    auto typed = [&w](TextID text, std::vector<QXFramework::String_Arg> args, int colour) {
        w.parts.push_back({Part::Typed, text, std::move(args), colour, 0, 0, 0, 0});
    };
    auto icon = [&w](int x, int y, int look, int palette) {
        const std::array<int, 2> uv = IconCoordinates(look, palette);
        w.parts.push_back({Part::Icon, 0, {}, 0, x, y, uv[0], uv[1]});
    };
    auto title = [&](TextID autoText, TextID fileText, int colour) {
        if (slot == 0)
            typed(autoText, {}, colour);
        else
            typed(fileText, {SlotWindowLocal::Number(FileNumber(slot))}, colour);
    };

    // Only a read header gets past this point, so the summary isn't used for an empty or corrupted
    // slot.
    if (status != kRead) {
        title(SlotWindowLocal::kTitleAuto, SlotWindowLocal::kTitleFile, 0);
        typed(status == kNoFile ? SlotWindowLocal::kNoData : SlotWindowLocal::kCorrupted, {}, 0);
        return w;
    }

    const bool same = SameLanguage(s.version, language);
    const int c = same ? 0 : SlotWindowLocal::kOtherColour;
    title(SlotWindowLocal::kTitleAutoNext, SlotWindowLocal::kTitleFileNext, c);
    if (s.week != 0) {
        typed(same ? SlotWindowLocal::kWeek : SlotWindowLocal::kWeekOther, {SlotWindowLocal::Number(s.week)}, 0);
        // A day outside the week (a damaged but well-signed header) shows no day name.
        if (s.day >= 0 && s.day < 7) {
            // The other language's colour wins over Sunday's, so day 6 gets colour 1 only if the
            // save counts as the current language.
            const int dayColour = !same ? SlotWindowLocal::kOtherColour : s.day == 6 ? SlotWindowLocal::kSundayColour : 0;
            typed(SlotWindowLocal::kDay, {QXFramework::String_Arg(SlotWindowLocal::kDays[std::size_t(s.day)], {})}, dayColour);
        }
    }
    // The count comes from the summary, so it is clamped to 0-4 before it bounds the indexing of
    // players.
    const int count = s.playerCount < 0 ? 0 : s.playerCount > 4 ? 4 : s.playerCount;
    if (s.currentPlayer >= 0 && s.currentPlayer < count) {
        const SaveData::SlotSummary::PlayerEntry& p = s.players[std::size_t(s.currentPlayer)];
        icon(wide ? 744 : 528, 0, p.type, p.palette);
    }
    for (int i = 0; i < count; ++i) {
        const SaveData::SlotSummary::PlayerEntry& p = s.players[std::size_t(i)];
        // A language without its own player line shows the English one, whose rank number stands
        // where the other languages' face does: the face goes after the number, as in English.
        const TextID text = same ? SlotWindowLocal::kPlayer : SlotWindowLocal::kPlayerOther;
        const int k = ShowsEnglishText(text, language) ? 108 : wide ? 120 : 72;
        const int column = i % 2 == 0 ? 0 : wide ? 21 : 19;
        const int line = i < 2 ? 2 : 4;
        w.parts.push_back({Part::Item,
                           text,
                           {SlotWindowLocal::Number(p.rank), QXFramework::String_Arg(p.name), SlotWindowLocal::Number(p.level)},
                           0,
                           24 * column,
                           24 * line,
                           0,
                           0});
        icon(24 * column + k, 24 * line, p.type, p.palette);
    }
    if (s.version != 0) {
        const std::uint32_t tag = s.version & 0xF;
        // The low four bits can reach 15 but there are five tags, so a higher value shows none.
        if (tag < SlotWindowLocal::kLanguageTags.size()) typed(SlotWindowLocal::kLanguageTags[tag], {}, c);
    }
    return w;
}

} // namespace Game

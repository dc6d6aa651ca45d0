// The slot windows of the save screen: place and frame by language and slot, the lines and their
// colours by status, language and version word, and the icons' places and sheet coordinates.
#include "game/fileio/SlotWindow.h"

#include "foundation/text/GameText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SlotWindowTestLocal {

using Game::SlotWindow;

constexpr std::uint32_t kJapanese = 0x20241200, kEnglish = 0x20241201, kKorean = 0x20250504;

// An argument as a line shows it: a game text with markup, or one this language leaves empty, as "#".
std::string Shown(const std::string& value) {
    return value.empty() || value.find('\\') != std::string::npos ? "#" : value;
}

// The day argument of the text id the window names it by (Monday 2654, Wednesday 2659, Sunday
// 2656), as the game's text table gives it: the table holds the placeholder texts once a game has
// started in the process, and nothing before.
std::string Day(TextID id) {
    return Shown(GetText(id));
}

// One line per part: "T<id>(args)/<colour>" typed, "S<id>(args)@x,y" an item, "I@x,y:u,v" an icon.
std::vector<std::string> Describe(const SlotWindow& w) {
    std::vector<std::string> lines;
    for (const SlotWindow::Part& p : w.parts) {
        std::string args;
        for (const auto& a : p.args)
            args += (args.empty() ? "" : ",") + Shown(a.value);
        if (!args.empty()) args = "(" + args + ")";
        switch (p.kind) {
        case SlotWindow::Part::Typed:
            lines.push_back("T" + std::to_string(p.text) + args + "/" + std::to_string(p.colour));
            break;
        case SlotWindow::Part::Item:
            lines.push_back("S" + std::to_string(p.text) + args + "@" + std::to_string(p.x) + "," +
                            std::to_string(p.y));
            break;
        case SlotWindow::Part::Icon:
            lines.push_back("I@" + std::to_string(p.x) + "," + std::to_string(p.y) + ":" +
                            std::to_string(p.u) + "," + std::to_string(p.v));
            break;
        }
    }
    return lines;
}

SaveData::SlotSummary Game(std::uint32_t version, int week, int day, int players) {
    SaveData::SlotSummary s;
    s.version = version;
    s.week = week;
    s.day = day;
    s.playerCount = players;
    s.currentPlayer = 1;
    const char* names[] = {"Ann", "Bob", "Cy", "Di"};
    for (int i = 0; i < players; ++i)
        s.players[std::size_t(i)] = {i + 1, i, i, names[i], 10 + i};
    return s;
}

TEST(SlotWindow, PlaceFrameAndTintFollowTheLanguageTheSlotAndTheCursor) {
    struct Row {
        int language, slot, row, cursorRow;
        int x, y, width, style, tint;
    };
    const std::vector<Row> rows{
        {1, 0, 0, 0, 184, 72, 912, 8, 255},    {1, 5, 1, 0, 184, 264, 912, 0, 180},
        {0, 20, 2, 2, 184, 456, 912, 0, 255},  {4, 21, 0, 1, 184, 72, 912, 8, 180},
        {1, 60, 1, 1, 184, 264, 912, 8, 255},  {2, 0, 0, 0, 136, 72, 1008, 0, 255},
        {3, 45, 2, 0, 136, 456, 1008, 0, 180},
    };
    for (const Row& r : rows) {
        const SlotWindow w = SlotWindow::Make(r.row, r.slot, r.cursorRow, 0, {}, r.language);
        EXPECT_EQ((std::vector<int>{w.window, w.x, w.y, w.width, w.height, w.style, w.tint}),
                  (std::vector<int>{8 + r.row, r.x, r.y, r.width, 192, r.style, r.tint}))
            << "language " << r.language << ", slot " << r.slot;
    }
}

TEST(SlotWindow, EmptyAndUnreadableSlotsShowTheirTitleAndState) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Describe(SlotWindow::Make(0, 0, 0, 0, {}, 1)), (Lines{"T2602/0", "T2604/0"}));
    EXPECT_EQ(Describe(SlotWindow::Make(0, 7, 0, 0, {}, 1)), (Lines{"T2601(7)/0", "T2604/0"}));
    EXPECT_EQ(Describe(SlotWindow::Make(0, 27, 0, -1, {}, 1)), (Lines{"T2601(7)/0", "T2596/0"}));
    EXPECT_EQ(Describe(SlotWindow::Make(0, 60, 0, -1, {}, 1)), (Lines{"T2601(20)/0", "T2596/0"}));
    // An unreadable summary's fields are never shown.
    EXPECT_EQ(Describe(SlotWindow::Make(0, 0, 0, -1, Game(kKorean, 3, 6, 2), 1)),
              (Lines{"T2602/0", "T2596/0"}));
}

TEST(SlotWindow, ASaveShowsItsWeekPlayersAndLanguageInTheColoursOfItsLanguage) {
    using Lines = std::vector<std::string>;
    struct Row {
        const char* name;
        int slot;
        SaveData::SlotSummary summary;
        int language;
        Lines lines;
    };
    const std::vector<Row> rows{
        {"same language, Wednesday",
         3,
         Game(kEnglish, 12, 2, 2),
         1,
         {"T2597(3)/0", "T2598(12)/0", "T2599(" + Day(2659) + ")/0", "I@528,0:772,432",
          "S2600(1,Ann,10)@0,48", "I@108,48:768,256", "S2600(2,Bob,11)@456,48", "I@564,48:772,432",
          "T3233/0"}},
        {"same language, Sunday in colour 1",
         0,
         Game(kEnglish, 12, 6, 1),
         1,
         {"T2603/0", "T2598(12)/0", "T2599(" + Day(2656) + ")/1", "S2600(1,Ann,10)@0,48", "I@108,48:768,256",
          "T3233/0"}},
        {"another language: colour 15 everywhere, Sunday too",
         41,
         Game(kJapanese, 2, 6, 1),
         1,
         {"T2597(1)/15", "T1209(2)/0", "T2599(" + Day(2656) + ")/15", "S1210(1,Ann,10)@0,48",
          "I@108,48:768,256", "T3234/15"}},
        {"version word 0: the same language and no tag",
         5,
         Game(0, 2, 0, 1),
         1,
         {"T2597(5)/0", "T2598(2)/0", "T2599(" + Day(2654) + ")/0", "S2600(1,Ann,10)@0,48",
          "I@108,48:768,256"}},
        {"week 0: no week line",
         5,
         Game(kEnglish, 0, 3, 1),
         1,
         {"T2597(5)/0", "S2600(1,Ann,10)@0,48", "I@108,48:768,256", "T3233/0"}},
        {"a language beyond 4 has no tag", 5, Game(0x20250507, 0, 0, 0), 1, {"T2597(5)/15"}},
        // The texts hold no Japanese or Chinese player lines: the English ones shown in their place
        // have the face after the rank number, as in English.
        {"Korean save in Japanese: four players",
         22,
         Game(kKorean, 1, 0, 4),
         0,
         {"T2597(2)/15", "T1209(1)/0", "T2599(" + Day(2654) + ")/15", "I@528,0:772,432",
          "S1210(1,Ann,10)@0,48", "I@108,48:768,256", "S1210(2,Bob,11)@456,48", "I@564,48:772,432",
          "S1210(3,Cy,12)@0,96", "I@108,96:808,432", "S1210(4,Di,13)@456,96", "I@564,96:780,448", "T3235/15"}},
        {"wide layout of Chinese",
         1,
         Game(0x20250502, 1, 0, 2),
         2,
         {"T2597(1)/0", "T2598(1)/0", "T2599(" + Day(2654) + ")/0", "I@744,0:772,432", "S2600(1,Ann,10)@0,48",
          "I@108,48:768,256", "S2600(2,Bob,11)@504,48", "I@612,48:772,432", "T3231/0"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Describe(SlotWindow::Make(1, r.slot, 1, 1, r.summary, r.language)), r.lines) << r.name;
}

TEST(SlotWindow, OutOfRangeSummaryFieldsShowNothingOfThem) {
    SaveData::SlotSummary s = Game(kEnglish, 4, 9, 1);
    s.currentPlayer = 3;
    EXPECT_EQ(Describe(SlotWindow::Make(0, 2, 0, 1, s, 1)),
              (std::vector<std::string>{"T2597(2)/0", "T2598(4)/0", "S2600(1,Ann,10)@0,48",
                                        "I@108,48:768,256", "T3233/0"}));
}

TEST(SlotWindow, IconsOfALookAndAPaletteTakeTheirSheetPlace) {
    struct Row {
        int look, palette, u, v;
    };
    // The icon number 176 + 8 (palette - 1) + look reads back from (u - 768) / 4 + 16 (v - 256) / 16.
    const std::vector<Row> rows{{0, 0, 768, 256}, {3, 0, 780, 256}, {3, 1, 780, 432}, {3, 2, 812, 432},
                                {3, 3, 780, 448}, {7, 4, 828, 448}, {8, 1, 800, 256}, {-1, 2, 764, 256}};
    for (const Row& r : rows) {
        const std::array<int, 2> uv = SlotWindow::IconCoordinates(r.look, r.palette);
        EXPECT_EQ(uv, (std::array<int, 2>{r.u, r.v})) << r.look << "/" << r.palette;
        if (r.look >= 0 && r.look < 8 && r.palette >= 1) {
            EXPECT_EQ((uv[0] - 768) / 4 + 16 * ((uv[1] - 256) / 16), 176 + 8 * (r.palette - 1) + r.look);
        }
    }
}

TEST(SlotWindow, FileNumbersCountFromOneInEveryGroup) {
    for (const auto& [slot, number] : {std::pair{1, 1}, {20, 20}, {21, 1}, {40, 20}, {41, 1}, {60, 20}})
        EXPECT_EQ(SlotWindow::FileNumber(slot), number) << slot;
}

} // namespace SlotWindowTestLocal

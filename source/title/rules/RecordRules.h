// The rules of the play-records viewer over the totals record: the top five of a per-record count,
// the 2-bit treasure states, the holders of a ranking, stepping between named records, and the
// layout tables of the map pages by language and entry.
#pragma once

#include "foundation/records/PERSONAL.h"
#include "foundation/text/GameText.h"

#include <array>

namespace Title::RecordRules {

constexpr int kRecords = 16;
constexpr int kPlaces = 5;
constexpr int kTreasures = 100;
constexpr int kTreasureBytes = 25;

using Group = SaveData::PERSONAL[kRecords];

// The five largest of 16 counts by an exchange sort: values in rank order and the record numbers
// (index + 1) beside them, 0 for an empty place. A count of 0 never ranks; equal counts come out in
// the order the exchanges leave them (which is part of the result, not record order).
void RankTopFive(const int (&counts)[kRecords], int (&values)[kPlaces], int (&holders)[kPlaces]);

// The 2-bit state of treasure n of a treasure field: bit 0 seen, bit 1 obtained; 0 for n outside
// 0-99.
int TreasureState(const unsigned char (&states)[kTreasureBytes], int n);
// The treasures whose state is not 0.
int ViewableCount(const unsigned char (&states)[kTreasureBytes]);
// From treasure n, the next (step +1) or previous (step -1) treasure whose state is not 0, wrapping
// over the ends; n itself after a whole round without one.
int StepViewable(const unsigned char (&states)[kTreasureBytes], int n, int step);

// (t - 1)^3 + 1 in single precision: the treasure detail's arrows ease back with it.
float EaseOutCubic(float t);
// The x of the left (and, mirrored about 152, the right) arrow of the treasure detail at frame
// counter c 1-6 of its bounce: from -22 back to its rest at -16.
int LeftArrowX(int c);
int RightArrowX(int c);

// A ranking holder from the totals (record index + 1, 0 an empty place) as a record index; -1 for
// an empty place and for a holder outside the 16 records of a group.
int HolderRecord(int holder);

bool IsNamed(const SaveData::PERSONAL& record);
int NamedCount(const Group& group);
// The first named record from the start; 15 when none is named.
int FirstNamed(const Group& group);
// The next (step +1) or previous (step -1) named record from `from`, wrapping; `from` itself after
// 16 steps without one.
int StepNamed(const Group& group, int from, int step);
// `at` when that record is named, else the next named one after it.
int NamedAtOrAfter(const Group& group, int at);

// The language column of the layout tables: 0 Japanese, 1 English, 2 Simplified and 3 Traditional
// Chinese; any other language is laid out as English.
int LayoutLanguage(int language);

// ---- The map pages ----

constexpr int kCategories = 6;
constexpr int kEntries = 18;
constexpr int kMaxPages = 6;

// A category of the map pages in one language: the title window's and the page window's widths in
// 24-pixel columns, the page count, the entry of each page (-1 beyond the count), the title text.
struct MapCategoryRow {
    int titleWidth;
    int pageWidth;
    int pages;
    std::array<int, kMaxPages> entries;
    TextID title;
};
const MapCategoryRow& MapCategory(int language, int category);

// What a ranking row shows: the count, the money or the level buffer.
enum class RankValue { Count, Money, Level };

// An entry of the map pages in one language: its mark (-1 none) and the two columns it is put at,
// the line kind and the unit kind of its rows, its heading.
struct MapEntryRow {
    int mark;
    int column1;
    int column2;
    int lineKind;
    int unitKind;
    TextID heading;
};
MapEntryRow MapEntry(int language, int entry);

// A line kind: the row text (name, then value), the buffer of its value, its x in the page window.
struct LineKindRow {
    TextID text;
    RankValue value;
    int x;
};
const LineKindRow& LineKind(int kind);

// A unit kind: its text and its x in the page window by language.
struct UnitKindRow {
    TextID text;
    std::array<int, 4> x;
};
const UnitKindRow& UnitKind(int kind);

// The map names by map size 0-2.
constexpr std::array<TextID, 3> kMapNames = {1179, 1180, 1181};

} // namespace Title::RecordRules

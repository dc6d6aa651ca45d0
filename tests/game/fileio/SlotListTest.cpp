// The save screen's list: the start slot and rows, paging, line moves and the wrap at both ends.
#include "game/fileio/SlotList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SlotListTestLocal {

using Game::SlotList;

TEST(SlotList, ModesListTheirGroupAndRememberTheirSlot) {
    struct Row {
        int mode, first, last, remembered, intro;
    };
    // Columns are mode, first slot, last slot, remembered and intro. Modes 2 and 4 share the
    // remembered value 2, and 5 and 7 share 4, while 3 and 6 have their own. Mode 1 alone starts
    // at slot 0.
    const std::vector<Row> rows{{0, 1, 20, 0, 0},     {1, 0, 20, 1, 0},  {2, 21, 40, 2, 4761},
                                {3, 21, 40, 3, 4759}, {4, 21, 40, 2, 0}, {5, 41, 60, 4, 4758},
                                {6, 41, 60, 5, 4759}, {7, 41, 60, 4, 0}};
    for (const Row& r : rows) {
        const SlotList::Mode& m = SlotList::ModeOf(r.mode);
        EXPECT_EQ((std::vector<int>{m.first, m.last, m.remembered, m.intro}),
                  (std::vector<int>{r.first, r.last, r.remembered, r.intro}))
            << "mode " << r.mode;
    }
    // Addresses are compared, not fields: a mode outside 0 to 7 must yield the very entry of mode
    // 0, so an equal copy would fail.
    EXPECT_EQ(&SlotList::ModeOf(8), &SlotList::ModeOf(0));
    EXPECT_EQ(&SlotList::ModeOf(-1), &SlotList::ModeOf(0));
}

TEST(SlotList, TheStartSlotPicksTheRows) {
    struct Row {
        int first, last, start;
        int cursor, row, top;
    };
    // Columns are first, last and start, then the expected cursor, row and top. The top is the
    // cursor less its row, so starting at 19 gives row 1 and top 18, which keeps slots 18 to 20 in
    // view.
    const std::vector<Row> rows{
        {1, 20, -1, 1, 0, 1},   // nothing remembered: the first slot
        {0, 20, -1, 0, 0, 0},   // the load screen starts on "Autosave"
        {1, 20, 7, 7, 0, 7},    // any slot: at the top
        {1, 20, 18, 18, 0, 18}, // the last three slots exactly
        {1, 20, 19, 19, 1, 18}, // last - 1: in the middle of the last three
        {1, 20, 20, 20, 2, 18}, // the last: at the bottom
        {21, 40, 0, 21, 0, 21}, // below the group: its first slot
        {41, 60, 59, 59, 1, 58},
    };
    for (const Row& r : rows) {
        SlotList list(r.first, r.last);
        list.Open(r.start);
        EXPECT_EQ((std::vector<int>{list.cursor, list.row, list.Top()}),
                  (std::vector<int>{r.cursor, r.row, r.top}))
            << r.first << "-" << r.last << " from " << r.start;
    }
}

// A key, and where the list stands after it: "cursor/row" and what the move did.
std::string Press(SlotList& list, char key) {
    SlotList::Move m;
    switch (key) {
    case 'L':
        m = list.PageUp();
        break;
    case 'R':
        m = list.PageDown();
        break;
    case 'U':
        m = list.LineUp();
        break;
    default:
        m = list.LineDown();
        break;
    }
    // Indexed by the numeric value of the move's kind, so the order must match that enumeration,
    // and a further kind needs a name here.
    static const char* kKinds[] = {"none", "cursor", "rebuild"};
    const char* arrow = m.arrow < 0 ? " up" : m.arrow > 0 ? " down" : "";
    return std::to_string(list.cursor) + "/" + std::to_string(list.row) + " " + kKinds[m.kind] + arrow;
}

TEST(SlotList, PagesLinesAndWrapsMoveAsThePlayerExpects) {
    struct Row {
        const char* name;
        int first, last, start, row;
        std::string keys;
        std::vector<std::string> after;
    };
    // From 14 on row 0, the first R moves cursor and top by three to 17. The second would put the
    // top at 20, past 18, the last top with three slots in view, so the cursor lands on 20 in row
    // 2.
    const std::vector<Row> rows{
        {"right twice to the end, a third does nothing",
         1,
         20,
         14,
         0,
         "RRR",
         {"17/0 rebuild down", "20/2 rebuild down", "20/2 none"}},
        {"left from 3 stops on the first slot", 1, 20, 3, 0, "LL", {"1/0 rebuild up", "1/0 none"}},
        {"left keeps the row while a page fits", 1, 20, 12, 1, "L", {"9/1 rebuild up"}},
        {"right from the middle row", 1, 20, 8, 1, "R", {"11/1 rebuild down"}},
        {"up on the first slot wraps to the last", 0, 20, 0, 0, "U", {"20/2 rebuild up"}},
        {"down on the last slot wraps to the first", 41, 60, 60, 2, "D", {"41/0 rebuild down"}},
        {"lines inside the rows only move the cursor",
         1,
         20,
         5,
         0,
         "DDUU",
         {"6/1 cursor", "7/2 cursor", "6/1 cursor", "5/0 cursor"}},
        {"lines past the rows scroll them",
         21,
         40,
         25,
         0,
         "DDDU",
         {"26/1 cursor", "27/2 cursor", "28/2 rebuild down", "27/1 cursor"}},
        {"up at the top row scrolls", 1, 20, 5, 0, "U", {"4/0 rebuild up"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SlotList list(r.first, r.last);
        // Set directly instead of through Open, which derives the row from the slot: it would put
        // slot 12 on row 0, but one case starts there on row 1.
        list.cursor = r.start;
        list.row = r.row;
        std::vector<std::string> after;
        // The same list takes every key, so each expected entry builds on the position the
        // previous key left.
        for (const char key : r.keys)
            after.push_back(Press(list, key));
        EXPECT_EQ(after, r.after);
        // Whatever the keys, the three visible slots, top to top + 2, must end inside the group.
        EXPECT_GE(list.Top(), r.first);
        EXPECT_LE(list.Top() + 2, r.last);
    }
}

} // namespace SlotListTestLocal

/*
 * Turns a language number and a list state into pixel rectangles, entry positions and text marks.
 * UseListOffsetsOf is the shared source of the per-language cell shifts, and both list rectangles
 * and the entry columns are derived from it; the results depend on the arguments alone.
 */
#include "game/rules/UseListLayout.h"

namespace Game {

UseListOffsets UseListOffsetsOf(int language) {
    switch (language) {
    case 2:
        return {4, -4, 0, 0, 13};
    case 3:
        return {6, -4, -2, -1, 14};
    case 4:
        return {16, -6, -10, 6, 19};
    default:
        return {0, 0, 0, 0, 12};
    }
}

namespace UseListLayoutLocal {

int ListWidth(const UseListOffsets& o) {
    return 576 + 24 * o.m;
}

} // namespace UseListLayoutLocal

WindowRect ItemListRect(int language, int itemCapacity, bool magicShown) {
    const UseListOffsets o = UseListOffsetsOf(language);
    // The off-screen place moves left by exactly what ListWidth adds, so the right edge is at -80
    // in every language: for language 2, x is -752 and the width 672.
    const int x = magicShown ? -656 - 24 * o.m : 184 + 24 * o.l;
    return {x, 48, UseListLayoutLocal::ListWidth(o), itemCapacity * 24 + 144};
}

WindowRect MagicListRect(int language, int magicCapacity, bool magicShown) {
    const UseListOffsets o = UseListOffsetsOf(language);
    const int x = magicShown ? 520 + 24 * o.k : 1384 + 24 * o.j;
    return {x, 48, UseListLayoutLocal::ListWidth(o), magicCapacity * 24 + 144};
}

WindowRect SwitchHintRect(int language, bool magicShown) {
    int p = 29;
    if (magicShown)
        p = 3;
    else if (language == 2)
        p = 27;
    else if (language == 4)
        p = 36;
    const int cells = language == 2 ? 12 : language == 4 ? 10 : 9;
    return {160 + 24 * p, 144, 24 * cells, 96};
}

EntryPlace UseListEntryPlace(int language, int k) {
    // Entries fill two columns row by row, with rows 48 pixels apart: k = 5 in language 1 gives x
    // = 288 and y = 144, the same y as UseListNamePlace computes.
    const int column = k % 2;
    return {column * 24 * UseListOffsetsOf(language).column, (k - column) * 24 + 48};
}

EntryPlace UseListNamePlace(int language, int k) {
    if (language < 1 || language > 4) return {0, 0};
    return {0, ((k / 2) * 6 + 6) * 8};
}

CountLineMarks UseListCountMarks(int language, int held, int capacity) {
    CountLineMarks marks;
    // The second mark moves one cell left only when both numbers have two digits; 9 of 10 still
    // takes the one-digit mark.
    const bool twoDigits = held >= 10 && capacity >= 10;
    switch (language) {
    case 2:
        marks.x = "%12x";
        marks.second = twoDigits ? "%21x" : "%22x";
        break;
    case 3:
        marks.x = "%14x";
        marks.second = twoDigits ? "%23x" : "%24x";
        break;
    case 4:
        marks.x = "%25x";
        marks.second = twoDigits ? "%33x" : "%34x";
        break;
    default:
        marks.x = "%10x";
        marks.second = twoDigits ? "%17x" : "%18x";
        break;
    }
    if (capacity == 8)
        marks.y = "%10y";
    else if (capacity == 10)
        marks.y = "%12y";
    else if (capacity == 12)
        marks.y = "%14y";
    return marks;
}

} // namespace Game

/*
 * Looks up the fixed tables behind the composition grid and converts between a flat index and a
 * cell. A play mode is first folded to 0 or 1, and RowLength is the base on which Count, IndexOf,
 * CellOf and Move rest. At and FrameOf do not check their index, so a caller keeps it from 0 to
 * Count(mode) - 1.
 */
#include "title/screens/CompositionTable.h"

namespace Title::CompositionTable {

namespace CompositionTableLocal {

constexpr int kEnglish = 1;

// label, help, humans, total, local humans, guests, icon sprite, icon sequence
constexpr std::array<Composition, 7> kLocal = {{
    {4128, 4121, 1, 3, 1, 0, 1, 7},
    {4129, 4122, 2, 3, 2, 0, 1, 8},
    {4130, 4123, 3, 3, 3, 0, 1, 9},
    {4131, 4124, 1, 4, 1, 0, 1, 7},
    {4132, 4125, 2, 4, 2, 0, 1, 8},
    {4133, 4126, 3, 4, 3, 0, 1, 10},
    {4134, 4127, 4, 4, 4, 0, 1, 11},
}};
constexpr std::array<Composition, 8> kOnline = {{
    {4144, 4136, 2, 3, 1, 0, 1, 8},
    {4145, 4137, 2, 4, 1, 0, 1, 8},
    {4146, 4138, 3, 3, 2, 1, 17, 3},
    {4147, 4139, 4, 4, 3, 2, 17, 4},
    {4148, 4140, 3, 3, 1, 0, 1, 9},
    {4149, 4141, 3, 4, 1, 0, 1, 10},
    {4150, 4142, 4, 4, 2, 1, 17, 5},
    {4151, 4143, 4, 4, 1, 0, 1, 11},
}};

// Entry i of a frame table belongs to entry i of the composition table of the same mode, so they
// change together.
constexpr std::array<Frame, 7> kLocalEnglish = {
    {{6, 142}, {6, 142}, {8, 130}, {6, 142}, {6, 142}, {6, 142}, {8, 130}}};
constexpr std::array<Frame, 8> kOnlineEnglish = {
    {{8, 138}, {8, 138}, {8, 138}, {8, 138}, {8, 130}, {8, 138}, {8, 138}, {8, 130}}};
constexpr std::array<Frame, 7> kLocalOther = {
    {{6, 136}, {6, 136}, {4, 144}, {6, 136}, {6, 136}, {6, 136}, {4, 144}}};
constexpr std::array<Frame, 8> kOnlineOther = {
    {{8, 128}, {8, 128}, {8, 128}, {8, 128}, {4, 144}, {8, 128}, {8, 128}, {4, 144}}};

// The sums must match the table sizes: 3 + 4 = 7 local entries, 4 + 4 = 8 online.
constexpr std::array<std::array<int, 2>, 2> kRowLengths = {{{3, 4}, {4, 4}}};

// Every value but 1 counts as local, so the result can index kRowLengths.
int Mode(int mode) {
    return mode == 1 ? 1 : 0;
}

} // namespace CompositionTableLocal

int RowLength(int mode, int row) {
    return CompositionTableLocal::kRowLengths[static_cast<std::size_t>(CompositionTableLocal::Mode(mode))][row == 0 ? 0 : 1];
}

int Count(int mode) {
    return RowLength(mode, 0) + RowLength(mode, 1);
}

const Composition& At(int mode, int index) {
    if (CompositionTableLocal::Mode(mode) == 1) return CompositionTableLocal::kOnline[static_cast<std::size_t>(index)];
    return CompositionTableLocal::kLocal[static_cast<std::size_t>(index)];
}

Frame FrameOf(int language, int mode, int index) {
    const auto i = static_cast<std::size_t>(index);
    if (CompositionTableLocal::Mode(mode) == 1) return language == CompositionTableLocal::kEnglish ? CompositionTableLocal::kOnlineEnglish[i] : CompositionTableLocal::kOnlineOther[i];
    return language == CompositionTableLocal::kEnglish ? CompositionTableLocal::kLocalEnglish[i] : CompositionTableLocal::kLocalOther[i];
}

int IndexOf(int mode, Cell cell) {
    return cell.row == 0 ? cell.column : RowLength(mode, 0) + cell.column;
}

// Undoes IndexOf: local index 5 lies past the upper row of 3, giving column 2, row 1, and 3 + 2 is
// 5 again.
Cell CellOf(int mode, int index) {
    const int upper = RowLength(mode, 0);
    return index < upper ? Cell{index, 0} : Cell{index - upper, 1};
}

int ColumnX(int column) {
    return 73 * column - 112;
}

int RowY(int row) {
    return 64 * row - 40;
}

Cell Move(int mode, Cell cell, unsigned directions) {
    if (directions & 0x3u) {
        cell.row ^= 1;
        // The rows can differ in length: from local column 3 below, the cursor goes up to column
        // 2.
        const int last = RowLength(mode, cell.row) - 1;
        if (cell.column > last) cell.column = last;
    } else if (directions & 0x4u) {
        // Left is tested before right, so with both held the cursor goes left.
        cell.column -= 1;
        if (cell.column < 0) cell.column = RowLength(mode, cell.row) - 1;
    } else if (directions & 0x8u) {
        cell.column += 1;
        if (cell.column > RowLength(mode, cell.row) - 1) cell.column = 0;
    }
    return cell;
}

} // namespace Title::CompositionTable

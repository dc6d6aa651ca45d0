#include "game/fileio/SlotList.h"

#include <array>

namespace Game {

namespace SlotListLocal {

// first, last, remembered slot, intro text.
constexpr std::array<SlotList::Mode, 8> kModes{{
    {1, 20, 0, 0},     // save
    {0, 20, 1, 0},     // load
    {21, 40, 2, 4761}, // choose the online autosave slot
    {21, 40, 3, 4759}, // continue online
    {21, 40, 2, 0},    // save online
    {41, 60, 4, 4758}, // choose the local autosave slot
    {41, 60, 5, 4759}, // continue in Local Mode
    {41, 60, 4, 0},    // save locally
}};

} // namespace SlotListLocal

const SlotList::Mode& SlotList::ModeOf(int mode) {
    return SlotListLocal::kModes[mode >= 0 && mode < int(SlotListLocal::kModes.size()) ? std::size_t(mode) : 0];
}

void SlotList::Open(int start) {
    cursor = start < first ? first : start;
    const int n = last - 1;
    row = cursor == n ? 1 : cursor == last ? 2 : 0;
}

SlotList::Move SlotList::PageUp() {
    if (Top() <= first) return {};
    cursor -= 3;
    if (cursor - row <= first) cursor = first, row = 0;
    return {Move::Rebuild, -1};
}

SlotList::Move SlotList::PageDown() {
    if (Top() >= last - 2) return {};
    cursor += 3;
    if (cursor - row >= last - 2) cursor = last, row = 2;
    return {Move::Rebuild, 1};
}

SlotList::Move SlotList::LineUp() {
    if (row > 0) {
        --row, --cursor;
        return {Move::Cursor, 0};
    }
    if (cursor > first)
        --cursor;
    else
        cursor = last, row = 2;
    return {Move::Rebuild, -1};
}

SlotList::Move SlotList::LineDown() {
    if (row < 2) {
        ++row, ++cursor;
        return {Move::Cursor, 0};
    }
    if (cursor < last)
        ++cursor;
    else
        cursor = first, row = 0;
    return {Move::Rebuild, 1};
}

} // namespace Game

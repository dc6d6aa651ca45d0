// The layout of the item and magic list windows of the turn menu by language: where the two lists
// and the switch hint stand, and where each entry and the count line go.
#pragma once

#include <string>

namespace Game {

// The per-language shifts of the lists in 24-pixel cells (M widens both lists, L moves the item
// list, K the magic list, J the item list's place off screen) and the text column of the
// right-hand entries.
struct UseListOffsets {
    int m = 0, l = 0, k = 0, j = 0;
    int column = 12;
};
UseListOffsets UseListOffsetsOf(int language);

struct WindowRect {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};
// The item list (window 4) and the magic list (window 5) for capacities itemCapacity and
// magicCapacity, with the magic list (magicShown) or the item list on screen.
WindowRect ItemListRect(int language, int itemCapacity, bool magicShown);
WindowRect MagicListRect(int language, int magicCapacity, bool magicShown);
// The hint that names the switch key (window 9).
WindowRect SwitchHintRect(int language, bool magicShown);

// Where entry k of a list stands (its icon).
struct EntryPlace {
    int x = 0, y = 0;
};
EntryPlace UseListEntryPlace(int language, int k);
// The layout position of entry k's name: (0, 0) in language 0, lower by the row otherwise.
EntryPlace UseListNamePlace(int language, int k);

// The count line under a list: its position marks, "On Hand", the second position mark and the
// "%d/%d" text, as one format (the caller adds the texts 2616 and 2617 around the marks).
struct CountLineMarks {
    std::string x;      // before "On Hand"
    std::string y;      // the row by capacity; empty for a capacity other than 8, 10 and 12
    std::string second; // before the count
};
CountLineMarks UseListCountMarks(int language, int held, int capacity);

} // namespace Game

// The slot list of the save and load screen: which slots a mode lists, where the cursor starts,
// and how the three rows move under the cursor. No windows here: the screen shows what this says.
#pragma once

namespace Game {

class SlotList {
public:
    // Each mode's fixed column: listed slots, the remembered slot it uses, the intro text.
    struct Mode {
        int first;
        int last;
        // Index into CoFileIO::RememberedSlots.
        int remembered;
        // The text shown before the list, 0 for none.
        int intro;
    };
    // Modes 0-7; anything else reads as mode 0.
    static const Mode& ModeOf(int mode);
    static bool IsSaveMode(int mode) { return mode == 0 || mode == 4 || mode == 7; }
    static bool IsChooseMode(int mode) { return mode == 2 || mode == 5; }
    static bool IsLoadMode(int mode) { return mode == 1 || mode == 3 || mode == 6; }

    // What a move did: nothing (no sound), the cursor moved inside the rows, or the rows show other
    // slots and are rebuilt. arrow is -1 for the up arrow's bounce, 1 for the down arrow's, 0 none.
    struct Move {
        enum Kind { None, Cursor, Rebuild } kind = None;
        int arrow = 0;
    };

    SlotList() = default;
    SlotList(int first, int last) : first(first), last(last) {}

    // Puts the cursor on start (raised to the first slot) and picks the rows around it.
    void Open(int start);
    int Top() const { return cursor - row; }

    Move PageUp();
    Move PageDown();
    Move LineUp();
    Move LineDown();

    int first = 0;
    int last = 0;
    int cursor = 0;
    // 0-2: the row the cursor is on.
    int row = 0;
};

} // namespace Game

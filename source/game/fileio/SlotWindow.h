// What one slot window of the save and load screen shows: its place, frame and tint, the lines
// typed into it, the text items and the piece icons, worked out from a slot's summary. The screen
// builds the window from this (CoFileIO::makeFwin).
#pragma once

#include "foundation/save/SlotHeader.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <array>
#include <vector>

namespace Game {

struct SlotWindow {
    // A summary's status on the screen: the header was read, no file, or unreadable.
    static constexpr int kRead = 1;
    static constexpr int kNoFile = 0;
    static constexpr int kUnreadable = -1;

    struct Part {
        // Typed: a text typed into the window; Item: a text item at (x, y), not typed; Icon: a 48 x 48
        // piece icon at (x, y) cut from the icon sheet at (u, v).
        enum Kind { Typed, Item, Icon } kind = Typed;
        TextID text = 0;
        std::vector<QXFramework::String_Arg> args;
        int colour = 0;
        int x = 0, y = 0;
        int u = 0, v = 0;
    };

    // Window registry slot 8-10 of the row.
    int window = 8;
    int x = 0, y = 0, width = 0, height = 192;
    int style = 0;
    // Grey level: 255 for the cursor's row, 180 for the others.
    int tint = 255;
    std::vector<Part> parts;

    static SlotWindow Make(int row, int slot, int cursorRow, int status, const SaveData::SlotSummary& summary,
                           int language);
    // The icon sheet coordinates of a piece's look in a palette (0 the base colour).
    static std::array<int, 2> IconCoordinates(int look, int palette);
    // The number shown after "File" for a slot: 1-20 in every group.
    static int FileNumber(int slot);
    // Whether a save of that version word counts as written in the language (0 counts as any).
    static bool SameLanguage(std::uint32_t version, int language);
};

} // namespace Game

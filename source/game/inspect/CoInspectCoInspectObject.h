// The fighter view of the Examine window: the acting player's status on the left beside the status
// of a fighter at the board cursor (a list picks one when several stand there) on the right, then
// their equipment, their items and their field magic, page by page; monsters show what beating them
// brings instead and have no goods pages. Cancel goes back to the status (and the list); with a
// single fighter it ends the view. Nobody at the cursor: the view ends at once. Windows 5 and 6
// are emptied when it ends.
#pragma once

#include "game/inspect/CoInspect.h"

#include <array>
#include <string>

namespace Game {

class CoInspect::CoInspectObject : public QXFramework::Behaviour::Co {
public:
    CoInspectObject();
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The status window of slot 5 (left) or 6 (right) for fighter: its HP meter and numbers, its
    // name, level and the four stats (each in the text type of its status change).
    static void MakeStatusWindow(GameBehaviour& game, int slot, int fighter);
    // The marks of fighter's eight ailments and its own mark.
    static void AddStatusMarks(GameBehaviour& game, int slot, int fighter);
    // The text of a list row (text 2693), on its own line in every language but Japanese.
    static std::string ListRowText(int row);

private:
    bool Wait(int frames, int next);
    void WriteEquipment(GameBehaviour& game, int slot, int fighter);
    // Whether fighter is a player holding items (or field magic); a player's goods into slot.
    bool HasGoods(int fighter, bool magic) const;
    void WriteGoods(GameBehaviour& game, int slot, int fighter, bool magic);
    bool LastWasCancel() const;

    int m_frames = 0;
    int m_next = 0;
    int m_acting = 0;
    int m_chosen = -1;
    // The fighters at the cursor as the view found them, and the list's cursor.
    std::array<int, 5> m_targets{};
    int m_count = 0;
    int m_listCursor = 0;
    std::uint32_t m_lastKey = 0;
    bool m_goodsPages = false;
};

} // namespace Game

// Putting up to three new items (or field magic) into a player's pocket and, when the pocket then
// holds more than the player may carry, the discard dialogue: the pocket in a two-column list, the
// player (the computer by queued presses) marks and unmarks entries until as many are marked as
// are over the limit, confirms, and the marked entries are thrown away; "no" starts the marking
// again. The items that cannot be thrown away cannot be marked, so the count asked for is never
// more than the entries that can be. The caller shows its own message about what was received.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <vector>

namespace GameWork {

class CoGetItem : public QXFramework::Behaviour::Co {
public:
    // flags: bits 0-3 the message flags of the announcement (shown with them × 2 + 1; 0 closes the
    // message window at the end); bit 0x80 the caller keeps window slot 3 open.
    CoGetItem(bool magic, int player, int id1, int id2, int id3, int flags);
    ~CoGetItem() override;
    CoGetItem(const CoGetItem&) = delete;
    CoGetItem& operator=(const CoGetItem&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The number of entries that must be thrown away (0 until the pocket has been filled).
    int Excess() const { return m_excess; }

private:
    bool Finish();
    void FillList(QXFramework::Behaviour& b);
    // Marks every chosen entry free and shows it unmarked again.
    void FreeChosen(QXFramework::Behaviour& b);
    bool TypeCounter(QXFramework::Behaviour& b);
    int Rows(int column) const;
    std::array<unsigned int, 16>& Slots();
    unsigned int& Count();

    bool m_magic;
    int m_player;
    std::array<int, 3> m_ids;
    int m_flags;
    int m_frames = 0;
    int m_excess = 0;
    int m_remaining = 0;
    int m_entries = 0;
    int m_column = 0;
    int m_row = 0;
    TextID m_question = 0;
    std::array<int, 3> m_chosen{-1, -1, -1};
    std::vector<QXFramework::String_Arg> m_args;
    bool m_targetPushed = false;
    bool m_listStateSaved = false;
    // The goods-list words of the board's menus, given back at the end.
    std::array<int, 6> m_savedListState{};
};

} // namespace GameWork

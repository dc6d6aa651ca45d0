// The target list of a field spell (GameWork::Magic::sel_attack): a header and one row per fighter
// of Game::TargetList with its name, the spell's chance and damage against it, its HP and, for a
// monster, its job mark, and the spell's icon; a rock's row shows 100 and 0. Writing a row of a
// damage spell draws its damage from CRandom, so every machine writes the same rows.
//
// Mode 0 lets the deciding player pick a row (the pad synchronised online; a computer player's
// cursor goes to the last row of its chosen target); modes 1 and 2 ask whether to cast on them all.
// Leaves Magic::selectResult: the row, or 0 for yes; -1 when cancelled or answered no.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoSelAttack : public QXFramework::Behaviour::Co {
public:
    explicit CoSelAttack(int mode) : m_mode(mode) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    static constexpr int kHeaderSlot = 5;
    static constexpr int kListSlot = 6;

private:
    enum Resume : int {
        kBegin = 0,
        kHeaderTyped,
        kRow,
        kRowTyped,
        kHeaderOpen,
        kListOpen,
        kAsked,
        kPadSynced,
        kChosen,
        kListClosed,
        kHeaderClosed,
        kMessageClosed,
        kPadReleased,
        kAnswered,
        kAnswerListClosed,
        kAnswerHeaderClosed,
    };
    bool Finish(int result);

    int m_mode;
    int m_row = 0;
    int m_count = 0;
    int m_defaultRow = 0;
    int m_result = -1;
};

} // namespace GameWork

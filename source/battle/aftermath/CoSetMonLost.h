// Shows a monster's drop with its message and hands it to the winner. A winner player marked for
// the Contract (bit 1 of flg) who does not carry one yet gets the Contract instead.
#pragma once

#include "battle/rules/MonsterTable.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSetMonLost : public QXFramework::Behaviour::Co {
public:
    CoSetMonLost(int winner, const EneRow* row, TextID message)
        : m_winner(winner), m_monsterRow(row), m_message(message) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_winner;
    const EneRow* m_monsterRow;
    TextID m_message;
    // The goods handed over (category + id).
    int m_goods = 0;
};

} // namespace Battle

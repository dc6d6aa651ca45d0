// What a monster leaves to the winner of a battle against it. Defeated (mode 1): its money, then by
// chance its drop; surrendered (mode 2): by half the chance its drop, else its money; the thief of
// row 175 gives back only what he had taken. The winner's Radize doubles the chance of a drop.
#pragma once

#include "battle/rules/MonsterTable.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
}

namespace Battle {

class CoGetMonsterLost : public QXFramework::Behaviour::Co {
public:
    CoGetMonsterLost(int winner, int monster, int mode)
        : m_winner(winner), m_monster(monster), m_mode(mode) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Shows the drop of the monster row with message and hands it to the winner (the Contract
    // instead for a winner marked for it who does not carry one yet); CoSetMonLost. Returns the
    // started coroutine.
    static std::shared_ptr<QXFramework::Behaviour::Co>
    SetMonLost(const QXFramework::Behaviour::Ptr& behaviour, int winner, const EneRow* row, TextID message);

private:
    int m_winner;
    int m_monster;
    int m_mode;
    GameWork::Param* m_monsterParam = nullptr;
    const EneRow* m_monsterRow = nullptr;
    int m_dropChance = 0;
};

} // namespace Battle

// One announcement of the monsters' status check: the first announcement of a monster brings the
// view to it (its map, its square, the battle marks, the board sprites and a fade-in), later ones
// reuse that view; then the text with the monster's name and number, and the view is marked shown.
#pragma once

#include "game/checks/CoCheckEnStatus.h"

#include <string>

namespace Game {

class CoCheckEnStatus::CoEnemyCheckStatusMessage : public QXFramework::Behaviour::Co {
public:
    CoEnemyCheckStatusMessage(int text, bool* viewShown, GameWork::Param* enemy, std::string name,
                              std::string number)
        : m_text(text), m_viewShown(viewShown), m_enemy(enemy), m_name(std::move(name)),
          m_number(std::move(number)) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_text;
    bool* m_viewShown;
    GameWork::Param* m_enemy;
    std::string m_name;
    std::string m_number;
};

} // namespace Game

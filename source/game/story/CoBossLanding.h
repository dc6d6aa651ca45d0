// The entrance that areas 3 and 9 share: the boss lands on its square of the board (map 0), says
// its line and shrinks away.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

namespace Game {

class CoBossLanding : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

protected:
    // The square, the boss's line and the line's kind (Game::MsgBoss).
    CoBossLanding(int column, int row, TextID line, int kind)
        : m_column(column), m_row(row), m_line(line), m_kind(kind) {}

private:
    int m_column;
    int m_row;
    TextID m_line;
    int m_kind;
    int m_frame = 0;
};

} // namespace Game

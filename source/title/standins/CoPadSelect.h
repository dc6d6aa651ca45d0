// The controller assignment of the board's menus. Stand-in until that screen exists: every player
// keeps the pad it has, and it ends in its first step.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace Game {

class CoPadSelect : public QXFramework::Behaviour::Co {
public:
    using Co = QXFramework::Behaviour::Co;

    explicit CoPadSelect(int mode) : m_mode(mode) {}

    // Makes the screen with mode (0 a game on one machine, 2 the local players of a group game).
    static std::shared_ptr<CoPadSelect> MakeShared(int mode);
    // Makes the screen (through maker) and pushes it on behaviour's stack; the caller yields until it
    // has ended.
    static std::shared_ptr<Co> Start(QXFramework::Behaviour& behaviour, int mode);

    bool operator()(QXFramework::Behaviour::Ptr) override {
        m_resume = kFinished;
        return false;
    }

    int GetMode() const { return m_mode; }

    // What Start pushes; tests put a scripted screen in its place.
    static Game::Maker<std::shared_ptr<Co>(int mode)> maker;

private:
    int m_mode;
};

} // namespace Game

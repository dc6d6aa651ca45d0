// The opening the devil's spell events (Debilitate, Rough Up, Come Here) share: the other players in
// play on the devil's map are collected; without one, only the event's message is shown (the points
// stay spent); else the overlay is read, the magic's effect modes are cleared and the magic's draw
// hooks are installed. A step of the event's coroutine, called once a frame until it returns false.
#pragma once

#include "game/rules/SquareChecks.h"

namespace Game {
class GameBehaviour;
}

namespace GameWork {

class DevilSpellOpening {
public:
    explicit DevilSpellOpening(int noTargetText) : m_noTargetText(noTargetText) {}

    // True while it runs (the event returns true and calls it again next frame).
    bool Step(Game::GameBehaviour& game);
    // Once Step has returned false: whether anyone was collected.
    bool Targeted() const { return m_step == kDone; }
    // The targets as they were collected: the spells and the battle marks they refresh may fill the
    // board's list anew meanwhile.
    const Game::TargetRecord& Targets() const { return m_targets; }

private:
    enum Step : int { kCollect = 0, kNoTarget, kOverlay, kDone };
    int m_noTargetText;
    int m_step = kCollect;
    Game::TargetRecord m_targets;
};

} // namespace GameWork

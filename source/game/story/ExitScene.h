// The frame the scenes that lead out of a beaten boss's area share: the acting fighter taken at
// construction, frame waits, and the steps that start something and go on once it has ended.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class ExitScene : public QXFramework::Behaviour::Co {
public:
    // Runs the scene's steps until one yields (true) or the scene has finished (false).
    bool operator()(QXFramework::Behaviour::Ptr self) final;

protected:
    // The step that waits out a frame count; the scenes number their own steps from 1.
    static constexpr int kWaiting = 1000;

    // Takes the current fighter's records (a player's Param and PlayerParam, an enemy's Param).
    ExitScene();

    // Waits frames frames (at least one), then goes on at next.
    bool Wait(int frames, int next);
    // One step on the board behaviour (never null): true to yield until the next pass; false to go
    // on at once with the step now set (or to end, once the scene has finished). The frame waits
    // are run by the frame itself.
    virtual bool Step(GameBehaviour* game) = 0;
    // Goes on at next; the result of what was started (true: yield while it runs, false: go on).
    bool Then(bool started, int next);
    bool Finish();

    int m_acting;
    GameWork::Param* m_fighter = nullptr;
    GameWork::PlayerParam* m_actingPlayer = nullptr;

private:
    int m_frames = 0;
    int m_next = 0;
};

} // namespace Game

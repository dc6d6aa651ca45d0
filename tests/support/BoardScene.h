// A board scene for tests: a board behaviour whose script is a test function, run as the board
// mode's first behaviour in place of the turn cycle.
#pragma once

#include "game/script/GameBehaviour.h"

#include <functional>
#include <memory>
#include <vector>

namespace TestSupport {

class BoardScene : public Game::GameBehaviour {
public:
    // Called once a pass while nothing the scene started runs above it; true keeps the scene
    // running (false ends its script).
    using Body = std::function<bool(BoardScene&, const QXFramework::Behaviour::Ptr&)>;
    // One step of a step list; what it starts on the scene is waited for before the next step.
    using Step = std::function<void(BoardScene&)>;

    static std::shared_ptr<BoardScene> Make(Body body);
    // A scene that runs each step once, the next when what the previous one started has ended
    // (the starters' calling convention), and then stays, with Finished() set.
    static std::shared_ptr<BoardScene> Steps(std::vector<Step> steps);
    // A scene that does nothing but stay.
    static std::shared_ptr<BoardScene> Idle();

    bool operator()(QXFramework::Behaviour::Ptr self) override;
    int& Resume() { return m_resume; }
    int Passes() const { return m_passes; }
    bool Finished() const { return m_finished; }
    void SetFinished() { m_finished = true; }

    explicit BoardScene(Body body) : m_body(std::move(body)) {}

private:
    Body m_body;
    int m_passes = 0;
    bool m_finished = false;
};

} // namespace TestSupport

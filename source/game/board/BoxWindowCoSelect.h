// The selection of the box window: the highlight jumps to a random box every two frames until the
// acting player decides; then it runs on for a few more random jumps (the stop count) and stops,
// and the chosen box grows to 120 percent. Game::BoxChoice is -1 while it runs and the chosen box
// when it ends. A computer player's choice is applied in the jump made at stop count 1.
//
// Online, the machine of a human acting player sends the stop count and its random state at the
// decision (message kind 15); the other machines adopt both in one of their jumps and so draw the
// same further boxes. With a computer acting player every machine rewinds its generator to the
// state saved when the selection began and stops after one more jump.
#pragma once

#include "game/board/BoxWindow.h"
#include "game/rules/BoxRules.h"

#include <memory>

namespace Game {

class BoxWindow::CoSelect : public QXFramework::Behaviour::Co {
public:
    static constexpr std::int32_t kMessageKind = 15;
    static constexpr std::uint32_t kDecide = 0x10;

    using SendData = BoxStopMessage;

    explicit CoSelect(BoxWindow* window) : m_window(window) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The first received kind-15 message of a box stop's 12 bytes, or empty when none has arrived;
    // messages of another size (a reward roulette's stop) are dropped and reported.
    static std::shared_ptr<SendData> TakeSendData();
    static std::shared_ptr<SendData> MakeSendData() { return std::make_shared<SendData>(); }

    int Current() const { return m_current; }
    int Countdown() const { return m_countdown; }

private:
    void Jump();
    // The decision: the stop count, and online what the machines share (a human's stop is sent).
    void Decide();
    bool Finish() {
        m_resume = kFinished;
        return false;
    }

    BoxWindow* m_window;
    int m_acting = 0;
    bool m_online = false;
    bool m_actingIsComputer = false;
    int m_current = 0;
    int m_previous = -1;
    int m_countdown = -1;
    int m_frame = 0;
    std::shared_ptr<SendData> m_send = MakeSendData();
};

} // namespace Game

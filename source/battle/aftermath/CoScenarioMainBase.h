// The common part of the two forms of the scenario direction (the title model for Japanese, the
// scenario movie for the other languages): the opening (the camera swings to the winner, the
// screen darkens, the celebration music starts) and the wait for the winner's press, which goes
// through the one-shot exchange online and is a virtual decide press for a computer winner.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoScenarioMainBase {
public:
    virtual ~CoScenarioMainBase() = default;
    CoScenarioMainBase(const CoScenarioMainBase&) = delete;
    CoScenarioMainBase& operator=(const CoScenarioMainBase&) = delete;

    int Winner() const { return m_winner; }

protected:
    explicit CoScenarioMainBase(int winner) : m_winner(winner) {}

    // The camera to the winner, the darkened screen and music 26.
    void Open(const QXFramework::Behaviour::Ptr& behaviour) const;
    // One step of the wait for the winner's press: starts the one-shot exchange, queues the
    // computer's decide press, then takes any button of 0xF0, answers the exchange and ends it.
    // True while the caller must yield; false once the press has been taken.
    bool WaitForPress(const QXFramework::Behaviour::Ptr& self);

private:
    enum class Press { Exchange, Queue, Wait, Stopped };

    int m_winner;
    Press m_press = Press::Exchange;
};

} // namespace Battle

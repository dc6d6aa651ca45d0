// A reward roulette of the god's scene: a list window with a cursor sprite that runs down its rows
// until it is stopped, then runs on for a drawn number of slowing steps and holds. The kind roulette
// and the giver roulette are this run with their own window, cursor and result.
//
// Who stops it:
// - a computer acting player (or one under automatic input): its countdown, drawn when the roulette
//   starts, on every machine alike; nothing is sent;
// - a human acting player offline: the decide button;
// - a human acting player online: the decide button of that player's machine alone, which sends the
//   stop (message kind 15, RewardStopMessage) with its generator state. Every other machine runs
//   freely until it finds that message at a move and takes the sender's row, steps, step index and
//   generator state from it; a press there changes nothing. A lost connection ends the roulette
//   without a result.
#pragma once

#include "event/rules/RewardStopMessage.h"
#include "framework/script/Behaviour.h"

#include <cstdint>
#include <memory>

namespace Event {

class RewardRoulette : public QXFramework::Behaviour::Co {
public:
    using SendData = RewardStopMessage;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The next received kind-15 message of a roulette's size; messages of another size (a box
    // window's stop) are dropped and reported. Empty when none has arrived.
    static std::shared_ptr<SendData> ReceiveSendData();

    int Position() const { return position; }
    int Steps() const { return steps; }
    int StepIndex() const { return stepIndex; }
    int AutoStop() const { return autoStop; }
    // The roulette ended by a lost connection, without a result.
    bool Lost() const { return m_lost; }
    // The message it sent (when it sent one).
    const SendData& SentData() const { return sendBuffer; }

protected:
    RewardRoulette(int cursorId, int cursorX) : m_cursorId(cursorId), m_cursorX(cursorX) {}

    // Writes the list window, one call per line typed: true when a typing was pushed (the roulette
    // yields and calls again), false once the window is written and opened.
    virtual bool WriteWindow(QXFramework::Behaviour& self) = 0;
    virtual int Rows() const = 0;
    // The draw of the computer's countdown.
    virtual std::uint32_t AutoStopDraw() = 0;
    // The roulette has stopped on `position`: the result.
    virtual void Stopped() = 0;

    int position = -1;
    int steps = 0;
    int stepIndex = 0;
    int tick = 0;
    int ticksPerStep = 0;
    int hold = 0;
    int autoStop = -1;
    SendData sendBuffer;

private:
    // The acting player's stop decision: the sound, the steps and, to be sent, the message.
    void Decide();
    void Move(QXFramework::Behaviour& self);
    bool End(bool lost) {
        m_lost = lost;
        m_resume = kFinished;
        return false;
    }

    int m_cursorId;
    int m_cursorX;
    // Online with a human acting player: this machine decides and sends / another machine does.
    bool m_sends = false;
    bool m_receives = false;
    bool m_automatic = false;
    bool m_lost = false;
};

} // namespace Event

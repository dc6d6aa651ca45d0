// The base of every coroutine of the game setup: the flows and the selection screens. Each concrete
// class owns one process-wide status word and hands its address to the base when an instance is
// made; the save steps of a flow write their outcome there.
#pragma once

#include "framework/script/Behaviour.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title {

class TitleGo::GoCoroutine : public Utility::Coroutine<std::shared_ptr<QXFramework::Behaviour>> {
public:
    explicit GoCoroutine(int* status) : m_status(status) {}
    ~GoCoroutine() override = default;
    GoCoroutine(const GoCoroutine&) = delete;
    GoCoroutine& operator=(const GoCoroutine&) = delete;

    // The value of the class's status word (0 when the class has none).
    int GetStatus() const { return m_status ? *m_status : 0; }
    void SetStatus(int value) {
        if (m_status) *m_status = value;
    }
    int* GetStatusWord() const { return m_status; }

protected:
    // Waits frames frames, this one counted, in the body's waiting step, then goes on at next.
    bool WaitIn(int waitingStep, int frames, int next) {
        m_wait = frames - 1;
        m_next = next;
        m_resume = waitingStep;
        return true;
    }
    // The body's waiting step: true (yield) while frames remain, else the body goes on at the step
    // after the wait.
    bool StillWaiting() {
        if (m_wait > 0) {
            --m_wait;
            return true;
        }
        m_resume = m_next;
        return false;
    }
    bool Finish() {
        m_resume = kFinished;
        return false;
    }

    // Frames spent in the current step, for the bodies that wait a while.
    int m_frame = 0;
    int* m_status = nullptr;

private:
    int m_wait = 0;
    int m_next = 0;
};

} // namespace Title

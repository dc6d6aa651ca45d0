// The management data at the start of a new-game flow: the totals file is read, or made with a new
// terminal id when there is none; a damaged file may be made anew after a question. Pushed on the
// setup behaviour by the flow, which reads the outcome once it has ended: 0 the totals are ready,
// 1 back to the title (the message has been shown), -1 back to the menu (made anew refused).
#pragma once

#include "framework/script/Behaviour.h"
#include "title/setup/TotalCoroutine.h"

#include <memory>

namespace Title {

class TotalsCheck : public QXFramework::Behaviour::Co {
public:
    explicit TotalsCheck(TitleGo::TotalCoroutine& flow) : m_flow(flow) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;
    int Outcome() const { return m_outcome; }

    // New totals for this machine: reset, a new terminal id, the saved players of the play mode from
    // the reset row; marked to be saved.
    static void MakeNewTotals(TitleGo::TotalCoroutine& flow);

private:
    enum Step : int { kBegin = 0, kNewSaved, kLoaded, kReinitAnswer, kReinitSaved, kEnd };

    bool Then(int next) {
        m_resume = next;
        return true;
    }
    bool End(int outcome) {
        m_outcome = outcome;
        m_resume = kFinished;
        return false;
    }
    bool MessageThenEnd(QXFramework::Behaviour& behaviour, TextID id, int flags, int outcome);

    TitleGo::TotalCoroutine& m_flow;
    int m_outcome = -1;
};

} // namespace Title

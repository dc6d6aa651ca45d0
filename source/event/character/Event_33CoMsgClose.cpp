/*
 * Closes two windows in sequence, the name plate before the message window, yielding whenever
 * WindowDisable reports that it needs time. msgClose only starts the coroutine, so the windows are
 * not yet closed when it returns.
 */
#include "event/character/Event_33CoMsgClose.h"

#include "framework/script/Main.h"

namespace Event {

namespace Event_33CoMsgCloseLocal {

enum Step : int { kPlate = 0, kMessage, kForget };

constexpr int kNamePlate = 4;
constexpr int kMessageWindow = 0;

} // namespace Event_33CoMsgCloseLocal

void Event_33::msgClose(const QXFramework::Behaviour::Ptr&) {
    StartCo(MakeCo<CoMsgClose>(*this));
}

bool Event_33::CoMsgClose::operator()(QXFramework::Behaviour::Ptr) {
    namespace L = Event_33CoMsgCloseLocal;
    for (;;) {
        switch (m_resume) {
        case L::kPlate:
            // The next step is stored before the call, so resuming after a yield goes on from
            // there and does not disable the plate twice.
            m_resume = L::kMessage;
            if (m_event.WindowDisable(L::kNamePlate, 0x8003)) return true;
            continue;
        case L::kMessage:
            m_resume = L::kForget;
            if (m_event.WindowDisable(L::kMessageWindow, 0x4002)) return true;
            continue;
        case L::kForget:
            // Reached only after both closing steps, so the plate's window is not cleared while it
            // is still closing.
            QXFramework::Main::ClearWindow(L::kNamePlate);
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Event

// The member's waiting room: after joining a group, the member sees the group's level, composition,
// seats, rules and password until the owner starts the game, the member leaves, or the group breaks
// up. It sends nothing; the joining flow's receive step takes the owner's records and raises the
// flags the room polls once a frame. The secret hint opens the rules read-only.
#pragma once

#include "title/screens/WaitRoom.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title {

class TitleGo::SgrWait : public TitleGo::WaitRoom {
public:
    // 0 the game starts, -1 the member left (and when made), 1 the group broke up.
    static int s_result;
    static int s_status;
    // The member's secret hint label.
    static constexpr TextID kTasteLabel = 2827;

    explicit SgrWait(EnterGroup* flow);
    static std::shared_ptr<SgrWait> Create(EnterGroup* flow);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // True while the room waits for the owner or a press.
    bool IsWaiting() const;
    // True while the rules view is open over the room.
    bool IsViewingRules() const;

private:
    enum Step : int {
        kBegin = kStart,
        kCountdown,
        kTasteShown,
        kLoop,
        kButtons,
        kLeaveAnswer,
        kLeft,
        kErased,
        kSlidOut,
        kViewDone,
        kViewLeft,
        kClosingErased,
        kClosingSlid,
        kClosingDone,
        kForever,
    };

    bool Enter(QXFramework::Behaviour& behaviour);
    bool Leave(const QXFramework::Behaviour::Ptr& self, int result);
    bool Close(QXFramework::Behaviour& behaviour, int result);
    void ShowBack(QXFramework::Behaviour& behaviour);

    EnterGroup* m_flow;
    int m_counter = 0;
    int m_leaveResult = 0;
    // The room is shown again after the rules view (the waiting message is typed anew).
    bool m_again = false;
    // The receive step runs until the room decides to leave the group.
    bool m_receiving = true;
};

} // namespace Title

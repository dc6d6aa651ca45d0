// The host's waiting room: the group's plates while members arrive and leave (the flow's receive
// step seats and drops them), the waiting message, and the host's buttons: start once a member of
// another machine has joined, disband, free advantage, and the secret rules. On start the room lets
// the pending joiners and record sends settle, closes the group to new members, and sends the start
// record with the game id to every member.
#pragma once

#include "title/screens/WaitRoom.h"

#include <memory>

namespace Title {

class TitleGo::MgrWait : public TitleGo::WaitRoom {
public:
    static constexpr std::uint32_t kStartButton = 0x8000, kCancelButton = 0x20, kAdvantageButton = 0x40,
                                   kSecretButton = 0x80;
    // The least time the start is prepared, in frames.
    static constexpr int kPrepareFrames = 60;

    // -1 when made and after a disband, 0 when the host started the game.
    static int s_result;

    explicit MgrWait(MakeGroup* group);
    static std::shared_ptr<MgrWait> Create(MakeGroup* group);

    bool operator()(std::shared_ptr<QXFramework::Behaviour> owner) override;

    // True while the room waits for the host's next button.
    bool IsWaitingForInput() const { return m_resume == kLoop; }
    // Frames the last start preparation took.
    int PreparedFrames() const { return m_frame; }
    // The waiting message for the current seats and the group kind.
    TextID WaitingText() const;

private:
    enum Step : int {
        kBegin = 0,
        kEntered,
        kWaiting,
        kHints,
        kLines,
        kLoop,
        kButtons,
        kStartAnswer,
        kPreparing,
        kClosing,
        kClosed,
        kSettling,
        kSending,
        kSent,
        kDisbandAnswer,
        kDisbanded,
        kAdvantageAsk,
        kAdvantageAnswer,
        kSecretOut,
        kSecretOpen,
        kSecretDone,
        kSecretShown,
        kLeave,
        kLeaveClose,
        kLeaveDone,
        kLostWait,
    };

    // Redraws the seats when the flow flagged a change; true when a redraw was pushed.
    bool RefreshPlates(QXFramework::Behaviour& behaviour, bool withStart);
    bool Settled() const;

    MakeGroup* m_flow;
    Behaviour::DrawHookFunction m_receive;
};

} // namespace Title

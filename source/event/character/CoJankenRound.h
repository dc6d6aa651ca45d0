// One round of rock-paper-scissors between the acting player and a computer-side opponent. Hands
// are 0, 1, 2; hand h beats hand (h + 1) mod 3.
//
// A computer acting player (or any player under automatic input) plans its hand with one CRandom
// draw when the round starts and shows it in the 30th frame. Each frame the round first polls for
// the decision of another machine (Event_24::RecvJanken); without one it draws the opponent's hand
// afresh, waits a frame and reads the newly pressed buttons: 0x80 plays hand 0, 0x40 hand 1, 0x10
// hand 2 (in that order of precedence). Online, only the machine that drives a human acting player
// decides from its buttons; it sends the decision with its CRandom state as a kind-16 message, and
// the other machines decide only from that message. A planned hand is drawn alike everywhere and
// never sent. A connection lost during the send ends the round
// with ConnectionLost(): the caller stops its sequence there.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <cstdint>
#include <functional>

namespace Event {

class CoJankenRound : public QXFramework::Behaviour::Co {
public:
    static constexpr int kPlannedDelay = 30;
    static constexpr std::array<std::uint32_t, 3> kHandButtons = {0x80, 0x40, 0x10};

    struct Hooks {
        // The opponent's hand has just been drawn in a waiting frame (show it).
        std::function<void(int hand)> shuffled;
        // A waiting frame has passed (before the buttons are read).
        std::function<void()> waited;
    };

    explicit CoJankenRound(Hooks hooks = {}) : m_hooks(std::move(hooks)) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int OpponentHand() const { return m_opponentHand; }
    int PlayerHand() const { return m_playerHand; }
    // The round was taken over from another machine's message.
    bool Received() const { return m_received; }
    bool ConnectionLost() const { return m_connectionLost; }
    int PlannedHand() const { return m_plannedHand; }
    int PlannedDelay() const { return m_delay; }

    // 1 when the player's hand beats the opponent's, -1 when it loses, 0 for a tie.
    static int Outcome(int opponentHand, int playerHand);

private:
    bool Finish() {
        m_resume = kFinished;
        return false;
    }
    // The hand the buttons and the plan decide this frame, -1 none.
    int Decision() const;

    Hooks m_hooks;
    int m_opponentHand = 0;
    int m_playerHand = -1;
    int m_plannedHand = -1;
    int m_delay = -1;
    bool m_remote = false;
    bool m_received = false;
    bool m_connectionLost = false;
};

} // namespace Event

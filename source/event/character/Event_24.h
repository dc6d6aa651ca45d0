// The rock-paper-scissors poll shared by every scene that plays a round against a computer-side
// opponent (the shops, the bank, the villages, the travelling characters). Online only one machine
// decides a round: the one that drives the acting player. Every other machine takes the decision
// over from its kind-16 message and adopts the decider's CRandom state, so that all continue with
// the same numbers.
#pragma once

namespace Event {

class Event_24 {
public:
    // True only online, when the acting player (the current player, or the player its link names)
    // plays on another machine and a kind-16 message was waiting: then both hands are set and the
    // game's CRandom has taken the sender's state. Otherwise false and nothing changes.
    static bool RecvJanken(int* opponentHand, int* playerHand);
};

} // namespace Event

// The battle music of an online battle, agreed before the battle plays it: the machine that owns
// the current player sends its number to the others (message kind 18); a current player without a
// pad keeps only the numbers 28, 30 and 37 and plays 27 otherwise, on every machine, with no message.
// One online coroutine, so that it runs on a scene's stack in the game and on a peer's stack in the
// online tests.
#pragma once

#include "net/Coroutine.h"
#include "net/QXMatching.h"

#include <cstdint>

namespace Battle {

class MusicAgreement : public net::Coroutine {
public:
    static constexpr std::int32_t kMessageKind = 18;
    static constexpr std::int32_t kPadlessMusic = 27;

    // What the step needs of the current player and the machine it runs on.
    struct Owner {
        int padSlot = -1;               // the current player's pad slot; -1 none
        std::uint64_t netPlayerId = 0;  // the member id of the machine that owns the current player
    };

    // music is read (the sender's number) and written (the agreed number); it must outlive the step.
    MusicAgreement(net::QXMatching& matching, net::BehaviourPtr behaviour, Owner owner, std::int32_t& music)
        : m_matching(matching), m_behaviour(std::move(behaviour)), m_owner(owner), m_music(music) {}

    bool operator()() override;

    // True once the step found the connection lost (the return to the title has been started).
    bool Lost() const { return m_lost; }

    // The number a current player without a pad plays.
    static std::int32_t PadlessMusic(std::int32_t music);

private:
    enum Resume : int { kBegin = 0, kWaitIdle, kAfterSend, kReceive };

    bool Finish(bool lost);

    net::QXMatching& m_matching;
    net::BehaviourPtr m_behaviour;
    Owner m_owner;
    std::int32_t& m_music;
    std::int32_t m_payload = 0;
    bool m_lost = false;
};

} // namespace Battle

// The introduction of the fighters once the opponent is chosen: the two main fighters come onto the
// stage one after the other with their status windows and their once-per-battle status check, then
// the league partners are called in. A partner comes for a side whose main fighter is a player when
// the stage is not stage 10 and the opposing main fighter is a player or a ranked monster; a partner
// who is in no state to come is refused with a message that says why. Game-flag bit 0x20 stays
// cleared for as long as the introduction exists.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Battle {

// 1 when the last league check let the partner come, else 0.
extern std::uint8_t LeaguePartnerJoins;

class CoIntroduction : public QXFramework::Behaviour::Co, private Game::ClearsFlag20 {
public:
    // opponent: the chosen opponent's position in the participant list.
    explicit CoIntroduction(int opponent) : m_opponent(opponent) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    // Sets LeaguePartnerJoins; true when it has pushed the refusal message on the behaviour's stack.
    static bool CheckLeague(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int partner);
    // The league check of side 0 or 1: goes on at `checked` (after the message, when one was pushed)
    // or at `skip` when the side calls no partner. True when the caller yields.
    bool StartLeague(const QXFramework::Behaviour::Ptr& self, int side, int checked, int skip);

    std::int32_t m_opponent = 0;
    std::int32_t m_partner = 0;
    std::array<int, 2> m_cell{};
};

} // namespace Battle

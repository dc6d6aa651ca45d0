// Hell's Door tears every alliance apart: 200 draws, each multiple of 40 a flash, the message, then
// each pair's shared treasures dealt out one by one, alternately from the lower-numbered partner,
// and the pair separated. Without an alliance it does nothing at all.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoUnionOut : public QXFramework::Behaviour::Co {
public:
    static constexpr int kDraws = 200;
    // The alliance bits of a player's `flg` that the separation clears (bits 23-26).
    static constexpr unsigned kAllianceFlags = 0x07800000u;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Step 4 alone: deals every pair's shared array and separates the pairs.
    static void BreakAlliances();
    static bool AnyAlliance();

private:
    int m_frame = 0;
    int m_step = 0;
};

} // namespace Game

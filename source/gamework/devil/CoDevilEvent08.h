// The devil's Market Crash: a pulse over one square of each open continent, then every other
// player, in player order, loses a half, a third or a quarter of the savings (one CRandom draw per
// player) to the devil's purse. Each player is announced before the money moves and handled in full
// before the next.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {

class CoDevilEvent08 : public QXFramework::Behaviour::Co {
public:
    static constexpr int kPulseObject = 350;

    explicit CoDevilEvent08(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    int continent = 0;
    int victim = 0;
    int amount = 0;
    // The continents the pulse has been shown over.
    int pulses = 0;

private:
    bool Wait(int frames, int next);
    // Changes the pulse's scale by delta once a frame for steps frames, then goes on at next.
    bool Scale(float delta, int steps, int next);

    int m_frames = 0;
    int m_next = 0;
    int m_step = 0;
    int m_steps = 0;
    int m_afterScale = 0;
    float m_delta = 0.0f;
    int m_round = 0;
};

} // namespace GameWork

// The pick of the coin toss: slot 0's controller turns the coin pair (left and right), shows the
// faces with Reveal while its hint is offered, and decides on the coin in front. A computer presses
// virtual buttons (Battle::CoinCpuPress); online, every press travels as a one-shot value. Sets both
// sides' defending flags from the faces of the picked and the other coin.
#pragma once

#include "battle/rules/choice/CoinRules.h"
#include "framework/script/Behaviour.h"

#include <cstdint>

namespace Battle {

class CoSelectCoin : public QXFramework::Behaviour::Co {
public:
    explicit CoSelectCoin(bool seeThrough) : m_seeThrough(seeThrough) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kPicking = 1, kStopped };
    // One frame of the pick with the buttons the slot's pad pressed (and a refused computer press).
    void Frame(std::uint32_t buttons);
    void Send(std::int32_t value);

    bool m_seeThrough;
    bool m_turning = false;
    bool m_decided = false;
    int m_cpuState = 0;
    int m_frames = 0;
    CoinTurn m_turn{};
};

} // namespace Battle

// The attacker's choice among the candidates: "Who will you fight?" in the question window, a
// cursor moved with up and down and taken with decide. A computer attacker's pick is pressed as
// virtual down presses, and the choice ends by itself when the cursor reaches it. Online, the
// machine of the picking player sends each press as a one-shot value (16 decide, 1 up, 2 down) and
// the others receive it as that player's pad, so every machine moves the same cursor.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>

namespace Battle {

// The candidate index the last choice ended on (0 to count-2).
extern std::int32_t SelectedCandidate;

// One-shot values of the choice.
inline constexpr std::int32_t kOneshotDecide = 16;
inline constexpr std::int32_t kOneshotUp = 1;
inline constexpr std::int32_t kOneshotDown = 2;

// The candidate index a computer attacker picks (by the controller kind of slot 0), with the down
// presses that move the cursor there queued; -1, nothing queued, for a human attacker or without a
// candidate. *queued (when given) tells whether every press could be queued.
int CpuSelectEnemy(bool* queued = nullptr);

class CoSelectEnmy : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int GetCursor() const { return m_cursor; }

private:
    int m_frames = 0;
    int m_target = -1;
    int m_cursor = 0;
    bool m_up = false;
    bool m_down = false;
};

} // namespace Battle

// Clears the choice of the opponent away: the status windows close, the unchosen candidates' icons
// spin and shrink away, the attacker's and the chosen icon move apart to the two sides, and the VS
// mark spins in from large.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <memory>

namespace Battle {

class CoClearSlctEnmy : public QXFramework::Behaviour::Co {
public:
    explicit CoClearSlctEnmy(int chosen) : m_chosen(chosen) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    struct MovingIcon {
        std::shared_ptr<QXFramework::Object> object;
        int targetX = 0, targetY = 0;
        int stepX = 0, stepY = 0;
    };
    struct UnchosenIcon {
        int id = -1;
        std::shared_ptr<QXFramework::Object> object;
    };
    static constexpr int kDoneUnchosen = 2, kDoneMoving = 1, kDoneMark = 4, kDoneAll = 7;

    void StepUnchosen();
    void StepMoving();
    void StepMark();

    int m_chosen;
    std::array<MovingIcon, 2> m_moving{};
    std::array<UnchosenIcon, 3> m_unchosen{};
    int m_unchosenCount = 0;
    std::shared_ptr<QXFramework::Object> m_mark;
    int m_done = 0;
    int m_frames = 0;
};

} // namespace Battle

/*
 * Moves both coins to their resting places, then turns them away while the command plates spin in.
 * Targets and steps are worked out once from where the coins lie; Slide then advances them call by
 * call until both have arrived. Only then are the plates created, so that their spin can start
 * together with the coins' turn. The coin models are removed when the turn is over, and the
 * coroutine ends when the plates stand at angle 0.
 */
#include "battle/choice/coin/CoCoinMove.h"

#include "battle/choice/coin/CoinModels.h"
#include "battle/choice/plates/CommandPlates.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/choice/CoinToss.h"
#include "battle/rules/state/BattleSpeed.h"

#include <algorithm>
#include <cmath>

namespace Battle {

namespace CoCoinMoveLocal {
constexpr float kSlideSpeed = 5.0f;
constexpr float kCoinTurnSpin = 10.0f;
constexpr float kPlateSpin = -10.0f;
constexpr TextID kStatsTutorial = 485;

// Tests in the direction of travel, so an overshoot counts as arrived. A step of 0 means the axis
// had no distance to cover and is there already.
bool Passed(float position, float step, float target) {
    return step > 0.0f ? position >= target : step < 0.0f ? position <= target : true;
}
} // namespace CoCoinMoveLocal

// The sign of x picks the side: x -40 goes to (-120, -72), while x 0 or more goes to (112, 72).
std::array<float, 2> CoCoinMove::RestingPlace(float x) {
    return x < 0.0f ? std::array<float, 2>{-120.0f, -72.0f} : std::array<float, 2>{112.0f, 72.0f};
}

bool CoCoinMove::Slide() {
    CoinToss& t = Coins();
    for (std::size_t c = 0; c < 2; ++c) {
        // A coin that has arrived stays on its target while the other still moves.
        if (m_placed[c]) continue;
        auto& p = t.coins[c].position;
        p[0] += m_steps[c][0];
        p[1] += m_steps[c][1];
        // Both axes must be through before the coin is snapped to the exact target, which removes
        // any overshoot.
        if (CoCoinMoveLocal::Passed(p[0], m_steps[c][0], m_targets[c][0]) && CoCoinMoveLocal::Passed(p[1], m_steps[c][1], m_targets[c][1])) {
            p[0] = m_targets[c][0];
            p[1] = m_targets[c][1];
            m_placed[c] = true;
            ++m_arrived;
        }
    }
    return m_placed[0] && m_placed[1];
}

bool CoCoinMove::operator()(QXFramework::Behaviour::Ptr self) {
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    CoinToss& t = Coins();
    switch (m_resume) {
    case kStart:
        for (std::size_t c = 0; c < 2; ++c) {
            const auto& p = t.coins[c].position;
            m_targets[c] = RestingPlace(p[0]);
            const float dx = m_targets[c][0] - p[0], dy = m_targets[c][1] - p[1];
            const float longer = std::max(std::fabs(dx), std::fabs(dy));
            // The longer axis moves 5 per call and the other in proportion, so the path is
            // straight. From (-40, -32) to (-120, -72) the distances are -80 and -40, the step is
            // (-5, -2.5) and the slide takes 16 calls. A coin already in place gets a zero step
            // instead of a division by zero.
            m_steps[c] = longer > 0.0f ? std::array<float, 2>{dx / longer * CoCoinMoveLocal::kSlideSpeed, dy / longer * CoCoinMoveLocal::kSlideSpeed}
                                       : std::array<float, 2>{0.0f, 0.0f};
        }
        m_resume = kSliding;
        [[fallthrough]];
    case kSliding:
        ++m_frames;
        if (!Slide()) return true;
        InitCommandPlates(battle);
        // Set before the tutorial, so that a wait there does not repeat the slide or the plate
        // setup.
        m_resume = kPlates;
        if (battle && battle->BtHelpMessage(CoCoinMoveLocal::kStatsTutorial)) return true;
        [[fallthrough]];
    case kPlates:
        for (std::size_t c = 0; c < 2; ++c) {
            // Each coin turns 90 on from its present spin; at an undivided 10 per call that takes
            // 9 calls.
            m_spinTargets[c] = t.coins[c].spin + 90.0f;
            t.coins[c].spinSpeed = SpeedDivide(CoCoinMoveLocal::kCoinTurnSpin);
        }
        for (int side = 0; side < 2; ++side)
            SetPlateRootSpin(side, GetPlateRootAngle(side), SpeedDivide(CoCoinMoveLocal::kPlateSpin));
        m_resume = kTurning;
        return true;
    case kTurning:
        for (std::size_t c = 0; c < 2; ++c) {
            CoinToss::Coin& coin = t.coins[c];
            // Speed 0 marks a coin whose turn is over.
            if (coin.spinSpeed == 0.0f) continue;
            coin.spin += coin.spinSpeed;
            if (coin.spin >= m_spinTargets[c]) {
                coin.spin = m_spinTargets[c];
                coin.spinSpeed = 0.0f;
            }
        }
        // Both coins start together with the same speed and the same turn, so coin 0 stands for
        // both.
        if (t.coins[0].spinSpeed != 0.0f) return true;
        for (CoinToss::Coin& coin : t.coins)
            coin.present = false;
        RemoveCoinModels(self);
        m_resume = kPlatesIn;
        [[fallthrough]];
    case kPlatesIn:
        // Plate root 0 stands for both in the same way. Setting angle and speed to 0 removes what
        // the last step went past 0 and stops the spin.
        if (GetPlateRootAngle(0) > 0.0f) return true;
        SetPlateRootSpin(0, 0.0f, 0.0f);
        SetPlateRootSpin(1, 0.0f, 0.0f);
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle

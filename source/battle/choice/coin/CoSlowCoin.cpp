/*
 * Takes over the spin of both coins from the frame callback, brakes them to a fixed angle, holds
 * them for a short pause and removes the face sprites. The angles depend on each coin's face and
 * on whether the pair was left turned.
 */
#include "battle/choice/coin/CoSlowCoin.h"

#include "battle/choice/coin/CoinModels.h"
#include "battle/rules/choice/CoinRules.h"
#include "battle/rules/choice/CoinToss.h"
#include "battle/rules/state/BattleSpeed.h"

#include <algorithm>

namespace Battle {

namespace CoSlowCoinLocal {
constexpr float kSlowStep = 2.0f;
constexpr float kSlowest = 5.0f;
} // namespace CoSlowCoinLocal

bool CoSlowCoin::operator()(QXFramework::Behaviour::Ptr self) {
    CoinToss& t = Coins();
    switch (m_resume) {
    case kStart: {
        // The coin whose face is to show in front starts three quarters of a turn back, the other a
        // quarter; each ends square to the camera.
        const bool turned = t.pairAngle != 0.0f;
        for (std::size_t c = 0; c < 2; ++c) {
            CoinToss::Coin& coin = t.coins[c];
            coin.spinning = false;
            const bool front = (coin.face == kAttackCoin) != turned;
            // UpdateCoinModels adds the pair's turn to the spin, so the attack coin ends with its
            // face forward either way: 0 + 0, or 180 + 180 when pairAngle is 180. Both starts lie
            // 270 degrees before their targets.
            coin.spin = front ? -270.0f : -90.0f;
            m_targets[c] = front ? 0.0f : 180.0f;
            // A speed of 0 marks a coin as arrived, so one that begins without speed needs some or
            // it would never reach its target.
            if (coin.spinSpeed <= 0.0f) coin.spinSpeed = CoSlowCoinLocal::kSlowest;
        }
        m_resume = kSlowing;
        [[fallthrough]];
    }
    case kSlowing:
        for (std::size_t c = 0; c < 2; ++c) {
            CoinToss::Coin& coin = t.coins[c];
            if (coin.spinSpeed <= 0.0f) continue;
            // The floor of 5 keeps a coin from stalling short of its target. From 30 the speeds
            // run 28, 26 and so on down to 6, then 5, and the 270 degrees are covered in 26
            // frames.
            coin.spinSpeed = std::max(coin.spinSpeed - CoSlowCoinLocal::kSlowStep, CoSlowCoinLocal::kSlowest);
            coin.spin += coin.spinSpeed;
            if (coin.spin >= m_targets[c]) {
                coin.spin = m_targets[c];
                coin.spinSpeed = 0.0f;
            }
        }
        // Coin 0 speaks for both: with equal distance and equal speed they arrive on the same
        // frame.
        if (t.coins[0].spinSpeed != 0.0f) return true;
        // The pause shrinks with the divisor: 30 frames at 1, 15 at 2.
        m_frames = 60 / FrameDivisor() / 2;
        m_resume = kPause;
        return true;
    case kPause:
        if (--m_frames > 0) return true;
        RemoveCoinFaces(self);
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle

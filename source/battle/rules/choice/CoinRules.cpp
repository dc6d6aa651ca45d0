/*
 * Deals the two coin faces, turns the pair half a circle at a time and plays the computer's side
 * of the pick. StartCoinTurn fixes a turn's step and target, and StepCoinTurn is then called once
 * a frame until it returns true. CoinCpuStep is a state machine whose state the caller keeps; it
 * sees the toss only through the view, so the caller must refresh that view between calls.
 */
#include "battle/rules/choice/CoinRules.h"

#include "battle/rules/BattleDamage.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "random/CRandom.h"

#include <cmath>

namespace Battle {

namespace CoinRulesLocal {

constexpr float kTurnStep = 10.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kFullTurn = 360.0f;
constexpr std::array<int, 4> kComLevelChance = {0, 5, 10, 15};
constexpr std::uint32_t kQuarterByte = 63;

// 64 of the 256 byte values pass, a 25 % chance.
bool DrawQuarter() { return (CRandom::Rand() & 0xFFu) <= kQuarterByte; }

} // namespace CoinRulesLocal

std::array<int, 2> DrawCoinFaces() {
    const int first = int(CRandom::Rand() & 1u);
    // Flipping the bit gives one coin of each face: a draw of 1 makes {1, 0}.
    return {first, first ^ 1};
}

// The exact comparison suits a resting pair, since StepCoinTurn ends on the target itself and
// folds 360 to 0. During a turn, angles other than 0 count as coin 1.
int CoinAt(float angle) { return angle == 0.0f ? 0 : 1; }

CoinTurn StartCoinTurn(float angle, std::int32_t button) {
    CoinTurn turn;
    turn.step = button == kCoinTurnBack ? -CoinRulesLocal::kTurnStep : CoinRulesLocal::kTurnStep;
    turn.target = angle + (button == kCoinTurnBack ? -CoinRulesLocal::kHalfTurn : CoinRulesLocal::kHalfTurn);
    // Turning back from 0 aims at -180, outside the range, so the coins swap which one grows and
    // which one shrinks.
    const bool inside = turn.target >= 0.0f && turn.target <= CoinRulesLocal::kFullTurn;
    turn.scaleDirections = inside ? std::array<float, 2>{-1.0f, 1.0f} : std::array<float, 2>{1.0f, -1.0f};
    return turn;
}

bool StepCoinTurn(float& angle, const CoinTurn& turn, std::array<float, 2>& scales) {
    angle += turn.step;
    // The swell is 0 at rest and peaks at 0.5 a quarter turn in, where the scales are 0.5 and 1.5.
    const float swell = std::fabs(std::sin(angle * 3.14159265f / 180.0f)) * 0.5f;
    for (std::size_t c = 0; c < 2; ++c)
        scales[c] = 1.0f + swell * turn.scaleDirections[c];
    const bool reached = turn.step < 0.0f ? angle <= turn.target : angle >= turn.target;
    if (!reached) return false;
    // -180 and 180 are the same resting place, so the sign is dropped.
    angle = std::fabs(turn.target);
    if (angle >= CoinRulesLocal::kFullTurn) angle = 0.0f;
    scales = {1.0f, 1.0f};
    return true;
}

int CoinPressDelay() { return 60 / FrameDivisor(); }

int CoinComLevelChance(unsigned com) {
    return com < CoinRulesLocal::kComLevelChance.size() ? CoinRulesLocal::kComLevelChance[com] : 0;
}

std::int32_t CoinCpuStep(int& state, const CoinCpuView& view) {
    switch (state) {
    case 0: {
        bool reveal = false;
        if (view.revealOffered) {
            if (view.controller == kControlByFighter)
                reveal = true;
            else if (view.controller == kControlDrunk)
                reveal = (CRandom::Rand() & 1u) != 0;
            else if (view.controller == kControlCom)
                reveal = GetSlot(0)->param && BtCalcAttackDamage(1, 0, 2) >= GetSlot(0)->param->hp;
        }
        state = reveal ? 1 : 2;
        return reveal ? kCoinReveal : 0;
    }
    case 1:
        // After Reveal the machine waits here, without a press, until the view reports the faces
        // as visible.
        if (view.facesVisible) state = 2;
        return 0;
    case 2: {
        state = 4;
        bool turn = false;
        if (view.controller == kControlDrunk) {
            turn = CoinRulesLocal::DrawQuarter();
        } else {
            // BtChance stands first so that its draw is made even when the faces are visible;
            // swapping the operands would change the number of draws.
            const bool knows = BtChance(CoinComLevelChance(view.com)) || view.facesVisible;
            if (!knows)
                turn = CoinRulesLocal::DrawQuarter();
            else if (view.controller == kControlByFighter)
                turn = view.frontFace == kAttackCoin;
            else
                turn = view.frontFace == kDefendCoin;
        }
        if (!turn) return 0;
        state = 3;
        return kCoinTurnBack;
    }
    case 3:
        // Waits for the turn to begin; going straight to state 4 could decide before the pair has
        // moved.
        if (view.turning) state = 4;
        return 0;
    case 4:
        if (view.turning) return 0;
        state = 5;
        return kCoinDecide;
    default:
        return 0;
    }
}

} // namespace Battle

/*
 * Throws the coin pair onto the stage and prepares what the pick will know about the faces. The
 * first call fills the shared coin record, shows the models and draws the faces; later calls move
 * the pair until it has landed, then run the tutorial, the see-through roll and the hint window.
 * Where a step may have to wait, the next step is stored in m_resume first, so the coroutine goes
 * on behind the wait; without a wait the cases fall through within one call. The endings share
 * Done(), which leaves the result of the roll in the coin record.
 */
#include "battle/choice/coin/CoEnterCoin.h"

#include "battle/choice/coin/CoinModels.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/choice/CoinRules.h"
#include "battle/rules/choice/CoinToss.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/SlotPad.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cmath>

namespace Battle {

namespace CoEnterCoinLocal {

constexpr int kSeCoins = 140;
constexpr int kInsightSpecs = 72;
constexpr TextID kInsightSpecsName = 4406;
constexpr int kReveal = 36;
constexpr int kSlipperyMonster = 175;
constexpr TextID kCoinTutorial = 483;
constexpr TextID kSeenTheFace = 513;
constexpr TextID kRevealHint = 623;
// CoSelectCoin tests this same window to learn whether Reveal is offered, so both files must use
// one slot number.
constexpr int kHintSlot = 3;
constexpr float kGravity = 1.27f;
constexpr float kMaxFall = 50.0f;
constexpr float kScreenHeight = 720.0f;
constexpr float kCoinSpin = 30.0f;
// The name of the Reveal button (0x8000) on the pad in use.
constexpr const char* kRevealButtonName = "Y";

// The player of slot 0 when it holds a player character, else -1.
int SlotZeroPlayer() {
    // The range 0 to 3 is checked here, so callers only need to test for a negative result before
    // they use the player number.
    const BattleSlot& slot = *GetSlot(0);
    return slot.inUse != 0 && slot.kind == 1 && slot.fighter >= 0 && slot.fighter < 4 ? slot.fighter : -1;
}

bool SlotOneIsSlipperyMonster() {
    const BattleSlot& slot = *GetSlot(1);
    return slot.kind == 0 && slot.param && slot.param->type == unsigned(kSlipperyMonster);
}

} // namespace CoEnterCoinLocal

float CoEnterCoin::LandingDistance() {
    // The battle camera's vertical field of view: 2 x atan2(H / 6, 500).
    const float fov = 2.0f * std::atan2(CoEnterCoinLocal::kScreenHeight / 6.0f, 500.0f);
    // The two formulas cancel: half the view is atan(120 / 500), and 120 / 0.24 gives a depth of
    // about 500.
    return (CoEnterCoinLocal::kScreenHeight / 3.0f * 0.5f) / std::tan(fov / 2.0f);
}

// The pair starts at y 1000, below its resting place since y grows downward, rises past 0 and
// drops back. Depth comes first: from 2000 at 150 a frame it reaches 500 after about ten frames.
// Height takes 51 frames: y is about -5.8 after the fiftieth and 6.5 after the next, which is
// clamped to 0.
bool CoEnterCoin::Fall() {
    CoinToss& t = Coins();
    t.holderVelocity[1] = std::min(t.holderVelocity[1] + CoEnterCoinLocal::kGravity, CoEnterCoinLocal::kMaxFall);
    UpdateCoinPair();
    for (std::size_t i = 0; i < 3; ++i)
        t.holderPosition[i] += t.holderVelocity[i];
    bool depth = false, height = false;
    // With its velocity zeroed, the depth stays at m_landing and passes this test again on later
    // frames, so it still counts as landed when the height follows.
    if (t.holderPosition[2] <= m_landing) {
        t.holderPosition[2] = m_landing;
        t.holderVelocity[2] = 0.0f;
        depth = true;
    }
    // The velocity test is needed because y also is positive on the way up; without it the pair
    // would snap to 0 on its first frame.
    if (t.holderVelocity[1] >= 0.0f && t.holderPosition[1] >= 0.0f) {
        t.holderPosition[1] = 0.0f;
        t.holderVelocity[1] = 0.0f;
        height = true;
    }
    return depth && height;
}

bool CoEnterCoin::operator()(QXFramework::Behaviour::Ptr self) {
    auto* battle = dynamic_cast<BattleBehaviour*>(self.get());
    switch (m_resume) {
    case kStart: {
        ResetCoins();
        CoinToss& t = Coins();
        t.holderPosition = {0.0f, 1000.0f, 2000.0f};
        t.holderVelocity = {0.0f, -52.5f, -150.0f};
        t.holderRotation = {0.0f, 0.0f, 0.0f};
        for (std::size_t c = 0; c < 2; ++c) {
            CoinToss::Coin& coin = t.coins[c];
            coin.present = true;
            coin.position = {c == 0 ? -60.0f : 60.0f, 0.0f, 0.0f};
            coin.spinSpeed = SpeedDivide(CoEnterCoinLocal::kCoinSpin);
        }
        // The holder and the coin offsets must be set by now, as ShowCoinModels places the new
        // models from the coin record.
        UpdateCoinPair();
        ShowCoinModels(self);
        const std::array<int, 2> faces = DrawCoinFaces();
        t.coins[0].face = faces[0];
        t.coins[1].face = faces[1];
        QXFramework::PlaySE(CoEnterCoinLocal::kSeCoins);
        m_landing = LandingDistance();
        m_resume = kFalling;
        return true;
    }
    case kFalling:
        ++m_frames;
        if (!Fall()) return true;
        m_resume = kInsight;
        if (battle && battle->BtHelpMessage(CoEnterCoinLocal::kCoinTutorial)) return true;
        [[fallthrough]];
    case kInsight: {
        m_resume = kHint;
        const int player = CoEnterCoinLocal::SlotZeroPlayer();
        // The chance is one in eight. The random draw stands last, so a number is taken from the
        // generator only when the player owns the treasure.
        if (player >= 0 && Game::GetTreasureCount(player, CoEnterCoinLocal::kInsightSpecs) != 0 && (CRandom::Rand() & 7u) == 0) {
            m_seeThrough = true;
            m_args = {QXFramework::String_Arg(std::string(GetText(CoEnterCoinLocal::kInsightSpecsName)))};
            if (battle && battle->MessageWaitString(GetText(CoEnterCoinLocal::kSeenTheFace), 0, m_args)) return true;
        }
        [[fallthrough]];
    }
    case kHint: {
        m_resume = kDone;
        const int player = CoEnterCoinLocal::SlotZeroPlayer();
        // No hint is given when the faces are already seen through, when slot 0 has no player
        // character, when that player lacks the goods or against the slippery monster.
        if (CoEnterCoinLocal::SlotOneIsSlipperyMonster() || m_seeThrough || player < 0 ||
            GameWork::Goods::GetInstance().FindGoods(player, 0, CoEnterCoinLocal::kReveal, 0) == 0)
            return Done();
        self->WindowCreate(CoEnterCoinLocal::kHintSlot, 208, 576, 864, 96, 0);
        m_args = {QXFramework::String_Arg(std::string(CoEnterCoinLocal::kRevealButtonName))};
        m_resume = kHintTyped;
        if (self->WindowTextOut(CoEnterCoinLocal::kHintSlot, GetText(CoEnterCoinLocal::kRevealHint), m_args, QXFramework::Behaviour::GetMessageSpeed(), 0,
                                0, 0.0f, 0.0f))
            return true;
        [[fallthrough]];
    }
    case kHintTyped:
        m_resume = kDone;
        // The window is left open on purpose: it stays up into the pick, where being open is what
        // makes the Reveal button count.
        if (self->WindowEnable(CoEnterCoinLocal::kHintSlot, 2)) return true;
        [[fallthrough]];
    default:
        return Done();
    }
}

// The flag is written as 0 or 1 on both outcomes, so a see-through result cannot linger from an
// earlier toss.
bool CoEnterCoin::Done() {
    Coins().seeThrough = m_seeThrough ? 1 : 0;
    m_resume = kFinished;
    return false;
}

} // namespace Battle

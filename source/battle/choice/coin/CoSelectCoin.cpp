/*
 * Lets slot 0 turn the coin pair and settle on the coin in front, then turns that pick into the
 * defending flags of both sides. While no decision is made, each call gathers the buttons of one
 * frame, from the pad or from a computer press that was refused, and passes them to Frame(), which
 * changes the shared coin record. The decision is acted on in the following call, after the
 * one-shot exchange has been stopped. The frame callback in CoinModels.cpp reads the same record
 * to draw the result.
 */
#include "battle/choice/coin/CoSelectCoin.h"

#include "battle/choice/coin/CoinCpuPress.h"
#include "battle/choice/coin/CoinModels.h"
#include "battle/rules/choice/CoinToss.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/SlotPad.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/rules/Goods.h"

namespace Battle {

namespace CoSelectCoinLocal {

constexpr int kSeTurn = 122;
constexpr int kSeDecide = 57;
constexpr int kReveal = 36;
constexpr int kHintSlot = 3;

// Only the scale in the record changes; UpdateCoinModels reads it on its next run, so the existing
// sprites appear without being made again.
void ShowFaces() {
    for (CoinToss::Coin& coin : Coins().coins)
        coin.faceScale = 1.0f;
}

} // namespace CoSelectCoinLocal

// Without a player in slot 0 there is nobody to send for, and the press stays local.
void CoSelectCoin::Send(std::int32_t value) {
    const int player = GetSlotPlayer(0);
    if (player >= 0) QXFramework::GetScriptHost().OneshotSend(player, std::uint32_t(value));
}

// One press is taken per frame, in the order decide, reveal, turn back, turn on. A turn that
// starts here also makes its first step in the same frame, because m_turning is tested again
// below.
void CoSelectCoin::Frame(std::uint32_t buttons) {
    CoinToss& t = Coins();
    if (!m_turning) {
        if (buttons & std::uint32_t(kCoinDecide)) {
            QXFramework::PlaySE(CoSelectCoinLocal::kSeDecide);
            m_decided = true;
            Send(kCoinDecide);
        } else if ((buttons & std::uint32_t(kCoinReveal)) && QXFramework::Behaviour::IsWindowOpen(CoSelectCoinLocal::kHintSlot)) {
            QXFramework::PlaySE(CoSelectCoinLocal::kSeDecide);
            const int player = GetSlotPlayer(0);
            if (player >= 0) GameWork::Goods::GetInstance().FindGoods(player, 0, CoSelectCoinLocal::kReveal, 1);
            // Clearing the window also withdraws the offer, so a second Reveal press finds it
            // closed and does nothing.
            QXFramework::Main::ClearWindow(CoSelectCoinLocal::kHintSlot);
            CoSelectCoinLocal::ShowFaces();
            Send(kCoinReveal);
        } else if (buttons & std::uint32_t(kCoinTurnBack)) {
            QXFramework::PlaySE(CoSelectCoinLocal::kSeTurn);
            m_turn = StartCoinTurn(t.pairAngle, kCoinTurnBack);
            m_turning = true;
            Send(kCoinTurnBack);
        } else if (buttons & std::uint32_t(kCoinTurnOn)) {
            QXFramework::PlaySE(CoSelectCoinLocal::kSeTurn);
            m_turn = StartCoinTurn(t.pairAngle, kCoinTurnOn);
            m_turning = true;
            Send(kCoinTurnOn);
        }
    }
    if (m_turning) {
        std::array<float, 2> scales{t.coins[0].scale, t.coins[1].scale};
        if (StepCoinTurn(t.pairAngle, m_turn, scales)) m_turning = false;
        t.coins[0].scale = scales[0];
        t.coins[1].scale = scales[1];
    }
    t.holderRotation[1] = t.pairAngle;
    UpdateCoinPair();
}

bool CoSelectCoin::operator()(QXFramework::Behaviour::Ptr self) {
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    switch (m_resume) {
    case kStart:
        // The scales are set before ShowCoinFaces, which hands them to the new sprites. A scale of
        // 0 keeps a face hidden although its sprite exists.
        for (CoinToss::Coin& coin : Coins().coins)
            coin.faceScale = m_seeThrough ? 1.0f : 0.0f;
        Coins().cursor = true;
        ShowCoinFaces(self);
        m_resume = kPicking;
        if (host.OneshotStart(self)) return true;
        [[fallthrough]];
    case kPicking: {
        if (!m_decided) {
            std::uint32_t refused = 0;
            const BattleSlot& slot = *GetSlot(0);
            // A slot that is not human goes through CoinCpuPress. A press that was queued arrives
            // later through GetSlotTrigger, so only a refused one is added to the buttons
            // directly.
            if (slot.controller != kControlHuman) {
                const CoinToss& t = Coins();
                CoinCpuView view;
                view.controller = slot.controller;
                view.com = slot.kind == 1 && slot.fighter >= 0 && slot.fighter < 4
                               ? GameWork::GetPlayerParam(slot.fighter).com
                               : 0u;
                view.turning = m_turning;
                view.frontFace = t.coins[std::size_t(CoinAt(t.pairAngle))].face;
                view.facesVisible = CoinFacesVisible();
                view.revealOffered = QXFramework::Behaviour::IsWindowOpen(CoSelectCoinLocal::kHintSlot);
                refused = std::uint32_t(CoinCpuPress(m_cpuState, view));
            }
            std::uint32_t buttons = 0;
            // During a turn neither the one-shot values nor the pad are read, and Frame only
            // advances the turn.
            if (!m_turning) {
                host.OneshotReceive();
                buttons = GetSlotTrigger(0) | refused;
            }
            Frame(buttons);
            ++m_frames;
            return true;
        }
        m_resume = kStopped;
        if (host.OneshotStop(self)) return true;
        [[fallthrough]];
    }
    case kStopped: {
        CoinToss& t = Coins();
        t.cursor = false;
        RemoveCoinCursor(self);
        // Decide is accepted only while no turn is running, so pairAngle is at rest and names one
        // coin clearly.
        const int chosen = CoinAt(t.pairAngle);
        GetSide(0).defending = t.coins[std::size_t(chosen)].face != kAttackCoin ? 1 : 0;
        // The exclusive or gives the other coin, 0 for 1 and 1 for 0. If coin 1 is in front and
        // shows the attack face, side 0 attacks and the face of coin 0 settles side 1.
        GetSide(1).defending = t.coins[std::size_t(chosen ^ 1)].face != kAttackCoin ? 1 : 0;
        // Both faces are shown from here on, even if Reveal was never used.
        CoSelectCoinLocal::ShowFaces();
        QXFramework::Main::ClearWindow(CoSelectCoinLocal::kHintSlot);
        [[fallthrough]];
    }
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle

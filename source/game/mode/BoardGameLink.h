// What the online layer asks of the board game, over the game record's answers: whether the board
// mode runs, the barrier flag, the no-fast-forward bit with its stack, the current player and the
// automatic-input flag, the turn icon's marks and plates, and what abandoning an online game needs
// (the board's loader threads joined, the other behaviours frozen, the key queue emptied, the
// reason's message, the way out of the board mode).
#pragma once

#include "net/GameRecordLink.h"

#include <cstdint>

namespace Game {

// Set while the online barrier runs; the automatic key queue does not advance meanwhile.
extern std::uint8_t BarrierActive;

class BoardGameLink : public net::GameRecordLink {
public:
    bool InBoardGame() const override;
    void SetBarrierActive(bool active) override;
    void PushNoFastForward() override;
    void PopNoFastForward() override;
    void SetNoFastForward() override;

    int CurrentPlayer() const override;
    void SetCurrentPlayer(int player) override;
    bool AutoInput() const override;
    void SetAutoInput(bool on) override;
    // The departure state kept with the player's record.
    void SetDepartureMark(int player, int mark) override;
    int DepartureMark(int player) const override;

    void SetWaitMarks(bool waiting) override;
    void MarkOperator(int player) override;
    void ShowConnecting(bool shown) override;

    void JoinWorkers() override;
    void FreezeOtherBehaviours() override;
    void ClearComKeyQueue() override;
    std::shared_ptr<net::Coroutine> ShowAbandonMessage(int textId) override;
    void LeaveGame(net::NextMode next) override;
};

} // namespace Game

// The end of a battle, run once by the battle behaviour after the last action. By the end code it
// poses the winner and runs the aftermath of a decided battle (1 a defeat, 2 a surrender), the
// forecast screen when both fighters still stand (0), or nothing more (3, an escape); then it closes
// the scene with a fade to black or a white flash and the battle reset. Battles of stage 10 and
// battles inside board event 41 close differently and pay nothing out to the board.
//
// It leaves the result byte for the board in BattleResult: 1 when the loser was a monster whose
// rank is neither 0 nor 5 and the battle was decided outside stage 10 and event 41, else 0.
#pragma once

#include "battle/rules/state/PL_ODER.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoBattleEnd : public QXFramework::Behaviour::Co {
public:
    // order: the battle behaviour's action record (its target slot is the loser); participantCount:
    // the number of fighters the board put into the battle.
    CoBattleEnd(int endCode, const PL_ODER* order, int participantCount);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kClose,
        kCloseFaded,
        kFlashWait,
        kForecastFaded,
        kForecastReset,
        kAftermathDone,
        kFaded,
        kDone,
    };

    // The start of the scene's close of stage 10 and event 41: the fade when the battle was decided
    // among two fighters, else the white flash.
    bool StartEventClose(const QXFramework::Behaviour::Ptr& self);
    // Poses the winner and pushes the aftermath of a decided battle.
    void StartAftermath(const QXFramework::Behaviour::Ptr& self);

    int m_frames = 0;
    int m_endCode;
    const PL_ODER* m_order;
    int m_participantCount;
    bool m_result = false;
    int m_winner = 0;
    int m_loser = 0;
};

} // namespace Battle

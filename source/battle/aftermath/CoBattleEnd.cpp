/*
 * Runs the end of a battle as a state machine: each pass of the loop either returns true to yield
 * or continues straight into the next state. The first state works out winner and loser and picks
 * a path from the board event, the stage and the end code. Every path meets in kDone, which
 * publishes the result and finishes. Each state stores its successor in m_resume before it starts
 * anything that yields, since that is where the next call resumes.
 */
#include "battle/aftermath/CoBattleEnd.h"

#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/CoBnxMain.h"
#include "battle/aftermath/PoseWinner.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotMonsterTests.h"
#include "battle/services/CoBtBttlReset.h"
#include "battle/flow/BattleMakers.h"
#include "framework/script/SoundPlayer.h"

#include <cstdint>
#include <memory>

namespace Battle {

namespace CoBattleEndLocal {

// The stage the board chooses for square kind 51: its battles pay nothing out.
constexpr int kEventStage = 10;
// A base length: the fades, the flash and the music stop all pass it through SpeedScale, so they
// keep the same length as each other.
constexpr int kCloseSteps = 15;
constexpr int kVictoryMusic = 35;
constexpr int kFlashPriority = 4;

bool HoldsPlayer(int slot) { return GetSlot(slot)->kind == 1; }

void StopMusic() { QXFramework::StopBGM(std::uint32_t(SpeedScale(kCloseSteps))); }

// Returns true every time, so a state can start the reset and yield in one statement.
bool StartReset(const QXFramework::Behaviour::Ptr& self, bool restoreView) {
    self->GetCoroutines().Start(std::make_shared<CoBtBttlReset>(restoreView));
    return true;
}

} // namespace CoBattleEndLocal

// Only the pointer to the order is kept, so the record must stay alive until the first step has
// read it.
CoBattleEnd::CoBattleEnd(int endCode, const PL_ODER* order, int participantCount)
    : m_endCode(endCode), m_order(order), m_participantCount(participantCount) {}

bool CoBattleEnd::StartEventClose(const QXFramework::Behaviour::Ptr& self) {
    CoBattleEndLocal::StopMusic();
    // Any code but 0 takes the fade here, an escape (3) included, as long as there were exactly
    // two participants.
    if (m_endCode != 0 && m_participantCount == 2) {
        m_resume = kCloseFaded;
        return self->FadeOut(SpeedScale(CoBattleEndLocal::kCloseSteps));
    }
    self->FlashSet({{0, 0, 0}, {255, 255, 255}, CoBattleEndLocal::kFlashPriority, SpeedScale(CoBattleEndLocal::kCloseSteps)});
    // Same length as the flash, counted down by kFlashWait before the reset may start.
    m_frames = SpeedScale(CoBattleEndLocal::kCloseSteps);
    m_resume = kFlashWait;
    return true;
}

void CoBattleEnd::StartAftermath(const QXFramework::Behaviour::Ptr& self) {
    if (CoBattleEndLocal::HoldsPlayer(m_winner)) QXFramework::PlayBGM(CoBattleEndLocal::kVictoryMusic, 0);
    PoseWinner(self, m_winner);
    // This only pushes the aftermath, so the caller has to set m_resume and yield for it to run.
    StartBedMain(self, m_winner, m_loser, m_endCode);
}

bool CoBattleEnd::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            BattleResult = 0;
            m_result = false;
            // Called for every ending, before the event, the stage or the end code chooses a path.
            Makers::battleEnd(m_endCode, *m_order);
            // The loser is the fighter who took the last blow (or surrendered); the winner faces it.
            m_loser = m_order->defenderSlot & 3;
            // Flipping the lowest bit pairs slots 0 with 1 and 2 with 3: loser 1 gives winner 0,
            // loser 2 gives winner 3.
            m_winner = m_loser ^ 1;
            const bool decided = m_endCode == 1 || m_endCode == 2;
            // Tested first, so a battle inside the event skips the aftermath even when it was
            // decided, and m_result stays false.
            if (EventSheepActive != 0) {
                m_resume = kClose;
                continue;
            }
            if (State().stage == CoBattleEndLocal::kEventStage) {
                // Set before the test because both cases go on to kClose: an undecided battle at
                // once, a decided one after its aftermath.
                m_resume = kClose;
                if (!decided) continue;
                StartAftermath(self);
                return true;
            }
            switch (m_endCode) {
            case 0:
                m_resume = kForecastFaded;
                if (self->FadeOut(SpeedScale(CoBattleEndLocal::kCloseSteps))) return true;
                continue;
            case 1:
            case 2:
                // Taken before the aftermath starts, because its constructor may change the type
                // of a transformed loser.
                m_result = IsSlotRankedMonster(m_loser);
                StartAftermath(self);
                m_resume = kAftermathDone;
                return true;
            default:
                // An escape (3), or a code the rules never give: the close alone.
                m_resume = kAftermathDone;
                continue;
            }
        }
        case kClose:
            if (StartEventClose(self)) return true;
            continue;
        case kCloseFaded:
            m_resume = kDone;
            return CoBattleEndLocal::StartReset(self, true);
        case kFlashWait:
            // With m_frames at 15 this yields 14 times and moves on at the 15th call; a value of 1
            // or less moves on at once.
            if (--m_frames > 0) return true;
            m_resume = kDone;
            return CoBattleEndLocal::StartReset(self, false);
        case kForecastFaded:
            m_resume = kForecastReset;
            return CoBattleEndLocal::StartReset(self, true);
        // Reached only when the reset has finished, so the forecast screen opens on a scene
        // already reset.
        case kForecastReset:
            m_resume = kDone;
            self->GetCoroutines().Start(std::make_shared<CoBnxMain>());
            return true;
        case kAftermathDone:
            CoBattleEndLocal::StopMusic();
            m_resume = kFaded;
            if (self->FadeOut(SpeedScale(CoBattleEndLocal::kCloseSteps))) return true;
            continue;
        case kFaded:
            m_resume = kDone;
            return CoBattleEndLocal::StartReset(self, true);
        case kDone:
        default:
            // BattleResult stays at the 0 written in kBegin until this point; the outcome waits in
            // m_result meanwhile.
            BattleResult = m_result ? 1 : 0;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle

/*
 * Plays rounds of higher or lower as a resumable state machine over two card records, with m_cardA
 * naming the open one and m_cardB the hidden one. A round deals, waits until the cards have moved
 * and turned, reads the guess under the pad sync, then turns the hidden card and judges it. After
 * a win the retry question leaves its answer in m_retry; playing on swaps the two indices and
 * returns to kStart. The wager is asked in the first round only. Each round allocates its own
 * selection and frees it on both the lost and the won path.
 */
#include "event/casino/Event_70CoHiOrLow.h"

#include "game/script/KeyWait.h"
#include "kernel/graphics/Graphics.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "random/CRandom.h"

namespace Event {

namespace Event_70CoHiOrLowLocal {

enum Step : int {
    kStart = 0, kOpenGap, kHidden, kHiddenMoving, kOpenTurning, kBet, kAsk, kWindow, kWindowOpen, kSync, kAlloc,
    kWait, kWaited, kStopped, kHiddenTurning, kLost, kRetried, kClosed, kFly, kSlide
};

constexpr unsigned kMessageFlags = 3;
constexpr int kDealFrames = 20, kAwayFrames = 30, kSpin = 128, kCardX = 192;
constexpr int kChoiceX = 568, kChoiceY = 216, kChoiceSize = 144;

} // namespace Event_70CoHiOrLowLocal

bool Event_70::CoHiOrLow::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_70CoHiOrLowLocal;
    Event_70& e = m_event;
    const float w = float(Kernel::Graphics::kScreenWidth) / 2.0f, h = float(Kernel::Graphics::kScreenHeight) / 2.0f;
    const auto draw = [] { return CRandom::Rand(); };
    for (;;) {
        // Bound again on each pass, because kSlide swaps the indices and then continues the loop.
        // References taken outside it would still name the old roles in the next round.
        CardInfo& open = e.m_card[std::size_t(e.m_cardA)];
        CardInfo& hidden = e.m_card[std::size_t(e.m_cardB)];
        switch (m_resume) {
        case kStart:
            m_openFollows = 0;
            // A new open card is dealt only if the record is inactive. kFly clears the flag on the
            // card that leaves, not on the one that slides over to become the open card.
            if (open.active == 0) {
                open.value = std::int16_t(CasinoRules::DrawOpenValue(draw));
                setCard(open);
                // 2048 is face down and 0 is face up; with angle and target equal the card travels
                // without turning.
                open.angleY = 2048;
                open.targetAngleY = 2048;
                open.moveCount = 0;
                open.moveFrames = kDealFrames;
                open.startX = w;
                open.startY = h - 480.0f;
                open.targetX = w - float(kCardX);
                open.targetY = h - 48.0f;
                // Marks an open card that was dealt face down in this round, so kHiddenMoving
                // knows it must still be turned over.
                m_openFollows = 1;
                m_frames = 0;
                m_resume = kOpenGap;
                continue;
            }
            m_resume = kHidden;
            continue;
        case kOpenGap:
            // The count is compared before it is raised, so ten calls wait and the eleventh goes
            // on.
            if (m_frames++ < kOpenGapFrames) return true;
            m_resume = kHidden;
            continue;
        case kHidden:
            // The open value must be settled by now, as the hidden one is drawn against it.
            hidden.value = std::int16_t(CasinoRules::DrawHiddenValue(open.value, draw));
            setCard(hidden);
            // From the second round on, this record is the card that spun away in kFly. Its tilt
            // about X and Z is cleared here, or the new card would arrive askew.
            hidden.angleX = 0;
            hidden.angleZ = 0;
            hidden.angleY = 2048;
            hidden.targetAngleY = 2048;
            hidden.moveCount = 0;
            hidden.moveFrames = kDealFrames;
            hidden.startX = w;
            hidden.startY = h - 480.0f;
            hidden.targetX = w + float(kCardX);
            hidden.targetY = h - 48.0f;
            m_resume = kHiddenMoving;
            continue;
        case kHiddenMoving:
            if (hidden.moveFrames != 0) return true;
            if (m_openFollows != 0) open.targetAngleY = 0;
            m_resume = kOpenTurning;
            continue;
        case kOpenTurning:
            // In later rounds the open card already lies at its target angle, so this passes at
            // once.
            if (open.angleY != open.targetAngleY) return true;
            // The step is chosen while m_first is still set; clearing the flag first would lose
            // the difference. Later rounds go straight to the question, with no new wager.
            m_resume = m_first ? kBet : kAsk;
            if (m_first) {
                m_first = false;
                if (e.betMoney()) return true;
            }
            continue;
        case kBet:
            m_resume = kAsk;
            continue;
        case kAsk:
            m_resume = kWindow;
            if (e.MessageWait(kHiLoQuestion, kMessageFlags)) return true;
            continue;
        case kWindow:
            e.WindowCreate(kHintSlot, kChoiceX, kChoiceY, kChoiceSize, kChoiceSize, 0);
            m_resume = kWindowOpen;
            if (e.WindowTextOutStringId(kHintSlot, kHigherLower, 0, 0, 0, 0)) return true;
            continue;
        case kWindowOpen:
            m_resume = kSync;
            if (e.WindowEnable(kHintSlot, 6)) return true;
            continue;
        case kSync:
            m_resume = kAlloc;
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), e.InputPlayer(), false)) return true;
            continue;
        case kAlloc:
            e.m_betWin = e.SelWinAlloc(kHintSlot, 1, 1, 4, 2, 0, 0);
            e.cpuThink(4, 0);
            m_cursor = 0;
            m_resume = kWait;
            continue;
        case kWait:
            m_resume = kWaited;
            e.CommandKeyWait(e.m_betWin, m_cursor);
            return true;
        case kWaited: {
            const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
            m_cursor = result.cursor;
            m_code = result.code;
            if (m_code != 0) {
                // Returns to the wait and not to kAlloc, so the selection is kept and the cursor
                // stays where it was.
                m_resume = kWait;
                continue;
            }
            m_resume = kStopped;
            // Ends the sync that kSync started for this round; the next round starts its own.
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        }
        case kStopped:
            e.FocusOff();
            e.SetFocus(kMessageSlot);
            e.FocusOn();
            // The card is turned only now that the guess is fixed, and it is judged once the turn
            // is complete.
            hidden.targetAngleY = 0;
            m_resume = kHiddenTurning;
            continue;
        case kHiddenTurning:
            if (hidden.angleY != hidden.targetAngleY) return true;
            if (!CasinoRules::HiLoWins(m_cursor, open.value, hidden.value)) {
                m_resume = kLost;
                if (e.MessageWait(kLoss, kMessageFlags)) return true;
                continue;
            }
            m_resume = kRetried;
            // A yes there raises the stage, so the next right guess is played for a higher prize.
            if (e.retryChk()) return true;
            continue;
        case kLost:
            Game::GameBehaviour::SelWinFree(e.m_betWin);
            m_resume = kFinished;
            return false;
        case kRetried:
            Game::GameBehaviour::SelWinFree(e.m_betWin);
            if (e.m_retry == 0) {
                m_resume = kFinished;
                return false;
            }
            m_resume = kClosed;
            if (e.WindowDisable(kHintSlot, 0x4006)) return true;
            continue;
        case kClosed:
            open.moveCount = 0;
            open.moveFrames = kAwayFrames;
            // The card rests at its last target, so that point becomes the start of the flight up
            // and out of the middle.
            open.startX = open.targetX;
            open.startY = open.targetY;
            open.targetX = w;
            open.targetY = h - 480.0f;
            m_resume = kFly;
            continue;
        case kFly:
            if (open.moveFrames != 0) {
                open.angleX -= kSpin;
                // The target is moved along with angleY, so the two stay equal during the spin and
                // the card does not count as one still turning.
                open.targetAngleY = std::int16_t(open.targetAngleY - kSpin);
                open.angleY -= kSpin;
                open.angleZ += kSpin;
                return true;
            }
            open.active = 0;
            hidden.moveCount = 0;
            hidden.moveFrames = kAwayFrames;
            hidden.startX = hidden.targetX;
            hidden.startY = h - 48.0f;
            // Only X gets a new target. targetY still holds h - 48 from the deal, so the card
            // slides level.
            hidden.targetX = w - float(kCardX);
            m_resume = kSlide;
            continue;
        case kSlide:
            if (hidden.moveFrames != 0) return true;
            // The order matters: the second line uses the new m_cardA. From 0 and 1 the indices
            // become 1 and 0.
            e.m_cardA = e.m_cardB;
            e.m_cardB = 1 - e.m_cardA;
            m_resume = kStart;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event

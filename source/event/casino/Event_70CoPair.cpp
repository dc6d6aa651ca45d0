/*
 * Deals the cards one after another, takes the wager once they lie, then repeats a turn of two
 * picks until a second miss or until the retry question ends the game. m_pickedCount steers the
 * turn: it selects the message, the slot in m_picked and whether a turned card leads to another
 * pick or to the judging. m_pairLeft counts the cards still face down, and the retry step uses it
 * to place a prize and to notice the last pair. The next step is stored before each call that may
 * wait.
 */
#include "event/casino/Event_70CoPair.h"

#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"

namespace Event {

namespace Event_70CoPairLocal {

enum Step : int {
    kStart = 0, kDeal, kDealGap, kDealLast, kBet, kAsk, kButton, kSelect, kPicked, kTurning, kJudge, kRetried, kMissed,
    kLost, kLostShown
};

constexpr unsigned kMessageFlags = 3;
constexpr int kDealFrames = 15;

} // namespace Event_70CoPairLocal

bool Event_70::CoPair::operator()(QXFramework::Behaviour::Ptr) {
    using namespace Event_70CoPairLocal;
    Event_70& e = m_event;
    const float w = float(Kernel::Graphics::kScreenWidth) / 2.0f, h = float(Kernel::Graphics::kScreenHeight) / 2.0f;
    for (;;) {
        switch (m_resume) {
        case kStart: {
            const auto values = CasinoRules::DealPairs([] { return CRandom::Rand(); });
            for (int i = 0; i < CasinoRules::kCardSlots; ++i)
                e.m_card[std::size_t(i)].value = values[std::size_t(i)];
            m_index = 0;
            m_resume = kDeal;
            continue;
        }
        case kDeal: {
            const int i = m_index;
            CardInfo& card = e.m_card[std::size_t(i)];
            setCard(card);
            // Four cards to a row: card 5 is column 1 of row 1, giving col 62 - 116 = -54 and row
            // 57 - 44 = 13. Its target below is 102 left of the screen centre and 39 under it.
            card.col = std::int16_t(62 * (i % 4) - 116);
            card.row = std::int16_t(57 * (i / 4) - 44);
            card.angleY = 2048;
            card.targetAngleY = 2048;
            card.moveCount = 0;
            card.moveFrames = kDealFrames;
            card.startX = w;
            card.startY = h - 480.0f;
            card.targetX = float(186 * (i % 4) - 288) + w;
            card.targetY = float(171 * (i / 4) - 132) + h;
            m_frames = 0;
            m_resume = i < CasinoRules::kCardSlots - 1 ? kDealGap : kDealLast;
            continue;
        }
        case kDealGap:
            if (m_frames++ < kDealGapFrames) return true;
            ++m_index;
            m_resume = kDeal;
            continue;
        case kDealLast:
            // Waiting for the last card is enough: the others set out earlier with the same number
            // of frames.
            if (e.m_card[CasinoRules::kCardSlots - 1].moveFrames != 0) return true;
            m_resume = kBet;
            if (e.betMoney()) return true;
            continue;
        case kBet:
            // Prizes of an earlier game are wiped before the first pick, since zero marks an empty
            // slot when the gifts are handed out.
            e.m_pairPrize = {0, 0, 0, 0};
            e.m_pairLeft = CasinoRules::kCardSlots;
            m_cursorStart = 0;
            m_pickedCount = 0;
            m_resume = kAsk;
            continue;
        case kAsk:
            m_resume = kButton;
            if (e.MessageWait(m_pickedCount == 0 ? kPickTwo : kPickOne, kMessageFlags)) return true;
            continue;
        case kButton:
            m_resume = kSelect;
            // The computer is told which card is already turned, or -1 when this is the first
            // pick.
            e.cpuThink(2, m_pickedCount == 0 ? -1 : m_picked[0]);
            if (e.makeBtnWin()) return true;
            continue;
        case kSelect:
            m_resume = kPicked;
            if (e.selCard(m_cursorStart, CasinoRules::kCardSlots)) return true;
            continue;
        case kPicked: {
            const int chosen = e.m_selCard;
            // Stored before the check, so a refused pick starts the next selection from the same
            // card.
            m_cursorStart = chosen;
            CardInfo& card = e.m_card[std::size_t(chosen)];
            // A target of 0 means the card is already face up, which includes the first card of
            // this turn. The button window stays open, as the loop returns to kSelect and not to
            // kButton.
            if (card.targetAngleY == 0 || (m_pickedCount == 1 && chosen == m_picked[0])) {
                m_resume = kSelect;
                continue;
            }
            e.delBtnWin();
            // A card turned back after a miss rests at -2048. Setting it to 2048 makes it turn
            // down to 0 in the same direction as a fresh card.
            card.angleY = 2048;
            card.targetAngleY = 0;
            m_picked[std::size_t(m_pickedCount)] = chosen;
            m_resume = kTurning;
            continue;
        }
        case kTurning: {
            const CardInfo& card = e.m_card[std::size_t(m_picked[std::size_t(m_pickedCount)])];
            if (card.angleY != card.targetAngleY) return true;
            // Lowered for each card turned, so the first pair takes it from 8 to 6.
            --e.m_pairLeft;
            ++m_pickedCount;
            m_resume = m_pickedCount == 1 ? kAsk : kJudge;
            continue;
        }
        case kJudge: {
            CardInfo& first = e.m_card[std::size_t(m_picked[0])];
            CardInfo& second = e.m_card[std::size_t(m_picked[1])];
            if (first.value == second.value) {
                // The picture decides the prize: its distance from kFirstPicture serves as the
                // stage, so the third picture gives stage 2.
                e.m_stage = first.value - CasinoRules::kFirstPicture;
                m_resume = kRetried;
                if (e.retryChk()) return true;
                continue;
            }
            if (m_missUsed == 0) {
                m_missUsed = 1;
                // Both cards go back face down, so the count is restored: a miss on the first turn
                // goes 8, 7, 6 and then 8 again.
                e.m_pairLeft += 2;
                m_resume = kMissed;
                m_frames = 0;
                if (e.MessageWait(kMissForgiven, kMessageFlags)) return true;
                continue;
            }
            // Inactive records and cards already face up are left alone; the rest are turned over
            // together.
            for (CardInfo& card : e.m_card)
                if (card.active != 0 && card.targetAngleY != 0) {
                    card.angleY = 2048;
                    card.targetAngleY = 0;
                }
            m_frames = 0;
            m_resume = kLost;
            continue;
        }
        case kRetried:
            if (e.m_retry == 0) {
                m_resume = kFinished;
                return false;
            }
            // The count is 2 here. Without the reset the next pick would be written past the end
            // of the two-element m_picked.
            m_pickedCount = 0;
            m_resume = kAsk;
            continue;
        case kMissed:
            // m_frames is 0 on the first pass only, so the targets are set once, after the
            // message. They go to -2048, which carries the turn on in the same direction and, not
            // being 0, makes the cards selectable again.
            if (m_frames == 0) {
                e.m_card[std::size_t(m_picked[0])].targetAngleY = -2048;
                e.m_card[std::size_t(m_picked[1])].targetAngleY = -2048;
            }
            if (m_frames++ < kMissFrames) return true;
            m_pickedCount = 0;
            m_resume = kAsk;
            continue;
        case kLost:
            if (m_frames++ < kMissFrames) return true;
            m_resume = kLostShown;
            if (e.MessageWait(kLoss, kMessageFlags)) return true;
            continue;
        case kLostShown:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event

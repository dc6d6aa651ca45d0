/*
 * Follows up a won round: it announces the prize, asks whether to stake it, and either hands it
 * over or lets the game go on. The answer is left in m_retry, which the games read next: 1 plays
 * on with nothing paid out, 0 means the gifts have been given. The pairs game gathers its prizes
 * in m_pairPrize and pays them together, while the others hold one prize and raise m_stage. The
 * next step is stored before each call that may wait.
 */
#include "event/casino/Event_70CoRetryChk.h"

#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"

#include <string>

namespace Event {

namespace Event_70CoRetryChkLocal {

enum Step : int {
    kStart = 0, kPairAnnounced, kPairAnswer, kLastPair, kGifts, kOtherAnnounced, kUpgradeShown, kOtherAnswer, kDone
};

constexpr unsigned kMessageFlags = 3, kQuestionFlags = 67;

// The argument of a prize: the amount of money, else the goods name.
QXFramework::String_Arg PrizeArg(int code) {
    if (CasinoRules::IsMoney(code)) return QXFramework::String_Arg::FromNumber(CasinoRules::MoneyAmount(code));
    return QXFramework::String_Arg(std::string(CasinoRules::prizeName(code)));
}

// The answer a computer's play-on choice left preset, where no question of the casino takes it:
// a later question of any computer would read it as its own.
void DropCpuAnswer() {
    if (Game::AutoInputFlag != 0) Game::CpuAnswerNo = 0;
}

} // namespace Event_70CoRetryChkLocal

bool Event_70::CoRetryChk::operator()(QXFramework::Behaviour::Ptr) {
    using namespace Event_70CoRetryChkLocal;
    Event_70& e = m_event;
    for (;;) {
        switch (m_resume) {
        case kStart:
            // The computer's answer is prepared before the first message, so each path that ends
            // without a question has to drop it again.
            e.cpuThink(5, 0);
            m_prize = e.getPrize(e.m_betNo, e.m_stage);
            if (e.m_game == CasinoRules::kGamePair) {
                // After a won pair 6, 4 or 2 cards are left, and that number picks the slot. The
                // range check keeps any other result from writing outside the four slots.
                const int slot = CasinoRules::PairPrizeSlot(e.m_pairLeft);
                if (slot >= 0 && slot < 4) e.m_pairPrize[std::size_t(slot)] = m_prize;
                m_resume = kPairAnnounced;
            } else {
                m_resume = kOtherAnnounced;
            }
            if (e.MessageWait(CasinoRules::WonText(m_prize), kMessageFlags, {PrizeArg(m_prize)})) return true;
            continue;
        case kPairAnnounced:
            // With two cards left the last pair is certain to match, so it is turned over and
            // awarded without a pick or a question.
            if (e.m_pairLeft != 2) {
                m_resume = kPairAnswer;
                if (e.MessageWait(kStakeAll, kQuestionFlags)) return true;
                continue;
            }
            // No question follows: the computer's answer is not left for a later one.
            DropCpuAnswer();
            for (CardInfo& card : e.m_card) {
                if (card.active == 0 || card.targetAngleY == 0) continue;
                card.angleY = 2048;
                card.targetAngleY = 0;
                // Runs for both cards of the pair; they bear the same picture, so the second pass
                // stores the same prize again.
                e.m_pairPrize[3] = e.getPrize(e.m_betNo, card.value - CasinoRules::kFirstPicture);
            }
            m_frames = 0;
            m_resume = kLastPair;
            continue;
        case kPairAnswer:
            // 0 is the yes. The prizes stay in m_pairPrize as the stake and none is handed over.
            if (Game::YesNoResult == 0) {
                e.WindowClear(kMessageSlot);
                e.m_retry = 1;
                m_resume = kFinished;
                return false;
            }
            m_slot = 0;
            m_resume = kGifts;
            continue;
        case kLastPair:
            // Gives the two cards time to turn before the message names their prize.
            if (m_frames++ < kLastPairFrames) return true;
            m_slot = 0;
            m_resume = kGifts;
            if (e.MessageWait(CasinoRules::FinalPrizeText(e.m_pairPrize[3]), kMessageFlags, {PrizeArg(e.m_pairPrize[3])}))
                return true;
            continue;
        case kGifts:
            while (m_slot < 4) {
                // The slot is advanced before the gift, and m_resume stays at kGifts. If a gift
                // waits, re-entry continues with the next slot and does not give the same prize
                // twice. Empty slots are skipped.
                const int code = e.m_pairPrize[std::size_t(m_slot++)];
                if (code != 0 && e.getGift(code)) return true;
            }
            m_resume = kDone;
            continue;
        case kOtherAnnounced:
            // At the last stage there is no higher prize to offer, so the gift follows at once and
            // getPrize is not asked for a stage beyond it.
            if (e.m_stage > CasinoRules::kLastStage - 1) {
                DropCpuAnswer();
                m_resume = kDone;
                if (e.getGift(m_prize)) return true;
                continue;
            }
            m_next = e.getPrize(e.m_betNo, e.m_stage + 1);
            m_resume = kUpgradeShown;
            if (e.MessageWait(CasinoRules::UpgradeText(m_prize, m_next), kMessageFlags, {PrizeArg(m_prize), PrizeArg(m_next)}))
                return true;
            continue;
        case kUpgradeShown:
            m_resume = kOtherAnswer;
            if (e.MessageWait(kTryAgain, kQuestionFlags)) return true;
            continue;
        case kOtherAnswer:
            if (Game::YesNoResult == 0) {
                // The prize is not handed over but staked; the next win is looked up one stage
                // higher with the same wager row.
                ++e.m_stage;
                e.WindowClear(kMessageSlot);
                e.m_retry = 1;
                m_resume = kFinished;
                return false;
            }
            m_resume = kDone;
            if (e.getGift(m_prize)) return true;
            continue;
        case kDone:
        default:
            // The paths that hand over gifts all end here, so m_retry becomes 0 only after the
            // last gift has finished.
            e.m_retry = 0;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event

/*
 * Plays one round as a coroutine that alternates between polling for a received decision and, a
 * frame later, reading the local one. m_resume holds the step, and a true return gives up the
 * frame. The hands stay in the members for the caller to read once the call returns false; a round
 * decided here by a human in a group passes through one more step, which sends the result first.
 */
#include "event/character/CoJankenRound.h"

#include "event/character/Event_24.h"
#include "event/character/ShopJankenSendData.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "random/CRandom.h"

namespace Event {

namespace CoJankenRoundLocal {

enum Step : int { kBegin = 0, kPoll, kWaited, kSent };

constexpr int kHands = 3;

// The range test comes first, so an index outside the player list counts as human and is never
// looked up.
bool IsComputer(int player) {
    return player >= 0 && player < GameWork::GetPlayerCount() && GameWork::GetPlayerParam(player).com != 0;
}

} // namespace CoJankenRoundLocal

// Player 2 against opponent 0 gives (2 + 1) mod 3 = 0, a win; player 0 against opponent 2 gives 1,
// which is not 2, a loss.
int CoJankenRound::Outcome(int opponentHand, int playerHand) {
    if (opponentHand == playerHand) return 0;
    return (playerHand + 1) % CoJankenRoundLocal::kHands == opponentHand ? 1 : -1;
}

// Buttons and plan are tested together for each hand, lowest first: 0x40 and 0x10 pressed at once
// give hand 1. Without a plan both m_plannedHand and m_delay are -1, so that half never matches.
int CoJankenRound::Decision() const {
    if (m_remote) return -1;
    const std::uint32_t trigger = GamepadInstance().GetTrigger();
    for (int hand = 0; hand < CoJankenRoundLocal::kHands; ++hand)
        if ((trigger & kHandButtons[std::size_t(hand)]) != 0 || (m_plannedHand == hand && m_delay == 0)) return hand;
    return -1;
}

bool CoJankenRound::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case CoJankenRoundLocal::kBegin: {
            m_plannedHand = -1;
            m_delay = -1;
            m_received = false;
            m_connectionLost = false;
            const int acting = GameWork::ResolveCharacterIndex(GameWork::World().currentPlayer, false);
            const int operating = net::SyncGamepadInstance().GetOperatingPlayer(acting);
            if (Game::AutoInputFlag != 0 || CoJankenRoundLocal::IsComputer(operating)) {
                m_plannedHand = int(CRandom::Rand() % CoJankenRoundLocal::kHands);
                m_delay = kPlannedDelay;
            }
            // A human's round online is decided by the machine that drives the player alone; the
            // others wait for its message even when the replayed press reaches them first.
            net::QXMatching& matching = net::QXMatchingInstance();
            m_remote = m_plannedHand < 0 && matching.IsInGroup() && acting >= 0 &&
                       acting < GameWork::GetPlayerCount() &&
                       !matching.IsSelf(GameWork::GetPlayerParam(acting).netPlayerId);
            m_resume = CoJankenRoundLocal::kPoll;
            continue;
        }
        case CoJankenRoundLocal::kPoll:
            // Polling comes before the draw, so a received decision ends the round without using
            // another random number.
            if (Event_24::RecvJanken(&m_opponentHand, &m_playerHand)) {
                m_received = true;
                return Finish();
            }
            m_opponentHand = int(CRandom::Rand() % CoJankenRoundLocal::kHands);
            if (m_hooks.shuffled) m_hooks.shuffled(m_opponentHand);
            m_resume = CoJankenRoundLocal::kWaited;
            return true;
        case CoJankenRoundLocal::kWaited: {
            if (m_hooks.waited) m_hooks.waited();
            // Counted down before Decision() looks at it: from 30, the 30th waiting frame reaches
            // 0 and plays the planned hand.
            if (m_delay > 0) --m_delay;
            const int hand = Decision();
            if (hand < 0) {
                // Goes back to polling without giving up the frame, so the next opponent's hand is
                // drawn in this same call.
                m_resume = CoJankenRoundLocal::kPoll;
                continue;
            }
            m_playerHand = hand;
            net::QXMatching& matching = net::QXMatchingInstance();
            const int acting = GameWork::ResolveCharacterIndex(GameWork::World().currentPlayer, false);
            // A planned hand is drawn alike on every machine: nothing to send.
            if (!matching.IsInGroup() || CoJankenRoundLocal::IsComputer(acting) || m_plannedHand >= 0)
                return Finish();
            CRandom::State state{};
            // Read after this frame's opponent draw, so the state sent already includes it.
            CRandom::GetInstance()->GetState(state);
            const ShopJankenSendData data{m_opponentHand, m_playerHand, state.state, state.counter};
            const auto bytes = data.Encode();
            m_resume = CoJankenRoundLocal::kSent;
            if (matching.SendData(net::AsOnline(self), ShopJankenSendData::kMessageKind, bytes.data(),
                                  std::uint32_t(bytes.size())))
                return true;
            continue;
        }
        case CoJankenRoundLocal::kSent:
            m_connectionLost = net::QXMatchingInstance().CheckConnectionLost();
            return Finish();
        default:
            return false;
        }
    }
}

} // namespace Event

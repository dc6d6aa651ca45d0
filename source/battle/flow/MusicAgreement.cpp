/*
 * Settles one music number among the machines of a group as a small state machine. Outside a
 * group, or for a current player without a pad, it ends in its first pass with no message.
 * Otherwise one machine sends and the others wait, and each waiting state returns true to be
 * called again. A lost connection ends the step through Finish.
 */
#include "battle/flow/MusicAgreement.h"

#include "net/IMember.h"

namespace Battle {

std::int32_t MusicAgreement::PadlessMusic(std::int32_t music) {
    return music == 28 || music == 30 || music == 37 ? music : kPadlessMusic;
}

bool MusicAgreement::Finish(bool lost) {
    m_lost = lost;
    m_resume = kFinished;
    return false;
}

bool MusicAgreement::operator()() {
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            if (!m_matching.IsInGroup()) return Finish(false);
            if (m_owner.padSlot == -1) {
                m_music = PadlessMusic(m_music);
                return Finish(false);
            }
            auto self = m_matching.GetSelfMember();
            // A missing self member makes this machine a receiver.
            const bool sender = self && self->GetAccountId() == m_owner.netPlayerId;
            m_resume = sender ? kWaitIdle : kReceive;
            continue;
        }
        case kWaitIdle:
            // An outgoing message still pending goes first; a lost connection ends the wait.
            if (!m_matching.IsSendIdle() && !m_matching.IsConnectionLost()) return true;
            // Copied to a member so that the address given to SendData stays valid while this step
            // is suspended.
            m_payload = m_music;
            m_resume = kAfterSend;
            if (m_matching.SendData(m_behaviour, kMessageKind, &m_payload, sizeof(m_payload))) return true;
            continue;
        case kAfterSend:
            return Finish(m_matching.CheckConnectionLost());
        case kReceive: {
            // Tested before the message, so a receiver does not wait for a sender that is gone.
            if (m_matching.CheckConnectionLost()) return Finish(true);
            auto received = m_matching.TakeReceivedAs<std::int32_t>(kMessageKind);
            if (!received.second) return true;
            m_music = *received.second;
            return Finish(false);
        }
        default:
            return Finish(false);
        }
    }
}

} // namespace Battle

/*
 * Runs the praise as a coroutine that checks for the treasure first and then shows two messages,
 * with m_resume carrying the place from one resume to the next.
 */
#include "event/reward/Event_12CoPraise.h"

#include "event/rules/RewardRules.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Treasures.h"

namespace Event {

namespace Event_12CoPraiseLocal {

enum Step : int { kNoticed = 1, kPraised };

constexpr int kPose = 1;
constexpr int kGodVoices = 23;
constexpr TextID kHrmm = 1745, kTreasureOfTreasures = 1773;

} // namespace Event_12CoPraiseLocal

bool Event_12::praise(const QXFramework::Behaviour::Ptr&) {
    return StartCo(MakeCo<CoPraise>(*this));
}

bool Event_12::CoPraise::operator()(QXFramework::Behaviour::Ptr) {
    namespace L = Event_12CoPraiseLocal;
    Event_12& e = m_event;
    for (;;) {
        switch (m_resume) {
        case kStart:
            // Without the treasure the coroutine ends on its first run, before voice, pose or
            // message, so the course goes on with nothing shown.
            if (Game::GetTreasureCount(GameWork::World().currentPlayer, RewardRules::kBoonSai) == 0) {
                m_resume = kFinished;
                return false;
            }
            QXFramework::PlayVoiceByKey(5231, 81, L::kGodVoices);
            e.GodAnime(L::kPose);
            // The next step is stored before MsgWait, since a true result leaves the function at
            // once and the next resume starts from m_resume.
            m_resume = L::kNoticed;
            if (e.MsgWait(L::kHrmm, 1, 3)) return true;
            continue;
        case L::kNoticed:
            m_resume = L::kPraised;
            if (e.MsgWait(L::kTreasureOfTreasures, 0, 3)) return true;
            continue;
        case L::kPraised:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event

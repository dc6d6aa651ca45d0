#include "event/reward/Event_12CoScTrs.h"

#include "event/rules/RewardRules.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Fighters.h"
#include "gamework/rules/TreasureTable.h"

#include <string>

namespace Event {

namespace Event_12CoScTrsLocal {

enum Step : int { kSaid = 1, kGreeted, kFirstShown, kSecondShown };

constexpr int kPose = 1;
constexpr int kGoddessVoices = 10;
constexpr int kGoddessChapter = 8, kSilentChapter = 6;
constexpr TextID kGoddessHello = 1792, kNecklace = 1785, kValiantEffort = 1782, kAcquired = 1728;
constexpr int kLineAndKey = 0x21, kLine = 1;
constexpr int kSpeakMode = 3, kGainMode = 1;

} // namespace Event_12CoScTrsLocal

bool Event_12::sc_trs(const QXFramework::Behaviour::Ptr&) {
    return StartCo(MakeCo<CoScTrs>(*this));
}

bool Event_12::CoScTrs::Give(int id) {
    namespace L = Event_12CoScTrsLocal;
    addTreasure(GameWork::World().currentPlayer, id, 1);
    const TextID name = id >= 0 && id < int(GameWork::TreasureTable.size()) ? GameWork::TreasureTable[std::size_t(id)].name : 0;
    m_event.textArgs = {QXFramework::String_Arg(name, std::string())};
    return m_event.MsgWait(L::kAcquired, L::kLine, L::kGainMode);
}

bool Event_12::CoScTrs::operator()(QXFramework::Behaviour::Ptr) {
    namespace L = Event_12CoScTrsLocal;
    Event_12& e = m_event;
    const int story = GameWork::World().turn.story;
    const std::optional<RewardRules::StagePair> pair = RewardRules::StageTreasuresOf(story);
    for (;;) {
        switch (m_resume) {
        case kStart:
            // A chapter without treasures says nothing either.
            if (!pair) {
                m_resume = kFinished;
                return false;
            }
            if (story == L::kGoddessChapter) {
                QXFramework::PlayVoiceByKey(0, 360, L::kGoddessVoices);
                e.GoddessAnime(L::kPose);
                m_resume = L::kGreeted;
                if (e.MsgWait(L::kGoddessHello, L::kLineAndKey, L::kSpeakMode)) return true;
                continue;
            }
            m_resume = L::kSaid;
            if (story == L::kSilentChapter) continue;
            e.GodAnime(L::kPose);
            if (e.MsgWait(L::kValiantEffort, L::kLineAndKey, L::kSpeakMode)) return true;
            continue;
        case L::kGreeted:
            m_resume = L::kSaid;
            if (e.MsgWait(L::kNecklace, L::kLineAndKey, L::kSpeakMode)) return true;
            continue;
        case L::kSaid:
            m_resume = L::kFirstShown;
            if (Give(pair->first)) return true;
            continue;
        case L::kFirstShown:
            m_resume = L::kSecondShown;
            if (pair->second != -1 && Give(pair->second)) return true;
            continue;
        case L::kSecondShown:
        default:
            Game::CalcFighterParam(GameWork::World().currentPlayer);
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event

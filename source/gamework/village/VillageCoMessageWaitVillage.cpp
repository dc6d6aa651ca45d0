/*
 * Wraps the board's message-and-wait: the first step starts the voice and the talking state and
 * pushes the message, the second tidies up once the message has run down.
 */
#include "gamework/village/VillageCoMessageWaitVillage.h"

#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "gamework/SceneWork.h"

namespace GameWork {

namespace VillageCoMessageWaitVillageLocal {
constexpr unsigned kQuestion = 0x40;
constexpr std::uint32_t kHoldLastFrame = 0x400;
} // namespace VillageCoMessageWaitVillageLocal

bool Village::CoMessageWaitVillage::operator()(QXFramework::Behaviour::Ptr) {
    using namespace VillageCoMessageWaitVillageLocal;
    Village& v = m_village;
    switch (m_resume) {
    case kBegin: {
        // An index outside the table, -1 included, plays no voice.
        if (m_voice >= 0 && m_voice < int(voiceTable.size())) {
            const Voice& voice = voiceTable[std::size_t(m_voice)];
            QXFramework::PlayVoiceByKey(voice.key, voice.key2, voice.group);
        }
        // Stays 1 until the coroutine is resumed, so it covers the whole message.
        SpeakerTalkState = 1;
        const Game::GameBehaviour::TextArgs args(v.messageArgs.begin(), v.messageArgs.end());
        m_resume = kTyped;
        v.MessageWait(m_text, m_flags, args);
        return true;
    }
    case kTyped:
        if (auto* speaker = dynamic_cast<QXFramework::S2DObject*>(v.GetObject(0).get()))
            speaker->SetAttr(speaker->GetAttr() | kHoldLastFrame);
        SpeakerTalkState = 0;
        // The flag test keeps an earlier answer from counting. A message without a question resets
        // declined to 0, so read it before the next message.
        v.declined = (m_flags & kQuestion) != 0 && Game::YesNoResult == 1 ? 1 : 0;
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

} // namespace GameWork

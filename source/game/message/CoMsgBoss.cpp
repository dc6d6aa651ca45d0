#include "game/message/CoMsgBoss.h"

#include "game/message/CoMessageFace.h"
#include "game/message/MessageWords.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace CoMsgBossLocal {

// The voice of the line by the value: {value, key1, key2}; the group is 16 for every value.
struct BossVoice {
    int value;
    int key1;
    int key2;
};
constexpr BossVoice kBossVoices[] = {{0, 0, 90}, {1, 2575, 186}, {3, 2315, 160}};
constexpr int kBossVoiceGroup = 16;

// The portrait alone (mode 5), then the line that opens, types, waits and closes (mode 0), with
// the voice played as the window opens (look 0x40).
constexpr int kPortraitOnly = 5;
constexpr int kLine = 0;
constexpr int kVoiceOnOpening = 0x40;

} // namespace CoMsgBossLocal

CoMsgBoss::CoMsgBoss(TextID id, int value) : m_text(GetText(id)), m_value(value), m_id(id) {}

bool CoMsgBoss::operator()(QXFramework::Behaviour::Ptr owner) {
    switch (m_resume) {
    case 0:
        m_resume = 1;
        owner->GetCoroutines().Start(CoMessageFace::Create("", CoMsgBossLocal::kPortraitOnly, kBossFace, m_value, {}));
        return true;
    case 1: {
        for (const CoMsgBossLocal::BossVoice& voice : CoMsgBossLocal::kBossVoices)
            if (voice.value == m_value) {
                MessageFaceVoice.key1 = voice.key1;
                MessageFaceVoice.key2 = voice.key2;
            }
        MessageFaceVoice.group = CoMsgBossLocal::kBossVoiceGroup;
        auto line = CoMessageFace::Create(m_text, CoMsgBossLocal::kLine, kBossFace, m_value | CoMsgBossLocal::kVoiceOnOpening, {});
        line->SetSourceId(m_id);
        owner->GetCoroutines().Start(line);
        m_resume = 2;
        return true;
    }
    default:
        m_resume = kFinished;
        return false;
    }
}

std::shared_ptr<CoMsgBoss> MakeCoMsgBoss(TextID id, int value) {
    return GameBehaviour::MakeCo<CoMsgBoss>(id, value);
}

std::shared_ptr<CoMsgBoss> MsgBoss(QXFramework::Behaviour& behaviour, TextID id, int value) {
    auto co = MakeCoMsgBoss(id, value);
    behaviour.GetCoroutines().Start(co);
    return co;
}

} // namespace Game

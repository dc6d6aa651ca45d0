/*
 * Starts voice, animation and text together, then, once the text has been waited for, stores the
 * answer in the shop's result and closes the window if the mode asks for it.
 */
#include "shop/base/ShopKitCoNpcMsgWait.h"

#include "framework/script/SoundPlayer.h"

namespace Shop {

namespace ShopKitCoNpcMsgWaitLocal {
enum Step { kSay, kSaid, kClosed };
} // namespace ShopKitCoNpcMsgWaitLocal

bool ShopKit::CoNpcMsgWait::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopKitCoNpcMsgWaitLocal;
    switch (m_resume) {
    case kSay: {
        // Voice -1, or a shop whose voiceGroup is -1, speaks without a voice.
        if (m_voice >= 0 && m_voice < m_shop.table.voiceCount && m_shop.table.voiceGroup >= 0) {
            const auto& key = m_shop.table.voices[std::size_t(m_voice)];
            QXFramework::PlayVoiceByKey(key[0], key[1], m_shop.table.voiceGroup);
        }
        m_shop.SetNpcAnime(owner, 2);
        m_shop.msgArgs.clear();
        for (const std::string& text : m_shop.msgStrings)
            m_shop.msgArgs.emplace_back(text, std::string());
        // 0x40 wins over 0x20: flags 0x43 wait with 0x41, flags 0x24 with 0x21.
        const int waitFlags = (m_flags & 0x40) ? 0x41 : (m_flags & 0x20) ? 0x21 : 0x01;
        m_shop.MsgWait(m_text, waitFlags);
        m_resume = kSaid;
        return true;
    }
    case kSaid: {
        m_shop.result = (m_flags & 0x40) ? m_shop.answer : 0;
        const int mode = m_flags & 0x0F;
        m_resume = kClosed;
        // Modes 0, 2 and 4 close the window; another mode, such as the 3 in 0x23, leaves it open
        // for the next text.
        if ((mode == 0 || mode == 2 || mode == 4) && m_shop.MessageWindowClose(false)) return true;
        [[fallthrough]];
    }
    case kClosed:
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

} // namespace Shop

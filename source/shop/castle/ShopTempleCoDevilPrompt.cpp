/*
 * Runs the word to a devil as a resumable sequence of steps on the shop's coroutine stack. Each
 * turn of the loop refreshes the customer, then runs the step in m_resume, until a call has to be
 * waited for. A yes leads through the blessing, the flash and DevilReturn; a no jumps straight to
 * closing the message window. Both routes end in the same fade-out.
 */
#include "shop/castle/ShopTempleCoDevilPrompt.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/devil/Devil.h"

#include <climits>

namespace Shop {

namespace ShopTempleCoDevilPromptLocal {

enum Step { kOpen, kOpened, kAsked, kBlessed, kWaited, kReturned, kClosed, kDone };

constexpr int kMessageSlot = 0;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kMagicSE = 11;
constexpr int kWaitFrames = 20;

} // namespace ShopTempleCoDevilPromptLocal

bool ShopTemple::CoDevilPrompt::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopTempleCoDevilPromptLocal;
    ShopTemple& s = m_shop;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kOpen:
            m_resume = kOpened;
            // A stack that has grown means the opening runs as a coroutine of its own, so this one
            // must give way to it; otherwise the next step follows in the same pass.
            if (!IsWindowOpen(kMessageSlot)) {
                const std::size_t depth = s.GetCoroutines().Size();
                s.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                if (s.GetCoroutines().Size() > depth) return true;
            }
            continue;
        case kOpened:
            s.msgStrings[0] = s.customerParam ? s.customerParam->name : std::string();
            s.ShowCoNpcMsg(owner, m_texts.question, 0x43);
            m_resume = kAsked;
            return true;
        case kAsked:
            // Only a result of 0 counts as yes. Any other skips kReturned as well, so the music
            // plays on even when stopMusic is set.
            if (s.result != 0) {
                m_resume = kClosed;
                continue;
            }
            s.ShowCoNpcMsg(owner, m_texts.blessing, 0x23);
            m_resume = kBlessed;
            return true;
        case kBlessed:
            QXFramework::PlaySE(kMagicSE);
            m_frames = 0;
            m_resume = kWaited;
            if (s.Flash(255, 255, 255, 0, 8, 32)) return true;
            continue;
        case kWaited:
            if (m_frames == 0) s.WindowClear(kMessageSlot);
            // Passes that find m_frames at 0 to 19 wait and the one that finds 20 goes on; the
            // window is cleared on the first of them only.
            if (m_frames++ < kWaitFrames) return true;
            m_resume = kReturned;
            if (GameWork::Devil::GetInstance().DevilReturn(s, GameWork::World().currentPlayer, 1)) return true;
            continue;
        case kReturned:
            if (m_texts.stopMusic) QXFramework::StopBGM(kMusicFade);
            m_resume = kClosed;
            continue;
        case kClosed:
            m_resume = kDone;
            if (s.MessageWindowClose(false)) return true;
            continue;
        case kDone:
            // The music goes on into the fade unless the texts stopped it.
            m_resume = kFinished;
            if (s.FadeOut(kScreenFade)) return true;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Shop

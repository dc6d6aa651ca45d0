/*
 * Shows the detail of one village in kVillageSlot as a chain of steps: a two-frame wait, write and
 * open the window, wait for a key, close it, and two more frames before it ends. A step that
 * starts something lasting returns true and is followed by the next step on the next call.
 */
#include "game/data/CoDataCoInspectVillage.h"

#include "game/inspect/InspectWindows.h"
#include "game/inspect/VillageDetail.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace CoDataCoInspectVillageLocal {

enum Step : int { kStart = 0, kWait, kWrite, kKeyWait, kClose, kClosed, kEnd };

constexpr VillageDetailTexts kTexts{3850, 3851, 3853, 3854, 3855, 3856};

} // namespace CoDataCoInspectVillageLocal

bool CoData::CoInspectVillage::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoDataCoInspectVillageLocal;
    auto& game = static_cast<GameBehaviour&>(*self);
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_frames = 2;
            m_resume = kWait;
            continue;
        case kWait:
            if (m_frames-- > 0) return true;
            m_resume = kWrite;
            continue;
        case kWrite:
            WriteVillageDetail(game, m_village, kTexts);
            m_resume = kKeyWait;
            // m_resume already names the next step here, so both outcomes lead to kKeyWait: true
            // yields first, false goes on in this same call.
            if (game.WindowEnable(kVillageSlot, 2)) return true;
            continue;
        case kKeyWait:
            m_resume = kClose;
            game.KeyWait(0x30, -1, 0);
            return true;
        case kClose:
            m_resume = kClosed;
            if (CloseInspectWindow(game, kVillageSlot, 0x4002)) return true;
            continue;
        case kClosed:
            // The counter ran below 0 in the first wait, so it must be filled again.
            m_frames = 2;
            m_resume = kEnd;
            continue;
        case kEnd:
            if (m_frames-- > 0) return true;
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Game

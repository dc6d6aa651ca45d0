/*
 * Closes the three examine windows in turn, one step of m_resume for each, and yields whenever a
 * window has to be waited for. Windows created in these slots must therefore come after it has
 * finished.
 */
#include "game/inspect/CoInspectCoWindowIsFree.h"

#include "game/inspect/InspectWindows.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace CoInspectCoWindowIsFreeLocal {

enum Step : int { kList = 0, kTitle, kHead, kFrames };

constexpr int kCloseFrames = 2;

} // namespace CoInspectCoWindowIsFreeLocal

bool CoInspect::CoWindowIsFree::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoInspectCoWindowIsFreeLocal;
    auto& game = static_cast<GameBehaviour&>(*self);
    for (;;) {
        switch (m_resume) {
        case kList:
            m_resume = kTitle;
            if (CloseInspectWindow(game, kListSlot, 0x4002)) return true;
            continue;
        case kTitle:
            m_resume = kHead;
            if (CloseInspectWindow(game, kTitleSlot, 0x4004)) return true;
            continue;
        case kHead:
            m_resume = kFrames;
            // Set before the close, since a true return there resumes directly in kFrames. That
            // step yields at 2 and at 1 and finishes at 0.
            m_frames = kCloseFrames;
            if (CloseInspectWindow(game, kHeadSlot, 0x4003)) return true;
            continue;
        case kFrames:
            if (m_frames-- > 0) return true;
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Game

/*
 * Starts both fades in one step and sets m_resume first, so the following step ends instead of
 * fading again.
 */
#include "game/script/CoReadOverlay.h"

#include "framework/script/SoundPlayer.h"

namespace Game {

bool CoReadOverlay::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart && map == kShopOverlay && self) {
        m_resume = 1;
        QXFramework::StopBGM(kMusicFade);
        if (self->FadeOut(kScreenFade)) return true;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Game

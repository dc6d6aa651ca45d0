/*
 * Plays one glow sprite through four resume points: load, show, wait, then close. Every call
 * continues at m_resume, returning true to yield and false once the scene has ended. The sprite is
 * placed only after the load's yield, because Set(0) refers to the loaded set.
 */
#include "gamework/item/CoKaihukuzai.h"

#include "framework/script/SoundPlayer.h"

namespace GameWork {

namespace CoKaihukuzaiLocal {

constexpr int kPiecePriority = 2;
constexpr int kGlowAttributes = 0x101;
constexpr int kStartSound = 0;
constexpr int kEndSound = 2;

} // namespace CoKaihukuzaiLocal

bool CoKaihukuzai::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Open(*game, CoKaihukuzaiLocal::kPiecePriority, "Read F_EF_03", {"EFFECT03_00.spranm"});
            m_resume = kLoaded;
            return true;
        case kLoaded:
            Put(self, kGlow, Set(0), 0, 0, 0, CoKaihukuzaiLocal::kGlowAttributes);
            QXFramework::PlaySE(CoKaihukuzaiLocal::kStartSound);
            Wait(kGlowFrames);
            m_resume = kGlowing;
            continue;
        case kGlowing:
            if (Waiting()) return true;
            QXFramework::PlaySE(CoKaihukuzaiLocal::kEndSound);
            // Moved on before the wait for the sequence's end, so that the scene goes to the
            // closing whether AnimeWait yields or returns false at once.
            m_resume = kFaded;
            if (game->AnimeWait(kGlow, false)) return true;
            continue;
        case kFaded:
        default:
            // The resume point stays here while Closing returns true, so it is called again at
            // each resume until it is done.
            if (Closing(*game)) return true;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

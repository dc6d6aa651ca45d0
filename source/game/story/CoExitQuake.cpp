/*
 * Runs the quake as a coroutine that keeps its place in m_resume: it starts the loader, waits for
 * it, switches the shake on and then counts passes. A pass goes through kPass, which may release a
 * spark, and kSunk, which moves the piece and ends the frame. The effect set stays loaded through
 * all passes because the sparks are made from it, and it is erased only after the fade-out.
 */
#include "game/story/CoExitQuake.h"

#include "framework/script/SoundPlayer.h"
#include "game/effects/BoardEffectStep.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/BossInMakers.h"
#include "game/story/ExitSteps.h"

#include <cstdlib>

namespace Game {

namespace CoExitQuakeLocal {

enum Step : int { kStart = 0, kLoading, kLoaded, kShake, kPass, kSunk, kFadedOut };

constexpr int kStance = 16;
constexpr int kBrace = 19;
constexpr int kOrdinaryPose = 1;
constexpr int kShakeStrength = 16;
constexpr int kSinkSpeed = 4;
constexpr int kSparkY = -130;
constexpr int kSparkPriority = 273;

// With chance 1/8 the first free spark object falls from the top at a random column.
void ReleaseSpark(GameBehaviour& game, int effect) {
    if ((std::rand() & 7) != 0) return;
    const int id = ExitSteps::FreeSpark(game);
    // With no free spark object nothing falls, and the two draws below are not made.
    if (id < 0) return;
    const int sequence = 1 + (std::rand() & 1);
    // Spreads 320 columns over the screen's width around the centre: a draw of 0 gives -213, 160
    // gives 0 and 319 gives 212.
    const int x = ((std::rand() % 320) * 4 - 640) / 3;
    game.CreateSpriteObjectAt(id, effect, sequence, x, kSparkY, kSparkPriority);
}

} // namespace CoExitQuakeLocal

const std::vector<std::string>& CoExitQuake::QuakeEffectFiles() {
    static const std::vector<std::string> files{"EFFECT45_00.spranm"};
    return files;
}

// True means call again, false means finished. m_resume is moved on before any call that may wait,
// so the next call starts in the following step and does not repeat the one that waited.
bool CoExitQuake::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case CoExitQuakeLocal::kStart:
            QXFramework::PlayBGM(m_bgm, 0);
            m_load.Start(LoaderName(), QuakeEffectFiles());
            m_resume = CoExitQuakeLocal::kLoading;
            if (PlayerObject(*game, m_player, CoExitQuakeLocal::kStance, 1)) return true;
            continue;
        case CoExitQuakeLocal::kLoading:
            // The loaded set is touched only once the thread has ended.
            if (m_load.Reading()) return true;
            m_load.Append(*game);
            m_effect = m_load.First();
            m_resume = CoExitQuakeLocal::kShake;
            if (PlayerObject(*game, m_player, CoExitQuakeLocal::kBrace, 0)) return true;
            continue;
        case CoExitQuakeLocal::kShake:
            // Hook, mode words, strength and timer are all set in this one step, so the shake
            // begins with complete settings.
            ExitSteps::ResetDrawHooks(*game, Makers::boardEffectStep());
            BoardEffectMode[0] = 1;
            BoardEffectMode[1] = 1;
            BoardEffectParam = CoExitQuakeLocal::kShakeStrength;
            BoardEffectTimer = 0;
            QXFramework::PlaySE(kQuakeSound);
            m_pass = 0;
            m_resume = CoExitQuakeLocal::kPass;
            return true;
        case CoExitQuakeLocal::kPass:
            if (m_pass >= kPasses) {
                m_resume = CoExitQuakeLocal::kFadedOut;
                if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
                continue;
            }
            CoExitQuakeLocal::ReleaseSpark(*game, m_effect);
            m_resume = CoExitQuakeLocal::kSunk;
            // Tested for equality so that the pose changes just once, right before the sinking
            // starts.
            if (m_pass == kSinkPass && PlayerObject(*game, m_player, CoExitQuakeLocal::kOrdinaryPose, 0)) return true;
            continue;
        case CoExitQuakeLocal::kSunk:
            // Passes 240 to 299 move the piece, 60 times 4, so it sinks 240 units in all.
            if (m_pass >= kSinkPass) game->MoveObject(m_player, 0, CoExitQuakeLocal::kSinkSpeed, 0, 0, 0);
            ++m_pass;
            m_resume = CoExitQuakeLocal::kPass;
            // Each pass begins with its frame's wait; after the last one the fade-out follows at once.
            if (m_pass >= kPasses) continue;
            return true;
        case CoExitQuakeLocal::kFadedOut:
            m_load.Erase(*game);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game

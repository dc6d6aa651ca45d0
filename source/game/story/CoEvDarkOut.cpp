/*
 * Lifts the darkness in a chain of steps, with Then and Wait recording where the next call goes
 * on. The acting fighter and the view are set to one square, a glow appears, and a board effect
 * step is hooked in to run the motes. Meanwhile the four darkness objects widen in a counted loop.
 * The scene and the hook share BoardEffectMode, BoardEffectSlots and BoardEffectParam, so these
 * are filled before the hook is installed, and the movement mode is cleared only after the last
 * mote has arrived.
 */
#include "game/story/CoEvDarkOut.h"

#include "foundation/records/Param.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/BoardEffectStep.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/BossInMakers.h"
#include "game/story/ExitSteps.h"

#include <algorithm>

namespace Game {

namespace CoEvDarkOutLocal {

enum Step : int {
    kStart = 0,
    kShown,
    kDarkened,
    kGlow,
    kRelease,
    kBrighten,
    kWiden,
    kWidenEnd,
    kFlownOut,
    kMessage,
    kEnd,
    kFadedOut,
};

// These four ids are the ones under which the entrance created the darkness objects, so the two
// scenes have to be changed together.
constexpr int kInner = 42;
constexpr int kOuter = 43;
constexpr int kLeft = 44;
constexpr int kRight = 45;
constexpr int kGlowObject = 350;
constexpr int kFirstMote = 351;
constexpr int kReleaseMode = 4;
constexpr int kMoveMode = 2;
constexpr int kScaleStep = 128;

} // namespace CoEvDarkOutLocal

bool CoEvDarkOut::Step(GameBehaviour* game) {
    for (;;) {
        switch (m_resume) {
        case CoEvDarkOutLocal::kStart:
            ExitSteps::ResetDrawHooks(*game);
            // The fighter's record is moved before the view is built, so that both name the same
            // square on map 0.
            if (m_fighter) {
                m_fighter->map = 0;
                m_fighter->cx = 115;
                m_fighter->cy = 42;
            }
            return Then(AreaSceneSteps::BoardViewAt(*game, 115, 42), CoEvDarkOutLocal::kShown);
        case CoEvDarkOutLocal::kShown:
            // Any of the four objects may be missing; those are left out and the scene runs on.
            if (QXFramework::Main* main = game->GetMain())
                for (int id : {CoEvDarkOutLocal::kInner, CoEvDarkOutLocal::kOuter, CoEvDarkOutLocal::kLeft, CoEvDarkOutLocal::kRight})
                    if (const auto object = game->GetObject(id)) main->SetObjectPriority(object, 3);
            return Then(game->Flash(-150, -150, -150, 3, 1, 0), CoEvDarkOutLocal::kDarkened);
        case CoEvDarkOutLocal::kDarkened:
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            return Then(true, CoEvDarkOutLocal::kGlow);
        case CoEvDarkOutLocal::kGlow:
            m_effect = ExitSteps::AppendSpriteFile(*game, kEffectPath);
            // Hands the index of the loaded sprite list to the board effect code, ahead of the
            // hook that is installed one step later.
            BoardEffectParam = m_effect;
            QXFramework::PlaySE(12);
            game->CreateSpriteObjectAt(CoEvDarkOutLocal::kGlowObject, m_effect, 4, 0, -8, 273);
            return Wait(30, CoEvDarkOutLocal::kRelease);
        case CoEvDarkOutLocal::kRelease:
            QXFramework::PlaySE(2);
            BoardEffectMode[0] = CoEvDarkOutLocal::kReleaseMode;
            BoardEffectMode[1] = CoEvDarkOutLocal::kMoveMode;
            // A slot of 0 means a mote still under way, so the slots start at -1. Leftover zeros
            // from an earlier effect would hold up the message step.
            BoardEffectSlots.fill(-1);
            ExitSteps::ResetDrawHooks(*game, Makers::boardEffectStep());
            return Wait(60, CoEvDarkOutLocal::kBrighten);
        case CoEvDarkOutLocal::kBrighten:
            // 4096 stands for 1.0. With 128 added per pass, the 129th pass shows 4096 + 128 * 128
            // = 20480, which is 5.0.
            m_scale = 4096;
            m_pass = 0;
            return Then(game->Flash(0, 0, 0, 3, 384, 0), CoEvDarkOutLocal::kWiden);
        case CoEvDarkOutLocal::kWiden: {
            if (m_pass >= kPasses) {
                m_resume = CoEvDarkOutLocal::kFlownOut;
                continue;
            }
            const float scale = float(m_scale) / 4096.0f;
            AreaSceneSteps::SetZoom(*game, CoEvDarkOutLocal::kInner, scale, scale);
            AreaSceneSteps::SetZoom(*game, CoEvDarkOutLocal::kOuter, scale, scale);
            // One pass is split around a frame: odd passes move the sides by 1 here, and each pass
            // moves them by 1 after the frame. The total is 64 + 129 = 193, the same distance the
            // entrance moved them inwards.
            if (m_pass % 2 == 1) {
                AreaSceneSteps::Move(*game, CoEvDarkOutLocal::kLeft, -1, 0);
                AreaSceneSteps::Move(*game, CoEvDarkOutLocal::kRight, 1, 0);
            }
            return Then(true, CoEvDarkOutLocal::kWidenEnd);
        }
        case CoEvDarkOutLocal::kWidenEnd:
            AreaSceneSteps::Move(*game, CoEvDarkOutLocal::kLeft, -1, 0);
            AreaSceneSteps::Move(*game, CoEvDarkOutLocal::kRight, 1, 0);
            m_scale += CoEvDarkOutLocal::kScaleStep;
            ++m_pass;
            m_resume = CoEvDarkOutLocal::kWiden;
            continue;
        case CoEvDarkOutLocal::kFlownOut:
            for (int id : {CoEvDarkOutLocal::kInner, CoEvDarkOutLocal::kOuter, CoEvDarkOutLocal::kLeft, CoEvDarkOutLocal::kRight})
                AreaSceneSteps::Hide(*game, id);
            // Mode 0 is cleared now but mode 1 stays on, because the next step still waits for
            // motes under way.
            BoardEffectMode[0] = 0;
            AreaSceneSteps::Hide(*game, CoEvDarkOutLocal::kGlowObject);
            return Then(true, CoEvDarkOutLocal::kMessage);
        // Nothing in this scene changes the slots after they were filled with -1, so the wait
        // depends on the hooked effect step to finish them. That is why the hook is reset below
        // and not earlier.
        case CoEvDarkOutLocal::kMessage:
            // Every mote on its way has to arrive first.
            if (std::any_of(BoardEffectSlots.begin(), BoardEffectSlots.end(), [](int slot) { return slot == 0; })) return true;
            for (int k = 0; k < kBoardEffectSlots; ++k)
                AreaSceneSteps::Hide(*game, CoEvDarkOutLocal::kFirstMote + k);
            BoardEffectMode[1] = 0;
            ExitSteps::ResetDrawHooks(*game);
            return Then(ExitSteps::Message(*game, 4256, 0), CoEvDarkOutLocal::kEnd);
        case CoEvDarkOutLocal::kEnd:
            GameWork::World().turn.dark = 0;
            // No map has this id, so the next read cannot take the map for one already loaded.
            LoadedMapId = -1;
            // Comes after the glow and the motes were hidden, since they were drawn from this
            // list.
            game->EraseSpriteAnime(std::size_t(m_effect));
            return Then(game->FadeOut(AreaSceneSteps::kFadeFrames), CoEvDarkOutLocal::kFadedOut);
        // Also reached through kFadedOut, which has no case of its own: once the fade-out is over,
        // the scene finishes here.
        default:
            return Finish();
        }
    }
}

} // namespace Game

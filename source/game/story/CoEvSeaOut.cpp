/*
 * Frees the captives one at a time and then closes the whirlpool. `m_player` walks through the
 * players: one outside the sea maps is passed over without a frame, while a captive goes through
 * map read, growing column, lift, shrinking column, fade-out and drop before the walk returns to
 * kPlayer. When the players run out, the surface scene follows. `m_count` is shared by the timed
 * loops and must be 0 on entry to each of them.
 */
#include "game/story/CoEvSeaOut.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/ExitSteps.h"

namespace Game {

namespace CoEvSeaOutLocal {

enum Step : int {
    kStart = 0,
    kPlayer,
    kPlayerShown,
    kColumnUp,
    kLift,
    kColumnDown,
    kPlayerGone,
    kSurface,
    kSurfaceShown,
    kClose,
    kFadedOut,
};

constexpr int kColumn = 350;
constexpr int kWhirl = 105;
constexpr int kFirstSeaMap = 24;
constexpr int kLastSeaMap = 25;
constexpr int kGrowFrames = 64;
constexpr int kLiftFrames = 38;
constexpr int kCloseFrames = 32;

} // namespace CoEvSeaOutLocal

bool CoEvSeaOut::Step(GameBehaviour* game) {
    for (;;) {
        switch (m_resume) {
        case CoEvSeaOutLocal::kStart:
            ExitSteps::ResetDrawHooks(*game);
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                GameWork::GetPlayerParam(i).battle = 0;
            m_player = 0;
            m_resume = CoEvSeaOutLocal::kPlayer;
            continue;
        // The map is looked up when the player's turn comes, and `m_player` goes up after a drop,
        // so nobody is handled twice.
        case CoEvSeaOutLocal::kPlayer: {
            if (m_player >= GameWork::GetPlayerCount()) {
                m_resume = CoEvSeaOutLocal::kSurface;
                continue;
            }
            const GameWork::Param& param = GameWork::GetPlayerParam(m_player).p;
            if (param.map < CoEvSeaOutLocal::kFirstSeaMap || param.map > CoEvSeaOutLocal::kLastSeaMap) {
                ++m_player;
                continue;
            }
            game->ReadMap(param.map);
            game->SetMapPosition(int(param.cx), int(param.cy));
            return Then(InitSprite(*game), CoEvSeaOutLocal::kPlayerShown);
        }
        case CoEvSeaOutLocal::kPlayerShown:
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            // Loaded afresh for each captive and erased once the column has shrunk, so the sprite
            // list does not grow with the number of captives.
            m_effect = ExitSteps::AppendSpriteFile(*game, kEffectPath);
            QXFramework::PlaySE(46);
            game->CreateSpriteObject(CoEvSeaOutLocal::kColumn, m_effect, 0, 273);
            // The column has to start at zoom 0, because the growing loop adds to the present size
            // and does not set it.
            AreaSceneSteps::SetZoom(*game, CoEvSeaOutLocal::kColumn, 0.0f, 0.0f);
            m_count = 0;
            return Then(true, CoEvSeaOutLocal::kColumnUp);
        case CoEvSeaOutLocal::kColumnUp:
            // Over 64 frames the additions come to 4096 and 5440. The shrinking loop takes off the
            // same amounts in as many frames, so the column ends where it began.
            if (m_count < CoEvSeaOutLocal::kGrowFrames) {
                game->MoveObject(CoEvSeaOutLocal::kColumn, 0, 0, 64, 85, 0);
                ++m_count;
                return true;
            }
            QXFramework::PlaySE(5);
            m_count = 0;
            m_resume = CoEvSeaOutLocal::kLift;
            continue;
        case CoEvSeaOutLocal::kLift:
            // The player's index doubles as the object id of the piece. 38 frames of -4 raise it
            // by 152.
            if (m_count < CoEvSeaOutLocal::kLiftFrames) {
                game->MoveObject(m_player, 0, -4, 0, 0, 0);
                ++m_count;
                return true;
            }
            m_count = 0;
            m_resume = CoEvSeaOutLocal::kColumnDown;
            continue;
        case CoEvSeaOutLocal::kColumnDown:
            if (m_count < CoEvSeaOutLocal::kGrowFrames) {
                game->MoveObject(CoEvSeaOutLocal::kColumn, 0, 0, -64, -85, 0);
                ++m_count;
                return true;
            }
            // The object is hidden before its sprite list goes.
            AreaSceneSteps::Hide(*game, CoEvSeaOutLocal::kColumn);
            game->EraseSpriteAnime(std::size_t(m_effect));
            return Then(game->FadeOut(AreaSceneSteps::kFadeFrames), CoEvSeaOutLocal::kPlayerGone);
        case CoEvSeaOutLocal::kPlayerGone:
            // Done after the fade-out, out of sight. Drops follow player order and players outside
            // the sea maps get none, which fixes the order of the random draws.
            ExitSteps::VillageDrop(m_player);
            ++m_player;
            m_resume = CoEvSeaOutLocal::kPlayer;
            continue;
        case CoEvSeaOutLocal::kSurface:
            return Then(AreaSceneSteps::BoardViewAt(*game, 80, 108), CoEvSeaOutLocal::kSurfaceShown);
        case CoEvSeaOutLocal::kSurfaceShown:
            game->CreateSpriteObject(CoEvSeaOutLocal::kWhirl, AreaSceneSteps::kBossList, 11, 286);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_count = 0;
            return Wait(30, CoEvSeaOutLocal::kClose);
        case CoEvSeaOutLocal::kClose:
            // 32 passes of -1/32 take off exactly 1.0; the fraction is exact in a float, so no
            // rounding remains.
            if (m_count < CoEvSeaOutLocal::kCloseFrames) {
                AreaSceneSteps::AddZoom(*game, CoEvSeaOutLocal::kWhirl, -1.0f / 32.0f, -1.0f / 32.0f);
                ++m_count;
                return true;
            }
            return Wait(30, CoEvSeaOutLocal::kFadedOut);
        case CoEvSeaOutLocal::kFadedOut:
            // Stored first: if the fade-out needs waiting for, the next call lands in the default
            // case. Otherwise the scene ends in this call.
            m_resume = kFinished;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            return false;
        default:
            return Finish();
        }
    }
}

} // namespace Game

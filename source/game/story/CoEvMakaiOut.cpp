/*
 * Carries the acting fighter from the quake to another map and plays a wall of light there, built
 * from the shared BoardEffectLines records. Step runs the scene: it lets CoExitQuake play as a
 * child, moves the fighter, waits for the effect files, lays out the lines and then calls
 * BrightenWall once per frame until WallLit holds. After the fade-out the effect modes, draw hooks
 * and loaded effects are cleared before Hell's Door is started. The event number and the final
 * boss are set last.
 */
#include "game/story/CoEvMakaiOut.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/BoardEffectStep.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoExitQuake.h"
#include "game/story/ExitSteps.h"

#include <algorithm>
#include <cstdlib>

namespace Game {

namespace CoEvMakaiOutLocal {

enum Step : int {
    kStart = 0,
    kShown,
    kQuaked,
    kArrived,
    kLoading,
    kBraced,
    kWall,
    kWallLit,
    kFadedOut,
    kHell,
};

constexpr int kBgm = 16;
constexpr int kBrace = 19;
constexpr std::int32_t kLineDrawn = 0x50000000;
constexpr int kWallStart = 180;
constexpr int kHalfLines = 150;
constexpr int kLightStep = 3;
constexpr int kMoteSequence = 0;
constexpr int kMotePriority = 257;
constexpr int kDeceivedCause = 1;
constexpr int kAfterDemonWorld = 11;

// With chance 1/8 the first free spark object shows a mote near the middle.
void ReleaseMote(GameBehaviour& game, int effect) {
    if ((std::rand() & 7) != 0) return;
    const int id = ExitSteps::FreeSpark(game);
    if (id < 0) return;
    // The two draws are separate statements because the order in which call arguments are
    // evaluated is not fixed. They give x from -50 to 49 and y from -40 to 19.
    const int first = std::rand();
    const int second = std::rand();
    game.CreateSpriteObjectAt(id, effect, kMoteSequence, second % 100 - 50, first % 60 - 40, kMotePriority);
}

} // namespace CoEvMakaiOutLocal

void CoEvMakaiOut::BrightenWall(int pass) {
    if (pass < CoEvMakaiOutLocal::kWallStart) return;
    const int reach = std::min(pass - CoEvMakaiOutLocal::kWallStart, CoEvMakaiOutLocal::kHalfLines);
    for (int k = 0; k < reach; ++k)
        for (int index : {CoEvMakaiOutLocal::kHalfLines - 1 - k, CoEvMakaiOutLocal::kHalfLines + k}) {
            QXFramework::Behaviour::GLINE& line = BoardEffectLines[std::size_t(index)];
            // Both ends rise together or not at all. From 0, a line takes 85 raises to get to 255,
            // and 258 would fail the test, so the value stops there and cannot wrap.
            if (line.red0 + CoEvMakaiOutLocal::kLightStep < 256 && line.red1 + CoEvMakaiOutLocal::kLightStep < 256) {
                line.red0 += CoEvMakaiOutLocal::kLightStep;
                line.red1 += CoEvMakaiOutLocal::kLightStep;
            }
        }
}

bool CoEvMakaiOut::WallLit() {
    const QXFramework::Behaviour::GLINE& line = BoardEffectLines[std::size_t(kLastLitLine)];
    return line.red0 >= 255 && line.red1 >= 255;
}

bool CoEvMakaiOut::Step(GameBehaviour* game) {
    for (;;) {
        switch (m_resume) {
        case CoEvMakaiOutLocal::kStart:
            // Clears what an earlier effect may have left in the shared lines before the draw
            // hooks are reset.
            BoardEffectLines.fill(QXFramework::Behaviour::GLINE{});
            ExitSteps::ResetDrawHooks(*game);
            game->ReadMap(m_fighter ? m_fighter->map : 0);
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                GameWork::GetPlayerParam(i).battle = 0;
            if (m_fighter) game->SetMapPosition(int(m_fighter->cx), int(m_fighter->cy));
            return Then(InitSprite(*game), CoEvMakaiOutLocal::kShown);
        case CoEvMakaiOutLocal::kShown:
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            return Then(game->StartCo(GameBehaviour::MakeCo<CoExitQuake>(m_acting, CoEvMakaiOutLocal::kBgm)),
                        CoEvMakaiOutLocal::kQuaked);
        case CoEvMakaiOutLocal::kQuaked:
            BoardEffectMode[1] = 3;
            // The record is changed along with the map read below, so the fighter's stored square
            // and the displayed one agree before the sprites are set up again.
            if (m_fighter) {
                m_fighter->map = kHellMap;
                m_fighter->cx = kArrivalColumn;
                m_fighter->cy = kArrivalRow;
            }
            game->ReadMap(kHellMap);
            game->SetMapPosition(kArrivalColumn, kArrivalRow);
            return Then(InitSprite(*game), CoEvMakaiOutLocal::kArrived);
        case CoEvMakaiOutLocal::kArrived:
            m_load.Start(CoExitQuake::LoaderName(), CoExitQuake::QuakeEffectFiles());
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            return Wait(30, CoEvMakaiOutLocal::kLoading);
        case CoEvMakaiOutLocal::kLoading:
            // The effects are appended to the game's lists only after reading has ended; until
            // then the scene gives up one frame at a time.
            if (m_load.Reading()) return true;
            m_load.Append(*game);
            m_effect = m_load.First();
            return Then(PlayerObject(*game, m_acting, CoEvMakaiOutLocal::kBrace, 0), CoEvMakaiOutLocal::kBraced);
        case CoEvMakaiOutLocal::kBraced:
            for (int i = 0; i < kBoardEffectLineCount; ++i) {
                QXFramework::Behaviour::GLINE& line = BoardEffectLines[std::size_t(i)];
                line = QXFramework::Behaviour::GLINE{};
                line.attr = CoEvMakaiOutLocal::kLineDrawn;
                line.x0 = -320;
                line.y0 = i - 150;
                line.x1 = 320;
                line.y1 = i - 150;
            }
            m_pass = 0;
            return Then(true, CoEvMakaiOutLocal::kWall);
        case CoEvMakaiOutLocal::kWall:
            CoEvMakaiOutLocal::ReleaseMote(*game, m_effect);
            // Up to pass 180 this changes nothing, so the scene opens with motes alone. The wall
            // is tested after the raise, in the same pass.
            BrightenWall(m_pass);
            ++m_pass;
            if (!WallLit()) return true;
            QXFramework::StopSE(CoExitQuake::kQuakeSound, 5);
            QXFramework::StopBGM(AreaSceneSteps::kBgmFadeFrames);
            return Then(game->FadeOut(AreaSceneSteps::kFadeFrames), CoEvMakaiOutLocal::kWallLit);
        case CoEvMakaiOutLocal::kWallLit:
            // The modes and hooks go before the loaded effects are erased, so that no draw step is
            // left using them.
            BoardEffectMode = {0, 0};
            ExitSteps::ResetDrawHooks(*game);
            m_load.Erase(*game);
            return Then(game->HellAnm(CoEvMakaiOutLocal::kDeceivedCause), CoEvMakaiOutLocal::kHell);
        case CoEvMakaiOutLocal::kHell:
            GameWork::World().turn.event = CoEvMakaiOutLocal::kAfterDemonWorld;
            SetupDeus();
            return Finish();
        default:
            return Finish();
        }
    }
}

} // namespace Game

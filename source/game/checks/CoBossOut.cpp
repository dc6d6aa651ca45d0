/*
 * A scene written as a resumable state machine: m_resume names the step to continue with, m_frame
 * counts passes or marks a wait, and m_step counts players and then rise steps. A step sets
 * m_resume before it starts something that may wait, then returns true to be called again or loops
 * straight into the next step. The players are reset first, while their pieces are rebuilt, and
 * the villain's animation follows once the screen has faded in.
 */
#include "game/checks/CoBossOut.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/CoMsgBoss.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"

namespace Game {

namespace CoBossOutLocal {

// Values of m_resume. kFadeOut has no case of its own: re-entering with it reaches the default
// branch, which ends the coroutine.
enum Step : int {
    kBegin = 0,
    kSprites,
    kPieces,
    kFadeIn,
    kRise,
    kPause,
    kLine,
    kSquash,
    kSquashSound,
    kShoot,
    kGone,
    kFadeOut,
};

constexpr int kFadeFrames = 32;
// The castle's figures and the villain rising from it.
constexpr int kCastleFigures[3] = {117, 118, 119};
constexpr int kVillain = 104;
constexpr int kVillainSheet = 5;
constexpr int kVillainSequence = 3;
constexpr std::uint32_t kVillainPriority = 283;
constexpr int kPieceMainId = 611;
constexpr unsigned kStartX = 66;
constexpr unsigned kStartY = 60;
// Each rise step takes two passes, so the rise lasts 60 passes and covers 30 units.
constexpr int kRiseSteps = 30;
constexpr int kSquashFrames = 32;
constexpr int kShootFrames = 16;
constexpr TextID kLastLine = 257;

// Null when the object is absent or of another type, and the callers test for that. The pointer
// does not own the object, so it is looked up anew on each pass instead of being kept.
QXFramework::Object2DBase* Villain(QXFramework::Behaviour& self) {
    return dynamic_cast<QXFramework::Object2DBase*>(self.GetObject(kVillain).get());
}

// Goes through the Position interface and does nothing when the villain is missing, so the scene's
// timing does not depend on the sprite.
void MoveVillain(QXFramework::Behaviour& self, int dy) {
    if (auto* place = dynamic_cast<QXFramework::Position*>(self.GetObject(kVillain).get())) place->Move(0, dy);
}

// Back at the start square with full HP and no status.
void SendToStart(GameWork::PlayerParam& player) {
    GameWork::Param& p = player.p;
    p.map = 0;
    p.cx = kStartX;
    p.cy = kStartY;
    // The second pair of coordinates is set to the same square as cx and cy, so that neither still
    // points to where the player stood.
    player.rev_x = kStartX;
    player.rev_y = kStartY;
    p.hp = p.max_hp;
    p.status.fill(0);
    // Must follow the fill, which would otherwise overwrite this entry with 0.
    p.status[29] = -1;
}

} // namespace CoBossOutLocal

bool CoBossOut::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    // The area is tested at the first step alone, so a change of turn.story during the scene does
    // not cut it short.
    if (!game || (m_resume == CoBossOutLocal::kBegin && GameWork::World().turn.story != 0)) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case CoBossOutLocal::kBegin: {
            QXFramework::Main* main = game->GetMain();
            std::shared_ptr<MainLoop> loop = main ? FindMainLoop(*main) : nullptr;
            // The turn cycle owns the draw hook where one is found; otherwise this behaviour does.
            game->SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), loop ? QXFramework::Behaviour::Ptr(loop) : self);
            if (m_fighter) Makers::setMapPosition(*game, int(m_fighter->cx), int(m_fighter->cy));
            m_resume = CoBossOutLocal::kSprites;
            // m_resume is already set, so the scene goes on at kSprites whether or not InitSprite
            // has to be waited for.
            if (InitSprite(*game)) return true;
            continue;
        }
        case CoBossOutLocal::kSprites:
            for (int id : CoBossOutLocal::kCastleFigures)
                if (auto figure = game->GetObject(id)) figure->SetVisible(0);
            m_step = 0;
            m_resume = CoBossOutLocal::kPieces;
            continue;
        case CoBossOutLocal::kPieces:
            // One player a pass: the pose is waited for, then the player goes back to the start.
            if (m_frame == 1) {
                // m_frame is a flag here. For player 0 the first pass clears the battle mark,
                // removes the old piece, sets the flag and starts PlayerObject; the next pass
                // sends player 0 to the start and moves on to player 1. When m_step reaches the
                // player count, the screen fades in.
                CoBossOutLocal::SendToStart(GameWork::GetPlayerParam(m_step));
                m_frame = 0;
                ++m_step;
            }
            if (m_step < GameWork::GetPlayerCount()) {
                GameWork::GetPlayerParam(m_step).battle = 0;
                game->RemoveObjectEntry(CoBossOutLocal::kPieceMainId + m_step);
                m_frame = 1;
                if (PlayerObject(*game, m_step, 0, 0)) return true;
                continue;
            }
            game->FadeIn(CoBossOutLocal::kFadeFrames);
            m_resume = CoBossOutLocal::kFadeIn;
            return true;
        case CoBossOutLocal::kFadeIn:
            QXFramework::PlayBGM(1, 0);
            game->CreateSpriteObjectAt(CoBossOutLocal::kVillain, CoBossOutLocal::kVillainSheet, CoBossOutLocal::kVillainSequence, 0, -8, CoBossOutLocal::kVillainPriority);
            m_step = 0;
            m_frame = 0;
            m_resume = CoBossOutLocal::kRise;
            continue;
        case CoBossOutLocal::kRise:
            if (m_step < CoBossOutLocal::kRiseSteps) {
                if (m_frame == 0) {
                    game->MoveBGObject(0, 0, -1, 0, 0);
                    CoBossOutLocal::MoveVillain(*game, -1);
                }
                // The background and the villain move on the first of two passes; the second just
                // waits. Both passes return true, so the speed is one unit every two passes.
                if (++m_frame < 2) return true;
                m_frame = 0;
                ++m_step;
                return true;
            }
            m_frame = 0;
            m_resume = CoBossOutLocal::kPause;
            continue;
        case CoBossOutLocal::kPause:
            // Waits 30 passes and leaves m_frame at 31 on the way out, which is why kLine sets it
            // back to 0 before the squash counts with it.
            if (m_frame++ < 30) return true;
            m_resume = CoBossOutLocal::kLine;
            MsgBoss(*game, CoBossOutLocal::kLastLine, 3);
            return true;
        case CoBossOutLocal::kLine:
            m_frame = 0;
            m_resume = CoBossOutLocal::kSquash;
            continue;
        case CoBossOutLocal::kSquash:
            if (m_frame < CoBossOutLocal::kSquashFrames) {
                ++m_frame;
                // Over 32 passes this adds 32 * 0.03125 = 1.0 to the width and takes 32 * 0.015625
                // = 0.5 from the height.
                if (auto* villain = CoBossOutLocal::Villain(*game)) villain->AddScale(0.03125f, -0.015625f);
                return true;
            }
            QXFramework::PlaySE(47);
            m_frame = 0;
            m_resume = CoBossOutLocal::kSquashSound;
            continue;
        case CoBossOutLocal::kSquashSound:
            if (m_frame++ < 10) return true;
            m_frame = 0;
            m_resume = CoBossOutLocal::kShoot;
            continue;
        case CoBossOutLocal::kShoot:
            if (m_frame < CoBossOutLocal::kShootFrames) {
                ++m_frame;
                // Over 16 passes the width loses 2.0 and the height gains 1.0. From a scale of
                // 1.0, the squash gives 2.0 by 0.5 and this ends at 0.0 by 1.5, a vanishing
                // streak, while the villain moves 96 units up.
                if (auto* villain = CoBossOutLocal::Villain(*game)) villain->AddScale(-0.125f, 0.0625f);
                CoBossOutLocal::MoveVillain(*game, -6);
                return true;
            }
            game->RemoveObject(CoBossOutLocal::kVillain);
            m_frame = 0;
            m_resume = CoBossOutLocal::kGone;
            continue;
        case CoBossOutLocal::kGone:
            if (m_frame++ < 20) return true;
            // Set after the villain is gone and before the fade, so the calendar is already at
            // week 1 when the coroutine ends.
            GameWork::World().turn.week = 1;
            QXFramework::StopBGM(30);
            m_resume = CoBossOutLocal::kFadeOut;
            if (game->FadeOut(CoBossOutLocal::kFadeFrames)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game

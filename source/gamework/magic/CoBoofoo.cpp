/*
 * Plays the squall as a resumable state machine: m_resume names the step to run, returning true
 * gives up control until the next call, and continue enters the next step within the same call.
 * The whirls are placed as sprites, while the lifted piece is steered through the flyPiece values
 * of the shared Magic object. The village is drawn once the rise is over, and its index in
 * m_village then decides both the landing square and the closing message.
 */
#include "gamework/magic/CoBoofoo.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/MoveSpellRules.h"

#include <algorithm>

namespace GameWork {

namespace CoBoofooLocal {

constexpr int kSquall = 12;
constexpr int kWhirlwind = 350;
constexpr int kSmallWhirls = 351;
// Both steps are exact binary fractions, 1/64 and 85/4096, so 64 additions from zero give 1.0 by
// 1.328125 and the 64 subtractions of kShrink come back to exactly zero.
constexpr float kGrowX = 0.015625f;
constexpr float kGrowY = 0.020751953125f;
constexpr int kTurn = 0x14000;
constexpr TextID kTransported = 2361;
constexpr TextID kVillageNames = 4547;
// The kinds take the three ids 4544 to 4546 directly below the names, so an index above 2 would
// run into the village names.
constexpr TextID kVillageKinds = 4544;

} // namespace CoBoofooLocal

CoBoofoo::CoBoofoo(int caster, int target) : CoPieceSpell(caster, target, CoBoofooLocal::kSquall) {}

bool CoBoofoo::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBoofooLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Repeated on each call, because the steps below use FighterParam(m_target) without a check of
    // their own.
    if (!game || !Game::GetFighterParams(m_target).second) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m.InstallDrawHooks(*game);
            m_resume = kLoading;
            continue;
        case kLoading:
            if (Opening(*game, "Read F_EF_29", {"EFFECT29_00.spranm"})) return true;
            m_step = 0;
            m_resume = kWhirls;
            continue;
        case kWhirls:
            if (Waiting()) return true;
            // Each pass places one whirl (ids 351 to 354) and comes back through Waiting(), so the
            // big whirlwind also waits out the pause after the fourth.
            if (m_step < 4) {
                Put(*game, kSmallWhirls + m_step, S, 1, 0, 0, 0x111);
                ++m_step;
                Wait(9);
                continue;
            }
            QXFramework::PlaySE(46);
            Put(*game, kWhirlwind, S, 0, 0, 20, 0x111);
            SetScale(*game, kWhirlwind, 0.0f, 0.0f);
            m_step = 0;
            m_resume = kGrow;
            continue;
        case kGrow:
            if (m_step < 64) {
                SetScale(*game, kWhirlwind, ScaleX(*game, kWhirlwind) + kGrowX, ScaleY(*game, kWhirlwind) + kGrowY);
                ++m_step;
                return true;
            }
            Wait(30);
            m_resume = kHold;
            continue;
        case kHold:
            if (Waiting()) return true;
            m_ground = Lift(*game, m_target);
            QXFramework::PlaySE(5);
            m_resume = kRise;
            continue;
        case kRise:
            m.flyPiece[Magic::kFlyAngle] += kTurn;
            m.flyPiece[Magic::kFlyY] -= 2;
            // The rise ends 188 above m_ground, the value Lift returned; at 2 per call that is 94
            // calls for a piece starting at m_ground.
            if (m.flyPiece[Magic::kFlyY] > m_ground - 188) return true;
            m_step = 0;
            m_resume = kShrink;
            return true;
        case kShrink:
            if (m_step < 64) {
                SetScale(*game, kWhirlwind, ScaleX(*game, kWhirlwind) - kGrowX, ScaleY(*game, kWhirlwind) - kGrowY);
                ++m_step;
                return true;
            }
            // Clears bit 0x10 on the four small whirls and keeps their other attribute bits; an id
            // without a sprite is skipped.
            for (int id = kSmallWhirls; id < kSmallWhirls + 4; ++id)
                if (auto* whirl = dynamic_cast<QXFramework::S2DObject*>(Object(*game, id).get()))
                    whirl->SetAttr(whirl->GetAttr() & ~0x10u);
            Wait(40);
            m_resume = kCalm;
            continue;
        case kCalm: {
            if (Waiting()) return true;
            m_village = DrawSquallVillage(Game::AreaFirstVillage);
            Param& target = Game::FighterParam(m_target);
            // A negative index leaves the square as it was. The continent is stored in the player
            // record, so a target without one gets the new square only.
            if (m_village >= 0) {
                const VILLAGE& v = World().villages[m_village];
                target.cx = v.cx;
                target.cy = v.cy;
                if (PlayerParam* player = Game::GetFighterParams(m_target).first) player->ct = int(v.continent);
            }
            ScrollToSquare(*game, int(target.cx), int(target.cy));
            m_resume = kDrop;
            return true;
        }
        case kDrop: {
            const Param& target = Game::FighterParam(m_target);
            // For square (10, 12) the piece rests at x 92, y 140 and starts at y -12, so the fall
            // takes 76 steps of 2.
            m_ground = int(target.cy) * 24 - 148;
            m.flyPiece[Magic::kFlyX] = int(target.cx) * 24 - 148;
            m.flyPiece[Magic::kFlyY] = m_ground - 152;
            m_resume = kFall;
            continue;
        }
        case kFall:
            m.flyPiece[Magic::kFlyAngle] += kTurn;
            m.flyPiece[Magic::kFlyY] += 2;
            if (m.flyPiece[Magic::kFlyY] < m_ground) return true;
            m.drawMode = 0;
            QXFramework::PlaySE(8);
            Put(*game, kWhirlwind, S, 2, 0, 0, 0x101);
            Shake(16);
            // Set before the call below, because the next call must resume at the following step
            // whether or not the pose change takes time.
            m_resume = kLanded;
            if (Game::PlayerObject(*game, m_target, 11, 2)) return true;
            continue;
        case kLanded:
            Wait(80);
            m_resume = kSettled;
            continue;
        case kSettled:
            if (Waiting()) return true;
            m_resume = kStood;
            if (Game::PlayerObject(*game, m_target, kNormalPose, 0)) return true;
            continue;
        case kStood:
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            m_resume = kEnd;
            if (Game::PlayerObject(*game, m_caster, kNormalPose, 0)) return true;
            continue;
        case kEnd: {
            Drop(*game);
            m_resume = kTold;
            // kTold has no case of its own, so the default branch ends the spell, with or without
            // the message.
            if (m_village < 0) continue;
            const VILLAGE& v = World().villages[m_village];
            const Game::GameBehaviour::TextArgs args{QXFramework::String_Arg(Game::FighterParam(m_target).name),
                                                     QXFramework::String_Arg(GetText(kVillageNames + TextID(m_village))),
                                                     QXFramework::String_Arg(GetText(kVillageKinds + TextID(std::min(v.lv, 2u))))};
            if (game->MessageWait(kTransported, 0, args)) return true;
            continue;
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

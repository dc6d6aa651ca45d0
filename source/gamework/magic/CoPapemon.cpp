/*
 * Plays the taming scene as a resumable sequence, then writes the caster into the target's status
 * entry. States that poll (Approach, SetLoading, Waiting and the two visibility sums) leave
 * m_resume unchanged and return true until they are done; the others set the next state before a
 * call that may suspend. One run of sprite ids from kFirstSprite serves the falling pieces, the
 * landing effect and the flying sprites in turn, so each phase has to be over before the next
 * begins.
 */
#include "gamework/magic/CoPapemon.h"

#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/SpiteRules.h"

#include <cmath>
#include <numbers>

namespace GameWork {

namespace CoPapemonLocal {

constexpr int kBeastTamer = 29;
constexpr int kFallingSprites = 3;
constexpr int kFlyingSprites = 10;
constexpr int kPieceSet = 2;
constexpr int kMonsterSprite = 46;
constexpr int kLandingY = -16;
constexpr int kTenToTargets = 3;
constexpr int kPuppet = 29;
constexpr TextID kTamed = 2490;

// Sideways offset for an angle in degrees, cut toward zero: 45 gives 11, -45 gives -11, 90 gives
// 16.
int Sway(int angle) {
    return int(std::trunc(16.0 * std::sin(double(angle) * std::numbers::pi / 180.0)));
}

} // namespace CoPapemonLocal

CoPapemon::CoPapemon(int caster, int target) : CoSpiteSpell(caster, target, CoPapemonLocal::kBeastTamer) {}

bool CoPapemon::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoPapemonLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    // Worked out on entry to each call. kLoaded uses S itself, since it can be reached in the same
    // call as Approach, and its return lets kFall start with a fresh value.
    const int pieces = S + kPieceSet;
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m.InstallDrawHooks(*game);
            m_resume = kOpening;
            continue;
        case kOpening:
            if (Approach(*game, "Read F_EF_25", {"EFFECT25_00.spranm", "EFFECT25_01.spranm", "EFFECT25_02.spranm"}))
                return true;
            if (QXFramework::Main* main = game->GetMain())
                if (const auto monster = game->GetObject(m_target + kMonsterSprite)) main->SetObjectPriority(monster, 2);
            m_resume = kLoaded;
            continue;
        case kLoaded: {
            if (SetLoading(*game)) return true;
            for (int i = 0; i < kFallingSprites; ++i) {
                const SpiteRules::Falling f = SpiteRules::DrawTamerFalling();
                m_startX[std::size_t(i)] = f.x;
                m_sway[std::size_t(i)] = f.angle;
                Put(*game, kFirstSprite + i, S + kPieceSet, 0, f.x, f.y, 0x1111);
            }
            QXFramework::PlaySE(2);
            m_resume = kFall;
            return true;
        }
        case kFall: {
            // The pieces sway down; each one that comes near the monster turns into its landing
            // animation once, and the fall ends when none is visible any more.
            int visible = 0;
            for (int i = 0; i < kFallingSprites; ++i) {
                const int id = kFirstSprite + i;
                QXFramework::Position* piece = At(*game, id);
                if (!piece) continue;
                int& sway = m_sway[std::size_t(i)];
                // The swing is added to the fixed start x, not to the last x, so the piece does
                // not drift sideways. At 2 degrees a frame a full swing takes 180 frames, while
                // the piece sinks 1 a frame.
                piece->SetX(m_startX[std::size_t(i)] + Sway(sway));
                piece->MoveY(1);
                sway += 2;
                // Create puts sequence 1 in place of sequence 0, so the test fails from the next
                // frame on and the landing is not restarted. The first y that lands is -15.
                if (piece->GetY() > kLandingY && Sequence(*game, id) == 0)
                    Create(*game, id, pieces, 1, piece->GetX(), piece->GetY(), 0x1101);
            }
            // A missing piece adds nothing, so the fall can end even if a sprite could not be
            // made.
            for (int i = 0; i < kFallingSprites; ++i)
                if (const auto piece = Object(*game, kFirstSprite + i)) visible += piece->GetVisible();
            if (visible != 0) return true;
            QXFramework::PlaySE(1);
            Put(*game, kFirstSprite, pieces, 2, 0, 0, 0x1101);
            m_resume = kLanded;
            if (game->AnimeWait(kFirstSprite, false)) return true;
            continue;
        }
        case kLanded:
            m_resume = kFlashed;
            if (game->Flash(255, 255, 255, 0, 4, 8)) return true;
            continue;
        case kFlashed:
            m_frames = 4;
            m_resume = kFlashWait;
            continue;
        case kFlashWait:
            if (Waiting()) return true;
            Item::SetMainObjectPriority3(*game);
            for (int i = 0; i < kFlyingSprites; ++i) {
                // pointX holds two runs of ten here: 0-9 the x each sprite flies to, 10-19 a value
                // cleared for the new flight.
                m.pointX[std::size_t(kFlyingSprites + i)] = 0;
                Put(*game, kFirstSprite + i, pieces, 4, 0, 0, 0x1501);
                const SpiteRules::Point to = SpiteRules::DrawTamerFlight(i);
                m.pointX[std::size_t(i)] = std::int16_t(to.x);
                m.pointY[std::size_t(i)] = std::int16_t(to.y);
            }
            // Set only after all ten targets are in place, so the draw mode does not start on
            // values left by an earlier effect.
            m.drawMode = kTenToTargets;
            m_resume = kFlying;
            continue;
        case kFlying: {
            int visible = 0;
            for (int i = 0; i < kFlyingSprites; ++i)
                if (const auto sprite = Object(*game, kFirstSprite + i)) visible += sprite->GetVisible();
            if (visible != 0) return true;
            m.drawMode = 0;
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        }
        case kBrightened:
            m_resume = kStood;
            if (Game::PlayerObject(*game, m_target, kNormalPose, 0)) return true;
            continue;
        case kStood: {
            Drop(*game);
            // The next state is set before the null test, so a target without a record ends the
            // spell rather than running this state again.
            m_resume = kSaid;
            Param* target = TargetParam();
            if (!target) continue;
            // Written before the message, so the control is recorded whether or not the message
            // suspends.
            target->status[kPuppet] = m_caster;
            if (game->MessageWait(kTamed, 0, {QXFramework::String_Arg(target->name)})) return true;
            continue;
        }
        case kSaid:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

/*
 * Plays the spell as a state machine: each call runs on from the state in m_resume, returns true
 * while the spell goes on and false once it is finished. States set m_resume to the next state
 * before a call that may wait, so if there is no wait the same call simply goes on. The first half
 * plays at the caster, the second at the target after the scroll. The damage step's hitResult then
 * picks the ring and ailments or a short pause, and both paths meet at kBrightened. Several states
 * share m_frames and m_step, so each use sets them first.
 */
#include "gamework/magic/CoUramisairu.h"

#include "foundation/records/Param.h"
#include "foundation/text/GameText.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/EffectSetLoad.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/SpiteRules.h"

namespace GameWork {

namespace CoUramisairuLocal {

constexpr int kMeanMissile = 44;
constexpr int kMissile = 350;
constexpr int kLaunchPose = 3;
constexpr int kHoverFrames = 60;
constexpr int kRiseSteps = 40;
constexpr int kDiveFrames = 48;
// Over 48 frames this takes 1.59375 off the starting scale of 2.0 and leaves 0.40625, so it has to
// change together with kDiveFrames or the scale set in kBraceWait.
constexpr float kDiveShrink = 0.033203125f;
constexpr int kRingFrames = 60;
constexpr int kSpinSteps = 24;
constexpr int kFramesPerSpin = 10;
constexpr int kMissFrames = 20;
constexpr int kCasterPiecePriority = 9;
constexpr TextID kAfflicted = 2356;

} // namespace CoUramisairuLocal

CoUramisairu::CoUramisairu(int caster, int target) : CoSpiteSpell(caster, target, CoUramisairuLocal::kMeanMissile) {}

bool CoUramisairu::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoUramisairuLocal;
    // The cast gives null for a null self or any behaviour that is not a GameBehaviour; the spell
    // then finishes before it has loaded or drawn anything.
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            LoadSet("Read F_EF_20", {"EFFECT40_00.spranm", EffectSetLoad::Localized("EFFECT40_00.spranm")});
            m_resume = kPosed;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, kLaunchPose)) return true;
            continue;
        case kPosed:
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            m_resume = kLaunch;
            continue;
        case kLaunch:
            // m_resume is still kLaunch here, so the test is repeated on each call while the set
            // loads, and the sound and the first sprite start once, after it.
            if (SetLoading(*game)) return true;
            QXFramework::PlaySE(0);
            Put(*game, kMissile, S, 0, 0, -20, 0x1102);
            m_resume = kCharged;
            if (game->AnimeWait(kMissile, false)) return true;
            continue;
        case kCharged:
            QXFramework::PlaySE(1);
            Put(*game, kMissile, S, 2, 0, -20, 0x1501);
            m_resume = kHovered;
            if (game->AnimeWait(kMissile, false)) return true;
            continue;
        case kHovered:
            Put(*game, kMissile, S, 3, 0, -20, 0x1111);
            m_frames = kHoverFrames;
            m_resume = kHover;
            continue;
        case kHover:
            if (Waiting()) return true;
            Put(*game, kMissile, S, 4, 0, -20, 0x1501);
            m_resume = kArmed;
            if (game->AnimeWait(kMissile, false)) return true;
            continue;
        case kArmed:
            QXFramework::PlaySE(23);
            Put(*game, kMissile, S, 5, 0, -20, 0x1111);
            m_speed = 4;
            m_step = 0;
            m_resume = kRise;
            continue;
        case kRise:
            // The missile climbs faster and faster and leaves a trail sprite every second frame.
            if (m_step < kRiseSteps) {
                // If the missile sprite is missing, y stays 0 and the steps still count, so the
                // rise ends after 40 frames either way.
                int y = 0;
                if (QXFramework::Position* missile = At(*game, kMissile)) {
                    // m_speed holds quarter units: 4, 6, 8, 10 and so on give moves of 1, 1, 2, 2
                    // up to 20, 20, which is 420 units over the 40 steps.
                    missile->MoveY(-(m_speed >> 2));
                    y = missile->GetY();
                }
                m_speed += 2;
                // Odd steps 1 to 39 give the sprite numbers 352, 354 up to 390, so no trail sprite
                // takes the number of the missile or of another trail sprite. Each starts at the
                // height just reached.
                if (m_step % 2 == 1) Create(*game, kMissile + 1 + m_step, S, 6, 0, y, 0x1102);
                ++m_step;
                return true;
            }
            Hide(*game, kMissile);
            m_frames = kHoverFrames;
            m_resume = kRisen;
            continue;
        case kRisen:
            if (Waiting()) return true;
            if (QXFramework::Main* main = game->GetMain())
                if (const auto piece = main->GetObject(m_caster)) main->SetObjectPriority(piece, kCasterPiecePriority);
            ScrollTo(*game, m_target);
            m_resume = kStrikeScrolled;
            // Returns true without a test, so the target is posed on a later call than the one
            // that starts the scroll.
            return true;
        case kStrikeScrolled:
            m_resume = kBraced;
            if (Game::PlayerObject(*game, m_target, kBracePose, 0)) return true;
            continue;
        case kBraced:
            m_frames = 30;
            m_resume = kBraceWait;
            continue;
        case kBraceWait:
            if (Waiting()) return true;
            QXFramework::PlaySE(23);
            Put(*game, kMissile, S, 7, 196, -196, 0x111);
            m_scale = 2.0f;
            Scale(*game, kMissile, m_scale, m_scale);
            m_step = 0;
            m_resume = kDive;
            continue;
        case kDive:
            if (m_step < kDiveFrames) {
                // 48 moves of (-4, 4) bring the missile from (196, -196) to (4, -4), next to the
                // (0, 0) where the impact sprite is put.
                if (QXFramework::Position* missile = At(*game, kMissile)) missile->Move(-4, 4);
                m_scale -= kDiveShrink;
                Scale(*game, kMissile, m_scale, m_scale);
                ++m_step;
                return true;
            }
            QXFramework::PlaySE(21);
            m_resume = kDiveFlashed;
            if (game->Flash(255, 255, 255, 0, 4, 0)) return true;
            continue;
        case kDiveFlashed:
            QXFramework::PlaySE(155);
            Put(*game, kMissile, S, 8, 0, 0, 0x1101);
            m_resume = kImpactFlashed;
            if (game->Flash(0, 0, 0, 0, 8, 0)) return true;
            continue;
        case kImpactFlashed:
            m_resume = kImpact;
            if (game->AnimeWait(kMissile, false)) return true;
            continue;
        case kImpact:
            QXFramework::StopSE(155, 15);
            m_resume = kDamage;
            if (game->Flash(-150, -150, -150, 3, 0x110, 0)) return true;
            continue;
        case kDamage:
            m_resume = kDamaged;
            // The damage runs as a coroutine of its own, started on self. This state has to return
            // true to let it run, and hitResult is read only on the next call, in kDamaged.
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;
        case kDamaged:
            // A result of 0 leaves out the hurt pose, the ring, the ailments and the message, and
            // goes to kBrightened after 20 frames.
            if (m.hitResult == 0) {
                m_frames = kMissFrames;
                m_resume = kMissed;
                continue;
            }
            m_step = 0;
            m_resume = kRingPut;
            if (Game::PlayerObject(*game, m_target, kHurtPose, 3)) return true;
            continue;
        case kMissed:
            if (Waiting()) return true;
            m_resume = kBrightened;
            continue;
        case kRingPut:
            // The six ailment sprites join the ring one every 60 frames.
            if (m_step < kRingSprites) {
                Put(*game, kFirstSprite + m_step, S + 1, 9 + m_step, 0, 0, 0x11);
                m_frames = kRingFrames;
                m_resume = kRingCircle;
                continue;
            }
            m_step = 1;
            m_resume = kSpin;
            continue;
        case kRingCircle:
            // Counts m_frames by hand instead of through Waiting(), because the ring has to be
            // placed again on each of the 60 frames.
            if (m_frames > 0) {
                PlaceRing(*game, 1, true);
                --m_frames;
                return true;
            }
            ++m_step;
            m_resume = kRingPut;
            continue;
        case kSpin:
            // m_step runs from 1 to 24 and goes to PlaceRing in place of the fixed 1 used while
            // the ring filled. At 10 frames for each value this part lasts 240 frames.
            if (m_step <= kSpinSteps) {
                QXFramework::PlaySE(5);
                m_frames = kFramesPerSpin;
                m_resume = kSpinFrames;
                continue;
            }
            RemoveRing(*game);
            m_step = 0;
            m_resume = kAilments;
            continue;
        case kSpinFrames:
            if (m_frames > 0) {
                PlaceRing(*game, m_step, false);
                --m_frames;
                return true;
            }
            ++m_step;
            m_resume = kSpin;
            continue;
        case kAilments:
            if (m_step < int(SpiteRules::kMissileAilments.size())) {
                const int status = SpiteRules::kMissileAilments[std::size_t(m_step)];
                // Advances before the call because m_resume stays at kAilments: if PlSetStatus
                // waits, the next call takes the next ailment instead of setting this one again.
                ++m_step;
                if (game->PlSetStatus(m_target, status, 2)) return true;
                continue;
            }
            m_resume = kEntered;
            // Called once after the last ailment, not once for each of them.
            if (game->EntryStatusObject(m_target)) return true;
            continue;
        case kEntered:
            m_resume = kPosedHurt;
            if (Game::PlayerObject(*game, m_target, kHurtPose, 3)) return true;
            continue;
        case kPosedHurt: {
            m_resume = kSaid;
            const Param* target = TargetParam();
            // The message needs the target's name, so without a target record it is skipped and
            // the spell goes on to brighten the field.
            if (target && game->MessageWait(kAfflicted, 0, {QXFramework::String_Arg(target->name)})) return true;
            continue;
        }
        case kSaid:
            m_resume = kBrightened;
            continue;
        case kBrightened:
            m_resume = kEnd;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kEnd:
            m_resume = kDrop;
            if (Game::PlayerObject(*game, m_caster, kNormalPose, 0)) return true;
            continue;
        case kDrop:
            Drop(*game);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

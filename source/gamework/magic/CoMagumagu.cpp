/*
 * Plays one of three fire spells chosen by m_magic, or no picture at all for another number. The
 * states share an opening (mirror, pose, darkening, loading), split in kPresent and meet again in
 * kHit, which keeps the damage result for the ending. Movement and sky effects are steered through
 * fields of the shared Magic object such as drawMode and fxMode, so these must be set before the
 * sprites fly and cleared at the end. Each true return is a wait, and m_resume says where to go
 * on.
 */
#include "gamework/magic/CoMagumagu.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/magic/Magic.h"

#include <cstdlib>

namespace GameWork {

namespace CoMagumaguLocal {

constexpr int kMagma = 3;
constexpr int kMagmaPlus = 37;
constexpr int kMagmaDx = 4;
constexpr int kFireball = 350;
constexpr int kGreatFireball = 370;
constexpr int kBlasts = 360;
constexpr int kVolleySize = 8;
constexpr int kBlastSequence = 5;

} // namespace CoMagumaguLocal

CoMagumagu::CoMagumagu(int caster, int target, int magic) : CoDamageSpell(caster, magic) {
    m_target = target;
}

bool CoMagumagu::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoMagumaguLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            m.InstallDrawHooks(*game);
            // Changes the drawing priority of the current player's piece to 2; nothing is done if
            // Main or the piece is missing.
            if (QXFramework::Main* main = game->GetMain())
                if (const auto piece = main->GetObject(World().currentPlayer)) main->SetObjectPriority(piece, 2);
            // The next state is stored before the call because the outcome is not returned: it is
            // read from m.reflected on the next resume.
            m_resume = kMirrored;
            m.MagicMirror(m_caster, m_target, 0, self);
            return true;
        }
        case kMirrored:
            // A reflected spell ends here, before the caster's pose or the darkening, so there is
            // nothing to undo.
            if (m.reflected != 0) {
                m_resume = kFinished;
                return false;
            }
            m_resume = kPosed;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, 1)) return true;
            continue;
        case kPosed:
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            // The load is started before the scroll so that both run together; kLoaded waits for
            // whatever is left.
            LoadSet("Read F_EF_33", {"EFFECT33_00.spranm"});
            ScrollTo(*game, m_target);
            m_resume = kScrolled;
            return true;
        case kScrolled:
            Game::PlayerObject(*game, m_target, kBracePose, 0);
            m_resume = kLoaded;
            continue;
        case kLoaded:
            // The damage set is requested only after the spell's own set has arrived, and kPresent
            // then waits for that second one.
            if (SetLoading(*game)) return true;
            LoadDamageSet();
            m_resume = kPresent;
            continue;
        case kPresent:
            if (DamageSetLoading(*game)) return true;
            if (m_magic == kMagma) {
                m.drawMode = 1;
                QXFramework::PlaySE(23);
                Put(*game, kFireball, S, 0, 128, -128, 0x1112);
                m_resume = kFlying;
                return true;
            }
            if (m_magic == kMagmaPlus) {
                m.drawMode = 1;
                m.fxParam = -1;
                m.fxPhase = 0;
                // The balls queue up along a diagonal, 48 units apart, each shifted by -32 to 31.
                // Ball 0 gets an x of 96 to 159 and ball 7 one of 432 to 495, so they arrive one
                // after the other.
                for (int k = 0; k < kVolleySize; ++k) {
                    const int a = std::rand() % 64 - 32;
                    const int b = std::rand() % 64 - 32;
                    const int sequence = std::rand() % 2;
                    Put(*game, kFireball + k, S, sequence, a + 128 + 48 * k, b - 128 - 48 * k, 0x1111);
                }
                QXFramework::PlaySE(23);
                m_resume = kVolley;
                return true;
            }
            if (m_magic == kMagmaDx) {
                m.drawMode = 2;
                m.fxPhase = 0;
                // m_tint counts the frames of the hanging phase, from -150 up to 0.
                m_tint = -150;
                Put(*game, kGreatFireball, S, 4, 0, -200, 0x1111);
                m_resume = kGreatFall;
                continue;
            }
            // Other spell numbers show no fire and deal no damage here; a hit of 0 also skips
            // CHK_NITORO.
            m_hit = 0;
            m_resume = kNitro;
            continue;
        case kFlying: {
            // The fireball drifts down and to the left (drawMode 1) until it reaches the target.
            auto* fireball = At(*game, kFireball);
            // Waits while x is 16 or more. A missing fireball counts as arrived, and its blast
            // goes to 0, 0.
            if (fireball && fireball->GetX() >= 16) return true;
            const int x = fireball ? fireball->GetX() : 0;
            const int y = fireball ? fireball->GetY() : 0;
            Shake(16);
            Create(*game, kFireball, S, kBlastSequence, x, y, 0x1101);
            m_resume = kBlasted;
            if (game->Flash(255, -150, -150, 3, 0, 8)) return true;
            continue;
        }
        case kBlasted:
            QXFramework::PlaySE(51);
            // mgc_damage leaves its result in m.hitResult, which kHit reads after the wait.
            m_resume = kHit;
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;
        case kVolley: {
            for (int k = 0; k < kVolleySize; ++k) {
                auto* ball = At(*game, kFireball + k);
                // A ball already turned into its blast keeps its id, so the sequence number tells
                // the two apart and stops a second explosion.
                if (!ball || Sequence(*game, kFireball + k) == kBlastSequence) continue;
                // A ball flies on only while both limits hold; crossing either one sets it off
                // where it is.
                if (ball->GetX() >= 16 && ball->GetY() <= -16) continue;
                m.fxMode = 5;
                const int x = ball->GetX();
                const int y = ball->GetY();
                Create(*game, kFireball + k, S, kBlastSequence, x, y, 0x1101);
                game->FlashSet({{150, -150, -150}, {-150, -150, -150}, 3, 8});
                QXFramework::PlaySE(51);
            }
            // Once fxMode is 5, fxParam goes back to 16 whenever fxPhase is a multiple of 6.
            if (m.fxMode == 5 && m.fxPhase % 6 == 0) m.fxParam = 16;
            // Damage waits until no ball is still flying. Exploding balls and ids without an
            // object do not hold it up.
            for (int k = 0; k < kVolleySize; ++k)
                if (Object(*game, kFireball + k) && Sequence(*game, kFireball + k) != kBlastSequence) return true;
            m_resume = kHit;
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;
        }
        case kGreatFall: {
            // The great fireball hangs over the target while the sky reddens and embers fall.
            if (m_tint == 0) {
                m_speed = 2;
                m_resume = kGreatDrop;
                continue;
            }
            // About one frame in ten starts an ember in the first free slot, and the break keeps
            // it to one. With all eight slots busy nothing falls.
            if (std::rand() % 10 == 0)
                for (int id = kFireball; id < kFireball + kVolleySize; ++id) {
                    if (!Gone(*game, id)) continue;
                    const bool big = std::rand() % 2 == 0;
                    const int x = std::rand() % 160 - 80;
                    Put(*game, id, S, big ? 2 : 3, x, -128, big ? 0x1111 : 0x1110);
                    QXFramework::PlaySE(23);
                    break;
                }
            if (m.fxMode == 5 && m.fxPhase % 6 == 0) m.fxParam = 16;
            // The result is ignored on purpose of timing: this state already returns once a frame
            // and sets a new tint each time.
            game->Flash(m_tint, -150, -150, 3, 1 + 0x100, 0);
            // Of the values -150 to -1, 37 are multiples of 4 (-148 to -4), so the fireball sinks
            // 37 steps of 1 during this phase.
            if (m_tint % 4 == 0)
                if (auto* great = At(*game, kGreatFireball)) great->MoveY(1);
            m_tint += 1;
            if (m_tint == -100) QXFramework::PlaySE(52);
            return true;
        }
        case kGreatDrop: {
            auto* great = At(*game, kGreatFireball);
            if (great && great->GetY() <= -24) {
                // Whole-number division makes a slow start: speeds 2 to 14 move it by 0 for seven
                // frames, 16 to 30 by 1 for eight frames, then 32 to 46 by 2, until y is above
                // -24.
                great->MoveY(m_speed / 16);
                m_speed += 2;
                return true;
            }
            QXFramework::PlaySE(21);
            m_resume = kGreatLanded;
            if (game->Flash(255, -150, -150, 0, 4, 0)) return true;
            continue;
        }
        case kGreatLanded:
            Hide(*game, kGreatFireball);
            Shake(20);
            game->Flash(-150, -150, -150, 3, 8 + 0x100, 0);
            QXFramework::PlaySE(22);
            m_count = 0;
            m_resume = kFragments;
            continue;
        case kFragments:
            // One blast a frame for eight frames, each offset by -24 to 23. The count rises even
            // if a slot is still in use, so the state cannot stall.
            if (m_count < kVolleySize) {
                if (Gone(*game, kBlasts + m_count)) {
                    const int x = std::rand() % 48 - 24;
                    const int y = std::rand() % 48 - 24;
                    Put(*game, kBlasts + m_count, S, kBlastSequence, x, y, 0x1101);
                }
                ++m_count;
                return true;
            }
            m_resume = kHit;
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;
        case kHit:
            // Copied into a member so that kNitro can test it whether the spell came through kHit
            // or set it to 0 itself.
            m_hit = m.hitResult;
            m_resume = kNitro;
            continue;
        case kNitro:
            // The special drawing is switched off and the sprites dropped before the follow-up and
            // the brightening.
            m.drawMode = 0;
            Drop(*game);
            m_resume = kBrightened;
            if (m_hit != 0) {
                m.CHK_NITORO(m_caster, m_target, self);
                return true;
            }
            continue;
        case kBrightened:
            m_resume = kEnd;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kEnd:
            // The caster goes back to the normal pose last, once the board is bright again.
            Game::PlayerObject(*game, m_caster, kNormalPose, 0);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

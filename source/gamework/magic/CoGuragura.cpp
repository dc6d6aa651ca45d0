/*
 * Brings the quake to each listed fighter in turn as a state machine: travel, mirror check,
 * rumble, the rocks and debris of the stronger spells, damage, and brightening before the next
 * target. m_resume is set before any step that may wait, so the next call goes on behind it. The
 * shaking and dust are steered through the mode fields of the shared Magic object, which also
 * brings back the results of the mirror check and the damage step. m_pass serves both the rumble
 * and the debris, so it has to be reset before each.
 */
#include "gamework/magic/CoGuragura.h"

#include "foundation/records/PlayerParam.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/ObjMoveStep.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/Item.h"
#include "gamework/magic/CoGoToSquare.h"
#include "gamework/magic/Magic.h"

#include <cstdlib>

namespace GameWork {

namespace CoGuraguraLocal {

constexpr int kQuakePlus = 41;
constexpr int kQuakeDx = 42;
constexpr int kRumbleSound = 155;
constexpr int kRumblePasses = 221;
constexpr int kRock = 350;
constexpr int kFragment = 360;
constexpr int kFragmentCount = 10;
constexpr int kFirstDebris = 410;
constexpr int kDebrisCount = 20;
constexpr int kGreatRock = 354;
constexpr int kGreatRockPass = 200;

} // namespace CoGuraguraLocal

bool CoGuragura::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoGuraguraLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m.InstallDrawHooks(*game);
            m_entry = 0;
            m_resume = kNext;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, 1)) return true;
            continue;
        case kNext:
            if (m_entry >= Targets().size()) {
                m_resume = kEnd;
                // With nobody on the list only the poses play.
                if (Game::IsPlayerFighter(m_caster) && !Targets().empty()) {
                    // m_resume is already kEnd, so the caster takes its normal pose only after the
                    // board is back on its square.
                    game->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoGoToSquare>(m_caster, true));
                    return true;
                }
                continue;
            }
            m_target = Targets()[m_entry];
            m_resume = kThere;
            game->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoGoToSquare>(m_target, true));
            return true;
        case kThere:
            m_resume = kMirrored;
            m.MagicMirror(m_caster, m_target, 1, self);
            return true;
        case kMirrored:
            // Reflected spells leave before Darken and LoadSet, so this path needs neither Drop
            // nor FieldBrighten.
            if (m.reflected != 0) {
                ++m_entry;
                m_resume = kNext;
                continue;
            }
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            LoadSet("Read F_EF_41", {"EFFECT41_00.spranm"});
            Game::PlayerObject(*game, m_target, kBracePose, 0);
            m_resume = kLoaded;
            continue;
        case kLoaded:
            if (SetLoading(*game)) return true;
            // These fields must be set after the set has loaded. fxMode stays at 5 through the
            // rocks, the debris and the hit, and kShaken waits for it to return to 0.
            m.fxMode = 5;
            m.drawMode = 6;
            m.fxParam = 8;
            m.fxPhase = 0;
            QXFramework::PlaySE(kRumbleSound);
            m_pass = 0;
            m_resume = kRumble;
            continue;
        case kRumble:
            if (m_pass >= kRumblePasses) {
                m.drawMode = 7;
                m_rock = 0;
                // Plain Quake has neither rocks nor debris and goes straight to the closing flash.
                m_resume = m_magic == kQuakePlus || m_magic == kQuakeDx ? kRockNext : kSettle;
                continue;
            }
            ++m_pass;
            // One frame makes a normal pass yield once. A pass with lightning, about one in forty,
            // has 4 and yields four times, after any wait for the flash itself.
            m_frames = 1;
            m_resume = kRumblePause;
            if (std::rand() % 40 == 0) {
                QXFramework::PlaySE(50);
                m_frames += 3;
                if (game->Flash(255, 255, 255, 3, 0, 3)) return true;
            }
            continue;
        case kRumblePause:
            if (m_frames-- > 0) return true;
            m_resume = kRumble;
            continue;
        case kRockNext: {
            if (m_rock >= 3) {
                m_pass = 0;
                // After the third rock only Quake DX goes on to the debris; Quake+ settles here.
                m_resume = m_magic == kQuakeDx ? kDebris : kSettle;
                continue;
            }
            const Param& p = Game::FighterParam(m_target);
            const auto [dx, dy] = kRockOffsets[std::size_t(m_rock)];
            // Squares are 24 wide and high. For a target at cx 10, cy 5, the first rock (-60, 20)
            // gives x = 240 - 148 - 60 = 32 and y = 120 - 108 + 20 = 32.
            Put(*game, kRock + m_rock, S, 0, int(p.cx) * 24 - 148 + dx, int(p.cy) * 24 - 108 + dy, 0x421);
            QXFramework::PlaySE(6);
            m_resume = kRockLanded;
            if (game->AnimeWait(kRock + m_rock, false)) return true;
            continue;
        }
        case kRockLanded: {
            const Param& p = Game::FighterParam(m_target);
            const auto [dx, dy] = kRockOffsets[std::size_t(m_rock)];
            // Puts the same object again with sequence 1 in place of the falling one, at the same
            // spot, once the landing animation has ended.
            Put(*game, kRock + m_rock, S, 1, int(p.cx) * 24 - 148 + dx, int(p.cy) * 24 - 108 + dy, 0x421);
            for (int j = 0; j < kFragmentCount; ++j) {
                m_arrived[std::size_t(j)] = false;
                // Gives sequence 4 or 6, one of two looks picked at random.
                const int sequence = (std::rand() % 2) * 2 + 4;
                Create(*game, kFragment + j, S, sequence, dx, dy, 0x500);
                // Each fragment starts at the rock's offset and heads for a point 80 to the left
                // up to 79 to the right of it, at height -130. The goals are kept in the Magic
                // object because the fragments move over many calls.
                m.pointX[std::size_t(j)] = std::int16_t(dx + std::rand() % 160 - 80);
                m.pointY[std::size_t(j)] = -130;
            }
            m_resume = kFragments;
            return true;
        }
        case kFragments: {
            bool all = true;
            for (int j = 0; j < kFragmentCount; ++j) {
                // Arrived fragments are no longer moved, and the next rock waits until all ten are
                // there. A result of -1 from ObjMoveStep marks the arrival.
                if (m_arrived[std::size_t(j)]) continue;
                m_arrived[std::size_t(j)] =
                    Game::ObjMoveStep(kFragment + j, m.pointX[std::size_t(j)], m.pointY[std::size_t(j)], 8, *game) == -1;
                all = all && m_arrived[std::size_t(j)];
            }
            if (!all) return true;
            ++m_rock;
            m_resume = kRockNext;
            continue;
        }
        case kDebris: {
            // From the great rock's pass on, the passes end once it is gone.
            if (m_pass > kGreatRockPass && Gone(*game, kGreatRock)) {
                m_resume = kSettle;
                continue;
            }
            // In about one pass of eight, one piece of debris is put into the first free slot; if
            // all twenty are in use, none is added.
            if (std::rand() % 8 == 0)
                for (int j = 0; j < kDebrisCount; ++j) {
                    if (!Gone(*game, kFirstDebris + j)) continue;
                    const int sequence = kDebrisSequences[std::size_t(std::rand() % 4)];
                    const int x = std::rand() % 160 - 80;
                    Put(*game, kFirstDebris + j, S, sequence, x, 0, 0x111);
                    break;
                }
            for (int j = 0; j < kDebrisCount; ++j)
                if (auto* debris = At(*game, kFirstDebris + j)) {
                    debris->MoveY(-8);
                    // Hiding a piece above -129 frees its slot for a new one: at -128 it still
                    // rises, at -136 it is taken away.
                    if (debris->GetY() < -129) Hide(*game, kFirstDebris + j);
                }
            // The great rock is put exactly once, at pass 200. The end test above looks only at
            // later passes, so it cannot take the rock for gone before it has come.
            if (m_pass == kGreatRockPass) {
                QXFramework::PlaySE(125);
                Put(*game, kGreatRock, S, 8, 0, 0, 0x101);
            }
            ++m_pass;
            return true;
        }
        case kSettle:
            m.drawMode = 0;
            m_resume = kFlashed;
            if (game->Flash(255, 255, 255, 0, 4, 16)) return true;
            continue;
        case kFlashed:
            QXFramework::StopSE(kRumbleSound, 5);
            // The range covers every object this spell puts: rocks 350 to 352, the great rock 354,
            // fragments 360 to 369 and debris 410 to 429. Pieces still on the way are removed here
            // too.
            for (int id = 350; id <= 449; ++id)
                Hide(*game, id);
            m_frames = 8;
            m_resume = kHit;
            continue;
        case kHit:
            // Holds for eight calls after the clean-up before the damage step starts.
            if (m_frames-- > 0) return true;
            Item::SetMainObjectPriority3(*game);
            m_resume = kShaken;
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;
        case kShaken:
            // The shake runs out by itself.
            if (m.fxMode != 0) return true;
            m.fxMode = 0;
            m_hit = m.hitResult;
            // The result is copied and the set dropped before the Nitroglycerin check, which runs
            // for a nonzero result only.
            Drop(*game);
            m_resume = kNitro;
            if (m_hit != 0) {
                m.CHK_NITORO(m_caster, m_target, self);
                return true;
            }
            continue;
        case kNitro:
            // Done for every target that was darkened, since the board fades to another square
            // next and darkens again there.
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            ++m_entry;
            m_resume = kNext;
            continue;
        case kEnd:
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

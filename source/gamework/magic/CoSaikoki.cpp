/*
 * Lifts a fighter or a rock through a state machine that keeps its place in m_resume and returns
 * true for each wait. Both kinds of target share the opening, the orbiting sparks, the particles
 * and the final hover. They part twice: a rock skips the brace pose, and later it goes directly to
 * the hover, while a player first passes through the poses, the cleared battle and the set-up of
 * the flying piece. The effect's shared state lies in the Magic record from Effects(), whose draw
 * hooks are installed before anything else.
 */
#include "gamework/magic/CoSaikoki.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/FieldMapBase.h"
#include "framework/object/Object.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "gamework/magic/Magic.h"
#include "random/CRandom.h"

#include <cmath>

namespace GameWork {

namespace CoSaikokiLocal {

constexpr int kTelekinesis = 24;
constexpr int kParticleCount = 20;
constexpr int kRockSprites = 57;
constexpr double kPi = 3.14159265358979323846;

} // namespace CoSaikokiLocal

CoSaikoki::CoSaikoki(int caster, int target) : CoPieceSpell(caster, target, CoSaikokiLocal::kTelekinesis) {}

// Fills two halves of the point arrays: entries 0-19 hold the start, 20-39 the speed and counter,
// so k must stay within 0-19. Both branches draw twice, which keeps the total at five whichever
// edge comes up, and separate statements fix the order of the draws.
int CoSaikoki::DrawParticle(int k) {
    Magic& m = Effects();
    const std::size_t i = std::size_t(k);
    const int row = int(CRandom::Rand() % 5u);
    const std::uint32_t r1 = CRandom::Rand();
    // Odd picks the left or right edge with y from -160 to 159; even picks the top or bottom with
    // x from -214 to 213. For example, r1 = 7, r2 = 4 and r3 = 330 start the particle at (234,
    // -150).
    if (r1 % 2u == 1) {
        const std::uint32_t r2 = CRandom::Rand();
        m.pointX[i] = std::int16_t(r2 % 2u == 1 ? -234 : 234);
        const std::uint32_t r3 = CRandom::Rand();
        m.pointY[i] = std::int16_t(int(r3 % 320u) - 160);
    } else {
        const std::uint32_t r2 = CRandom::Rand();
        m.pointX[i] = std::int16_t(int(r2 % 428u) - 214);
        const std::uint32_t r3 = CRandom::Rand();
        m.pointY[i] = std::int16_t(r3 % 2u == 1 ? -160 : 160);
    }
    const std::uint32_t r4 = CRandom::Rand();
    // A speed of 3, 4 or 5.
    m.pointX[20 + i] = std::int16_t(r4 % 3u + 3);
    m.pointY[20 + i] = 0;
    return row;
}

bool CoSaikoki::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoSaikokiLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // Checked on every call, because the states below index the rocks and use the target's record
    // without testing the number again.
    const bool known = Rock() ? m_target - Magic::kFirstRock < WorldRecord::kRockCount
                              : Game::GetFighterParams(m_target).second != nullptr;
    if (!game || !known) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m.InstallDrawHooks(*game);
            LoadSet("Read F_EF_09", {"EFFECT09_00.spranm", "EFFECT09_01.spranm"});
            m_resume = kPosed;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, 1)) return true;
            continue;
        case kPosed:
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            if (Rock()) {
                const ROCK& rock = World().rocks[m_target - Magic::kFirstRock];
                ScrollToSquare(*game, int(rock.cx), int(rock.cy));
                if (QXFramework::Main* main = game->GetMain())
                    if (const auto sprite = game->GetObject(m_target - kRockSprites)) main->SetObjectPriority(sprite, 2);
                m_resume = kLoading;
                return true;
            }
            ScrollTo(*game, m_target);
            m_resume = kScrolled;
            return true;
        case kScrolled:
            m_resume = kLoading;
            if (Game::PlayerObject(*game, m_target, kBracePose, 0)) return true;
            continue;
        case kLoading:
            // Stays in this state until the effect set has loaded; the sprites below are put up
            // only after that.
            if (SetLoading(*game)) return true;
            m.fxParam = S;
            QXFramework::PlaySE(2);
            Put(*game, 350, S, 5, 0, 0, 0x111);
            Put(*game, 351, S, 5, 0, 0, 0x111);
            m_angle[0] = 0;
            m_angle[1] = 180;
            m_divisor = 64;
            m.fxPhase = 0;
            m.fxMode = 4;
            m_resume = kOrbit;
            continue;
        case kOrbit:
            // Each frame places the sparks and then raises the divisor, so 64 to 260 gives 197
            // frames. The distance 4096 / divisor falls from 64 to about 15.75, and the call that
            // finds 261 goes on to the particles without a wait.
            if (m_divisor > 260) {
                m_resume = kParticles;
                continue;
            }
            for (int s = 0; s < 2; ++s) {
                const double a = m_angle[s] * kPi / 180.0;
                if (auto* spark = At(*game, 350 + s))
                    spark->SetPosition(int(std::trunc(std::sin(a) / m_divisor * 4096.0)),
                                       int(std::trunc(-std::cos(a) / m_divisor * 4096.0)));
                m_angle[s] -= 3;
            }
            ++m_divisor;
            return true;
        case kParticles:
            m.fxPhase = 1;
            for (int k = 0; k < kParticleCount; ++k) {
                // The first two particles take over the sparks' objects 350 and 351.
                Put(*game, 350 + k, S, 5, 0, 0, 0x111);
                // Drawn outside the object test below, so the loop uses 100 draws even if a
                // particle object is missing.
                const int row = DrawParticle(k);
                if (auto* particle = dynamic_cast<QXFramework::Object2DBase*>(Object(*game, 350 + k).get()))
                    particle->SetPaletteBank(row);
            }
            QXFramework::PlaySE(1);
            if (Rock()) {
                Put(*game, m_target - kRockSprites, 3, 0, 0, 0, 18);
                Wait(80);
                m_resume = kHover;
                continue;
            }
            m_resume = kLifted;
            if (Game::PlayerObject(*game, m_target, 22, 1)) return true;
            continue;
        case kLifted:
            m_resume = kStood;
            if (Game::PlayerObject(*game, m_target, kNormalPose, 0)) return true;
            continue;
        case kStood:
            Wait(2);
            m_resume = kPause;
            continue;
        case kPause:
            if (Waiting()) return true;
            // The entry check looked only at the second record of the pair, so the player record
            // needs its own test.
            if (PlayerParam* player = Game::GetFighterParams(m_target).first) player->battle = 0;
            m_resume = kSprites;
            if (Game::InitSprite(*game)) return true;
            continue;
        case kSprites: {
            m.InitFlyPiece(m_target);
            // Written after InitFlyPiece, so that the piece's own position is what stands in
            // flyPiece.
            if (const QXFramework::Position* piece = PieceAt(*game, m_target)) {
                m.flyPiece[Magic::kFlyX] = piece->GetX();
                m.flyPiece[Magic::kFlyY] = piece->GetY();
            }
            Game::LiftOrigin = {0, 0};
            if (QXFramework::Main* main = game->GetMain())
                if (const auto map = main->GetFieldMap()) Game::LiftOrigin = {map->GetX(), map->GetY()};
            // Switched on last, once the piece's position and the lift origin are in place.
            m.drawMode = 5;
            Wait(80);
            m_resume = kHover;
            continue;
        }
        case kHover:
            if (Waiting()) return true;
            // Covers all twenty particles, 350 to 369. Here drawMode stays as it is, so a lifted
            // piece keeps flying.
            for (int id = 350; id <= 369; ++id)
                Hide(*game, id);
            m.fxMode = 0;
            m_resume = kEnd;
            continue;
        case kEnd:
            if (Closing(*game, m_caster)) return true;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

/*
 * Drives the spell as one long state machine in two parts: kBegin to kBlack play the blast at the
 * caster, and kNext to kFaded repeat for each entry of Targets(). The lines of light, the mirror
 * result and the hit result live in the shared Magic object; the steps that compute the results
 * are started in one state and read in the next. The sprite set is dropped after the blast and
 * after each bomb, so every target that is not mirrored loads it again. States store the next one
 * in m_resume before any call that may wait.
 */
#include "gamework/magic/CoBommer.h"

#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/magic/CoGoToSquare.h"
#include "gamework/magic/Magic.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork {

namespace CoBommerLocal {

constexpr int kCrashBomb = 43;
// The bomb, glow and trail ids must stay consecutive, since the flight moves them with one loop
// from kBomb to kTrail. Sparks take the ids from 353 up.
constexpr int kBomb = 350;
constexpr int kGlow = 351;
constexpr int kTrail = 352;
constexpr int kLineAttr = 0x50000000;
constexpr int kBlastLines = 200;
constexpr int kBandLines = 30;
constexpr int kRumble = 155;
// 48 frames of this bring the glow from scale 0 to 4080 / 4096, just under full size.
constexpr float kGrowth = 85.0f / 4096.0f;

// Changes both ends of the line alike. Colours stop at 0 when darkening but have no upper limit
// here, so callers must keep their sums in range.
void AddColour(Magic::Line& line, int delta) {
    for (std::int32_t* c : {&line.red0, &line.green0, &line.blue0, &line.red1, &line.green1, &line.blue1})
        *c = std::max(0, *c + delta);
}

} // namespace CoBommerLocal

void CoBommer::ClearLines() {
    Effects().lines.fill(Magic::Line{});
}

bool CoBommer::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoBommerLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& m = Effects();
    // Worked out on every call, because both the blast and the later flight need it and locals do
    // not outlive a frame.
    const int bombSequence = m_magic == kCrashBomb ? 5 : 3;
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // The hooks and cleared lines come before anything is drawn, so no lines left in the
            // shared object show up.
            m.InstallDrawHooks(*game);
            ClearLines();
            LoadSet("Read F_EF_37", {"EFFECT37_00.spranm", "EFFECT37_01.spranm", "EFFECT37_02.spranm",
                                     "EFFECT37_03.spranm"});
            m_resume = kPosed;
            if (Game::PlayerObject(*game, m_caster, kSpellPose, 3)) return true;
            continue;
        case kPosed:
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            m_resume = kLoaded;
            continue;
        case kLoaded:
            // m_resume stays at kLoaded while this returns true, so the state is polled each frame
            // and no sprite is created before the set is ready.
            if (SetLoading(*game)) return true;
            QXFramework::PlaySE(0);
            CreateAt(*game, kBomb, S, 0, 0, -58, 0x1502);
            m_resume = kBurst;
            if (game->AnimeWait(kBomb, false)) return true;
            continue;
        case kBurst:
            CreateAt(*game, kBomb, S, 1, 0, -58, 0x1112);
            m_frames = 60;
            m_resume = kCharge;
            continue;
        case kCharge:
            // Waits 60 frames, then falls through to create the glow.
            if (m_frames-- > 0) return true;
            CreateAt(*game, kGlow, S, bombSequence, 0, -58, 0x111);
            Scale(*game, kGlow, 0.0f, 0.0f);
            m_count = 0;
            m_resume = kGrow;
            continue;
        case kGrow:
            if (m_count < 48) {
                if (auto* glow = dynamic_cast<QXFramework::Object2DBase*>(Object(*game, kGlow).get()))
                    glow->SetScale(glow->GetScaleX() + kGrowth, glow->GetScaleY() + kGrowth);
                ++m_count;
                return true;
            }
            CreateAt(*game, kBomb, S, 2, 0, -58, 0x1102);
            m.drawMode = 8;
            m.lineCount = kBlastLines;
            // Prepares 200 black rows across the screen, from y -160 to 39. The middle pair, 99
            // and 100, lies at -61 and -60, close to the bomb at -58.
            for (int k = 0; k < kBlastLines; ++k) {
                Magic::Line& line = m.lines[std::size_t(k)];
                line = Magic::Line{};
                line.attr = kLineAttr;
                line.x0 = -320;
                line.y0 = k - 160;
                line.x1 = 320;
                line.y1 = k - 160;
            }
            QXFramework::PlaySE(54);
            // Starts at 1 so that the first frame already lights the middle pair.
            m_count = 1;
            m_resume = kSpread;
            return true;
        case kSpread:
            // The light spreads from the middle rows outward.
            if (m_count < 80) {
                // Each frame lights one more row on both sides and brightens those already lit.
                // After 79 frames rows 99 and 100 have 79 * 3 = 237, while the outermost, 21 and
                // 178, have 3.
                for (int j = 0; j < m_count; ++j) {
                    AddColour(m.lines[std::size_t(99 - j)], 3);
                    AddColour(m.lines[std::size_t(100 + j)], 3);
                }
                ++m_count;
                return true;
            }
            m_resume = kWhite;
            if (game->Flash(255, 255, 255, 0, 8, 0)) return true;
            continue;
        case kWhite:
            // Done once the white flash has been played, so the glow and the lines go while they
            // are covered.
            m.drawMode = 0;
            Hide(*game, kGlow);
            Drop(*game);
            m_resume = kFadedOut;
            if (game->FadeOut(1)) return true;
            continue;
        case kFadedOut:
            m_resume = kBlack;
            if (game->Flash(0, 0, 0, 0, 1, 0)) return true;
            continue;
        case kBlack:
            if (QXFramework::Main* main = game->GetMain())
                if (const auto piece = main->GetObject(m_caster)) main->SetObjectPriority(piece, 9);
            m_entry = 0;
            m_resume = kNext;
            continue;
        case kNext:
            // Also ends the spell at once when the target list is empty. Only a player caster
            // takes the way back to its square, through kHome.
            if (m_entry >= Targets().size()) {
                m_resume = kEnd;
                if (Game::IsPlayerFighter(m_caster)) {
                    m_resume = kHome;
                    game->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoGoToSquare>(m_caster, false));
                    return true;
                }
                continue;
            }
            m_target = Targets()[m_entry];
            // Wipes the light of the blast or of the previous target before the board moves.
            ClearLines();
            m_resume = kThere;
            game->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoGoToSquare>(m_target, false));
            return true;
        case kThere:
            m_resume = kMirrored;
            m.MagicMirror(m_caster, m_target, 1, self);
            return true;
        // The mirror step has left its answer in m.reflected. A reflected spell skips this
        // target's bomb, damage and Nitroglycerin check altogether.
        case kMirrored:
            if (m.reflected != 0) {
                ++m_entry;
                m_resume = kNext;
                continue;
            }
            m_resume = kTargetDark;
            if (Darken(*game)) return true;
            continue;
        case kTargetDark:
            AfterDarken(*game);
            LoadSet("Read F_EF_37", {"EFFECT37_00.spranm", "EFFECT37_01.spranm", "EFFECT37_02.spranm",
                                     "EFFECT37_03.spranm"});
            // The result is ignored on purpose of the flow: loading goes on without waiting for
            // the pose.
            Game::PlayerObject(*game, m_target, kBracePose, 0);
            m_resume = kTargetLoaded;
            continue;
        case kTargetLoaded: {
            if (SetLoading(*game)) return true;
            m.drawMode = 8;
            CreateAt(*game, kBomb, S, bombSequence, 360, -8, 0x111);
            CreateAt(*game, kTrail, S, 6, 360, -8, 0x112);
            CreateAt(*game, kGlow, S, 4, 380, -8, 0x1112);
            m.lineCount = kBandLines;
            int level = 0;
            for (int j = 0; j < kBandLines; ++j) {
                Magic::Line& line = m.lines[std::size_t(j)];
                const int c = 10 * level + 5;
                // Both ends start at x 360, so the band has no length yet. The flight moves only
                // x0, which stretches the band out behind the bomb.
                line = Magic::Line{kLineAttr, 360, j - 26, 360, j - 26, c, c, c, c, c, c};
                level += j < 15 ? 1 : -1;
            }
            QXFramework::PlaySE(23);
            // Sparks start at id 350 + 3, past the bomb, glow and trail. The reset lets each
            // target use the same ids again.
            m_trail = 3;
            m_x = 360;
            m_resume = kFlight;
            return true;
        }
        case kFlight: {
            // 360 is a multiple of 12, so m_x is exactly 0 on frame 30, as the test for the
            // target's pose needs. A new start or speed must keep this. The flight ends on frame
            // 62, at -384.
            m_x -= 12;
            for (int j = 0; j < kBandLines; ++j)
                m.lines[std::size_t(j)].x0 -= 12;
            for (int id = kBomb; id <= kTrail; ++id)
                if (auto* at = At(*game, id)) at->MoveX(-12);
            // The magic test comes first, so the Flash Bomb draws no numbers. The Crash Bomb draws
            // once a frame and once more for each spark; a changed number or order of draws would
            // shift the later ones.
            if (m_magic == kCrashBomb && CRandom::GetInstance()->Next(0x7fffffff) % 3 == 0) {
                const std::uint32_t r = CRandom::GetInstance()->Next(0x7fffffff);
                // Without the glow sprite the spark falls back on m_x + 20 and -8, where the glow
                // would be, so the draws and the ids stay the same.
                const auto* glow = At(*game, kGlow);
                const int x = (glow ? glow->GetX() : m_x + 20) + 20;
                // The remainder is 0 to 29, which spreads sparks from 10 below the glow's y to 19
                // above it.
                const int y = (glow ? glow->GetY() : -8) + 10 - int(r % 30);
                Create(*game, kBomb + m_trail, S + 1, 0, x, y, 0x101);
                ++m_trail;
            }
            if (m_x <= -381) {
                Shake(16);
                QXFramework::PlaySE(kRumble);
                m_count = 70;
                m_resume = kBlast;
                return true;
            }
            // The target braces as the bomb reaches it; the bomb flies on.
            if (m_x == 0 && Game::PlayerObject(*game, m_target, 22, 5)) return true;
            return true;
        }
        case kBlast:
            // For 70 frames the sprites fly on while the light fades by 2 a frame. The brightest
            // line goes from 155 to 15; a line at 5 reaches 0 in three frames and stays there.
            if (m_count-- > 0) {
                for (int id = kBomb; id <= kTrail; ++id)
                    if (auto* at = At(*game, id)) at->MoveX(-12);
                for (Magic::Line& line : m.lines)
                    AddColour(line, -2);
                return true;
            }
            // Ends the rumble that the flight started in its last frame.
            QXFramework::StopSE(kRumble, 5);
            Hide(*game, kBomb);
            Hide(*game, kGlow);
            Hide(*game, kTrail);
            Drop(*game);
            m_resume = kHit;
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;
        case kHit:
            // Copied out of the shared object before the next step runs. A result of 0 skips the
            // Nitroglycerin check.
            m_hit = m.hitResult;
            m_resume = kNitro;
            if (m_hit != 0) {
                m.CHK_NITORO(m_caster, m_target, self);
                return true;
            }
            continue;
        case kNitro:
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            m_resume = kFaded;
            if (game->FadeOut(32)) return true;
            continue;
        case kFaded:
            // Moves to the next target only after the fade, so kNext changes the board while it is
            // faded out.
            ++m_entry;
            m_resume = kNext;
            continue;
        // Both ways out meet here: whether or not the board went back, the caster returns to its
        // normal pose.
        case kHome:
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

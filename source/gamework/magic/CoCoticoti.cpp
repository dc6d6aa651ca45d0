/*
 * Runs the ice spells as one resumable state machine. Each call continues at m_resume, and a step
 * stores its successor before any call that may need waiting for, so returning true resumes one
 * step further on; a step with nothing to wait for loops on within the same call. m_entry walks
 * Targets(), and each unreflected entry passes through darkening, scroll and set read, then one of
 * three scenes chosen by m_magic, and the scenes meet again at kDropped. Whichever of the shared
 * Magic fields fxMode and drawMode a scene sets is back at 0 before its entry ends.
 */
#include "gamework/magic/CoCoticoti.h"

#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/ObjMoveStep.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/magic/Magic.h"

#include <algorithm>
#include <cstdlib>

namespace GameWork {

namespace CoCoticotiLocal {

constexpr int kIce = 38;
constexpr int kIcePlus = 39;
constexpr int kIceDx = 5;
constexpr int kShard = 350;
// The counts are tied to array sizes and ids: m_arrived holds 20 entries for kCrystalShards and
// m_offset 16 for kBlockShards. Twenty shards from kShard take ids 350 to 369, so kCrystal at 370
// is the first id clear of them.
constexpr int kShardCount = 10;
constexpr int kCrystalShards = 20;
constexpr int kCrystal = 370;
constexpr int kFallingCrystal = 371;
constexpr int kBlockShards = 16;
constexpr int kSnowFirst = 400;
constexpr int kSnowLast = 449;
constexpr int kSpeedEntry = 50;
constexpr int kSnowSound = 128;

} // namespace CoCoticotiLocal

// Half the starts lie on a horizontal edge (x from -160 to 159, y either 120 or bottomY), the
// other half on a vertical one (x 180 or -180, y from -136 to 119). Both callers pass -136, which
// is the upper edge, since y grows downwards here.
std::pair<int, int> CoCoticoti::EdgeStart(int bottomY) {
    if (std::rand() % 2 == 0) {
        const int x = std::rand() % 320 - 160;
        const int y = std::rand() % 2 == 0 ? 120 : bottomY;
        return {x, y};
    }
    const int x = std::rand() % 2 == 0 ? 180 : -180;
    const int y = std::rand() % 256 - 136;
    return {x, y};
}

bool CoCoticoti::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoCoticotiLocal;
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
            // Also the way out for an empty list: the spell then only poses, brightens and stands
            // the caster up again. The brightening comes once, after the last entry, so the field
            // is not brightened between targets.
            if (m_entry >= Targets().size()) {
                m_resume = kBrightened;
                if (game->FieldBrighten(3)) return true;
                continue;
            }
            m_target = Targets()[m_entry];
            m_resume = kMirrored;
            // The mirror check runs as its own step and leaves its answer in m.reflected, so that
            // field may be read only on the next resume, in kMirrored.
            m.MagicMirror(m_caster, m_target, 1, self);
            return true;
        case kMirrored:
            if (m.reflected != 0) {
                // A reflected entry is skipped before anything was loaded or darkened for it, so
                // it needs no Drop and goes straight to the next target.
                ++m_entry;
                m_resume = kNext;
                continue;
            }
            m_resume = kDarkened;
            if (Darken(*game)) return true;
            continue;
        case kDarkened:
            AfterDarken(*game);
            // The read is started ahead of the scroll, so that the scroll and the pause after it
            // overlap the loading; kPresent waits for whatever is left.
            LoadSet("Read F_EF_32", {"EFFECT32_00.spranm", "EFFECT32_01.spranm"});
            ScrollTo(*game, m_target);
            m_resume = kScrolled;
            return true;
        case kScrolled:
            Game::PlayerObject(*game, m_target, kBracePose, 0);
            // The result of the pose call is not used; this count sets the pause instead. The test
            // decrements after comparing, so 20 gives 20 calls that return true, and the next one
            // moves on.
            m_frames = 20;
            m_resume = kWaited;
            continue;
        case kWaited:
            if (m_frames-- > 0) return true;
            m_resume = kPresent;
            continue;
        case kPresent:
            if (SetLoading(*game)) return true;
            // The flags still hold the previous target's arrivals; without the reset its shards
            // would count as already in place.
            m_arrived.fill(false);
            if (m_magic == kIce) {
                for (int k = 0; k < kShardCount; ++k) {
                    // Gives sequence 0, 2 or 4, each equally likely; 6, 8 and 9 in the same set
                    // serve the joined ice and the crystals.
                    const int sequence = (std::rand() % 3) * 2;
                    const auto [x, y] = EdgeStart(-136);
                    CreateAt(*game, kShard + k, S, sequence, x, y, 0x1111);
                    // Each shard gets its own destination, scattered around the target: x from -12
                    // to 11, y from -20 to 3. kShards reads these entries on each frame, so they
                    // must stay untouched until all ten have arrived.
                    m.pointX[std::size_t(k)] = std::int16_t(std::rand() % 24 - 12);
                    m.pointY[std::size_t(k)] = std::int16_t(std::rand() % 24 - 20);
                }
                game->Flash(-150, -150, -50, 3, 50 + 0x100, 0);
                QXFramework::PlaySE(5);
                m_resume = kShards;
                return true;
            }
            if (m_magic == kIcePlus) {
                game->Flash(-150, -150, -50, 3, 50 + 0x100, 0);
                if (QXFramework::Main* main = game->GetMain())
                    if (const auto piece = main->GetObject(m_target)) main->SetObjectPriority(piece, 1);
                CreateAt(*game, kCrystal, S, 8, 0, -8, 0x110);
                // The crystal starts at scale 0 and is grown by the arriving shards in kGather.
                Scale(*game, kCrystal, 0.0f, 0.0f);
                m_made = 0;
                m_resume = kGather;
                return true;
            }
            if (m_magic == kIceDx) {
                m.fxMode = 1;
                m.drawMode = 4;
                m.fxParam = 0;
                QXFramework::PlaySE(kSnowSound);
                m_frames = 30;
                m_resume = kSnow;
                return true;
            }
            // An id that is none of the three has no scene and no damage step. m_hit is cleared so
            // that a hit on an earlier target cannot trigger the check in kDropped.
            m_hit = 0;
            m_resume = kDropped;
            continue;

        // ---- Ice: ten shards gather on the target ----
        case kShards: {
            bool all = true;
            for (int k = 0; k < kShardCount; ++k) {
                if (m_arrived[std::size_t(k)]) continue;
                // ObjMoveStep moves the shard one step and returns -1 on arrival. The flag keeps
                // that answer, so an arrived shard is not moved again while slower ones are still
                // under way.
                m_arrived[std::size_t(k)] =
                    Game::ObjMoveStep(kShard + k, m.pointX[std::size_t(k)], m.pointY[std::size_t(k)], 4, *game) == -1;
                all = all && m_arrived[std::size_t(k)];
            }
            if (!all) return true;
            m_resume = kWhite;
            if (game->Flash(255, 255, 255, 0, 4, 0)) return true;
            continue;
        }
        case kWhite:
            for (int k = 0; k < kShardCount; ++k)
                Hide(*game, kShard + k);
            // Reuses the first shard's id for the joined ice, which is why the ten shards are
            // hidden first and not afterwards.
            CreateAt(*game, kShard, S, 6, 0, -8, 0x1101);
            QXFramework::PlaySE(53);
            m_resume = kBlack;
            if (game->Flash(0, 0, 0, 0, 6, 0)) return true;
            continue;
        case kBlack:
            m_resume = kDark;
            if (game->Flash(-150, -150, -150, 3, 6, 0)) return true;
            continue;
        case kDark:
            m_resume = kHit;
            // The damage step is pushed, and its outcome is in m.hitResult only once it has ended;
            // kHit picks it up on the next resume.
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;

        // ---- Ice+: twenty shards grow the crystal, which breaks ----
        case kGather: {
            // Each pass has a 1 in 12 chance to add a shard, and a success tries again at once, so
            // one frame may bring none, one or several. The bound on m_made keeps the index inside
            // m_arrived.
            while (m_made < kCrystalShards && std::rand() % 12 == 0) {
                const int sequence = (std::rand() % 3) * 2;
                const auto [x, y] = EdgeStart(-136);
                CreateAt(*game, kShard + m_made, S, sequence, x, y, 0x1111);
                m_arrived[std::size_t(m_made)] = false;
                QXFramework::PlaySE(5);
                ++m_made;
                if (m_made == 15) QXFramework::PlaySE(53);
            }
            int arrived = 0;
            for (int n = 0; n < m_made; ++n) {
                if (m_arrived[std::size_t(n)]) {
                    ++arrived;
                    continue;
                }
                const auto shard = Object(*game, kShard + n);
                // A shard that is not there (its set could not be read) counts as arrived.
                bool in = !shard;
                if (shard && shard->GetVisible() != 0) in = Game::ObjMoveStep(kShard + n, 0, -8, 4, *game) == -1;
                if (!in) continue;
                m_arrived[std::size_t(n)] = true;
                ++arrived;
                Hide(*game, kShard + n);
                // Each shard that arrives by moving adds 1/16 to both scales, so twenty of them
                // bring the crystal from 0 to 1.25.
                if (auto* crystal = dynamic_cast<QXFramework::Object2DBase*>(Object(*game, kCrystal).get()))
                    crystal->SetScale(crystal->GetScaleX() + 0.0625f, crystal->GetScaleY() + 0.0625f);
            }
            // Arrivals are counted afresh on each call among the shards made so far, so the total
            // can reach 20 only after all twenty have been created.
            if (arrived < kCrystalShards) return true;
            CreateAt(*game, kFallingCrystal, S, 9, 0, -136, 0x1110);
            QXFramework::PlaySE(5);
            m_resume = kCrystalFall;
            return true;
        }
        case kCrystalFall: {
            auto* falling = At(*game, kFallingCrystal);
            // Four units a frame from -136 to -32 make 26 steps, and the min stops an uneven start
            // from overshooting. If the sprite does not exist the scene goes on at once.
            if (falling && falling->GetY() < -32) {
                falling->SetY(std::min(falling->GetY() + 4, -32));
                return true;
            }
            m_resume = kCrystalWhite;
            if (game->Flash(255, 255, 255, 0, 4, 0)) return true;
            continue;
        }
        case kCrystalWhite:
            Hide(*game, kCrystal);
            Hide(*game, kFallingCrystal);
            game->Flash(-150, -150, -150, 3, 8 + 0x100, 0);
            QXFramework::PlaySE(4);
            // The broken crystal's pieces take over ids 350 to 359, all starting at its centre.
            // Their destinations go into entries 0 to 9 on or beyond the edges of the view, and
            // entries 10 to 19 of pointX are zeroed. No step here moves them; the arrays and
            // drawMode 3 are all this scene hands on.
            for (int k = 0; k < kShardCount; ++k) {
                const int sequence = (std::rand() % 3) * 2;
                CreateAt(*game, kShard + k, S, sequence, 0, -8, 0x1111);
                if (std::rand() % 2 == 0) {
                    m.pointX[std::size_t(k)] = std::int16_t(std::rand() % 320 - 160);
                    m.pointY[std::size_t(k)] = std::int16_t(std::rand() % 2 == 0 ? 128 : -128);
                } else {
                    m.pointX[std::size_t(k)] = std::int16_t(std::rand() % 2 == 0 ? 180 : -180);
                    m.pointY[std::size_t(k)] = std::int16_t(std::rand() % 256 - 128);
                }
                m.pointX[std::size_t(kShardCount + k)] = 0;
            }
            m.drawMode = 3;
            m_resume = kHit;
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;

        // ---- Ice DX: snowfall, the ice block, its shards ----
        case kSnow:
            if (m_frames-- > 0) return true;
            game->Flash(-150, -150, -50, 3, 100 + 0x100, 0);
            m_frames = 80;
            m_resume = kSnowDark;
            continue;
        case kSnowDark:
            if (m_frames-- > 0) return true;
            QXFramework::PlaySE(53);
            // S + 1 is the second file of the pair given to LoadSet; the ice block and its shards
            // come from it, while Ice and Ice+ use S.
            CreateAt(*game, kShard, S + 1, 0, 0, -8, 0x1501);
            m_frames = 30;
            m_resume = kBlock;
            continue;
        case kBlock:
            if (m_frames-- > 0) return true;
            m_resume = kBlockWhite;
            if (game->Flash(255, 255, 255, 0, 4, 0)) return true;
            continue;
        case kBlockWhite:
            if (QXFramework::Main* main = game->GetMain())
                if (const auto piece = main->GetObject(m_target)) piece->SetVisible(192);
            QXFramework::PlaySE(4);
            m_resume = kBlue;
            if (game->Flash(0, 0, 100, 0, 4, 0)) return true;
            continue;
        case kBlue:
            game->Flash(-150, -150, -50, 3, 8 + 0x100, 0);
            for (int k = 0; k < kBlockShards; ++k) {
                Put(*game, kShard + 1 + k, S + 1, 9, 0, 8, 0x111);
                // Sideways speed is 1 to 8 in either direction and never 0, so no shard goes
                // straight up and down. Both speeds are kept from entry 50 on, one pair for each
                // shard.
                int h = std::rand() % 8 + 1;
                if (std::rand() % 2 == 1) h = -h;
                const int c = std::rand() % 6 + 1;
                m.pointX[std::size_t(kSpeedEntry + k)] = std::int16_t(h);
                m.pointY[std::size_t(kSpeedEntry + k)] = std::int16_t(c);
                m_offset[std::size_t(k)] = 0;
            }
            Put(*game, kShard, S + 1, 1, 0, 0, 0x1501);
            m.fxParam = 1;
            m_resume = kFalling;
            return true;
        case kFalling: {
            bool any = false;
            for (int k = 0; k < kBlockShards; ++k) {
                const int id = kShard + 1 + k;
                auto* shard = At(*game, id);
                // A missing shard leaves any untouched, so the scene still ends when the sprites
                // could not be made.
                if (!shard) continue;
                const std::size_t e = std::size_t(kSpeedEntry + k);
                // The offset is summed in half units and halved only for display, so odd speeds
                // keep their fraction: speed 3 gives x 1, 3, 4, 6 rather than 1, 2, 3, 4.
                m_offset[std::size_t(k)] += m.pointX[e];
                shard->SetX(m_offset[std::size_t(k)] / 2);
                // The two moves together make an arc. pointY starts at 1 to 6 and grows by 1 a
                // frame, so a start of 4 moves the shard by -6, -6, then -5; it hangs still while
                // pointY is 36 to 41 and falls from 42 on.
                shard->MoveY(-6);
                shard->MoveY(m.pointY[e] / 6);
                m.pointY[e] = std::int16_t(m.pointY[e] + 1);
                // Below the ground line the shard is replaced under its own id by sequence 10 at
                // the same spot. Testing for sequence 9 makes this happen once, not on each later
                // frame.
                if (shard->GetY() >= 1 && Sequence(*game, id) == 9) {
                    const int x = shard->GetX();
                    const int y = shard->GetY();
                    Create(*game, id, S + 1, 10, x, y, 0x101);
                }
                any = any || !Gone(*game, id);
            }
            if (any) return true;
            Put(*game, kShard, S + 1, 3, 0, 0, 0x1101);
            game->Flash(-150, -150, -150, 3, 16 + 0x100, 0);
            QXFramework::StopSE(kSnowSound, 10);
            m_resume = kMelt;
            // This scene resumes at kMelt instead of kHit, so kMelt itself has to read hitResult
            // and reset the modes.
            m.mgc_damage(m_caster, m_target, m_magic, self);
            return true;
        }
        case kMelt:
            // Waits until each of the fifty snow sprites is missing or hidden; only then are the
            // modes cleared, so the snow is not cut off.
            for (int id = kSnowFirst; id <= kSnowLast; ++id)
                if (!Gone(*game, id)) return true;
            m.fxMode = 0;
            m.drawMode = 0;
            m_hit = m.hitResult;
            m_resume = kDropped;
            continue;

        case kHit:
            // Copied right after the damage step, because hitResult is shared and the next
            // target's steps may write it again.
            m_hit = m.hitResult;
            m.drawMode = 0;
            m_resume = m_magic == kIceDx ? kMelt : kDropped;
            continue;
        case kDropped:
            // The sets go before the next entry starts its own read, so only one target's sets are
            // held at a time.
            Drop(*game);
            ++m_entry;
            m_resume = kNext;
            // The Nitroglycerin check runs once what the next step pushes has ended.
            if (m_hit != 0) m.CHK_NITORO(m_caster, m_target, self);
            continue;
        case kBrightened:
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

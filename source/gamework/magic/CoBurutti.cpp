/*
 * Plays the ghost presentation as numbered steps: place four ghosts, move them inward one unit a
 * frame with trails, flash, put the target in its hit pose, then scatter sparks for 40 frames.
 * Present is called again after each wait and continues at m_step; a step with nothing to wait for
 * falls through to the next in the same call. Only the kept positions in m_ghosts decide when the
 * ghosts meet.
 */
#include "gamework/magic/CoBurutti.h"

#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/item/Item.h"

namespace GameWork {

namespace CoBuruttiLocal {

constexpr int kGhost = 350;
// Each ghost owns five ids in a block of ten: ghost 2 uses 380 to 384.
constexpr int kTrails = 360;
constexpr int kTrailsPerGhost = 5;
constexpr int kTrailStride = 10;
// Sparks use ids 350 to 359, which include the ghosts' 350 to 353. Step 2 therefore hides the
// ghosts before step 4 looks for free ids.
constexpr int kSparks = 350;
constexpr int kSparkSlots = 10;
constexpr int kSparkFrames = 40;
constexpr int kMeet = 16;
constexpr int kWail = 79;

struct Ghost {
    int sequence, x, y, dx, dy;
};
constexpr std::array<Ghost, 4> kGhosts{{
    {1, 140, -140, -1, 1},
    {1, 140, 140, -1, -1},
    {0, -140, -140, 1, 1},
    {0, -140, 140, 1, -1},
}};

} // namespace CoBuruttiLocal

CoBurutti::CoBurutti(int caster, int target)
    : CoStatusSpell(caster, target, "Read F_EF_23", {"EFFECT23_00.spranm", "EFFECT23_01.spranm"}) {}

bool CoBurutti::Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr&) {
    using namespace CoBuruttiLocal;
    switch (m_step) {
    case 0:
        for (std::size_t g = 0; g < kGhosts.size(); ++g) {
            Put(game, kGhost + int(g), kGhosts[g].sequence, kGhosts[g].x, kGhosts[g].y, 0x111);
            // PutSprite sets a sprite 8 units above the place it is given.
            m_ghosts[g] = {kGhosts[g].x, kGhosts[g].y - 8};
        }
        QXFramework::PlaySE(kWail);
        m_frames = 0;
        m_step = 1;
        return Wait(1);
    case 1:
        for (std::size_t g = 0; g < kGhosts.size(); ++g) {
            m_ghosts[g].x += kGhosts[g].dx;
            m_ghosts[g].y += kGhosts[g].dy;
            if (auto* ghost = At(game, kGhost + int(g))) ghost->SetPosition(m_ghosts[g].x, m_ghosts[g].y);
        }
        // Every fourth frame each ghost gets at most one new trail sprite, in the first of its ids
        // that is free; with all five in use none is added. The x offset of 12 points away from
        // the centre, so the trail lies behind the ghost.
        if (m_frames % 4 == 0)
            for (int g = 0; g < int(kGhosts.size()); ++g)
                for (int id = kTrails + kTrailStride * g; id < kTrails + kTrailStride * g + kTrailsPerGhost; ++id) {
                    if (!Gone(game, id)) continue;
                    const StatusSpellDraws::Point& at = m_ghosts[std::size_t(g)];
                    Create(game, id, S, 2, at.x + (g < 2 ? 12 : -12), at.y + (g % 2 == 0 ? 16 : 12), 0x100);
                    break;
                }
        if (StatusSpellDraws::DrawWail()) QXFramework::PlaySE(kWail);
        // Ghost 0 stands for all four: 140 - 124 = 16. The test is for equality, so the step must
        // land on kMeet exactly; a dx of -3 would jump from 17 to 14 and never end.
        if (m_ghosts[0].x != kMeet) {
            ++m_frames;
            return Wait(1);
        }
        m_step = 2;
        if (game.Flash(255, 100, 0, 0, 8, 8)) return true;
        [[fallthrough]];
    case 2:
        Item::SetMainObjectPriority3(game);
        for (int g = 0; g < int(kGhosts.size()); ++g)
            Hide(game, kGhost + g);
        m_step = 3;
        if (Pose(game, kHitPose, 0)) return true;
        [[fallthrough]];
    case 3:
        QXFramework::PlaySE(38);
        m_count = 0;
        m_step = 4;
        return Wait(1);
    case 4:
        // At most one spark a frame, in the first free id, so no more than ten show at once. A
        // place is drawn only when an id is free.
        for (int id = kSparks; id < kSparks + kSparkSlots; ++id) {
            if (!Gone(game, id)) continue;
            const StatusSpellDraws::Point spark = StatusSpellDraws::DrawSpark();
            Put(game, id, 3, spark.x, spark.y, 0x101);
            break;
        }
        if (++m_count < kSparkFrames) return Wait(1);
        [[fallthrough]];
    default:
        return false;
    }
}

} // namespace GameWork

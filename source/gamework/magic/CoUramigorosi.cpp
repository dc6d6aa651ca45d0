/*
 * Plays one link of the chain as a state machine: the sprites join the ring one by one, the whole
 * ring spins faster, and after the flash and the struck pose they fly apart. Only then are the
 * status and the target's chain flags changed, followed by brightening, the caster's pose and the
 * erasing of the effect set. m_step is first the index of the sprite being added and then the spin
 * step, while m_frames counts the frames left in either.
 */
#include "gamework/magic/CoUramigorosi.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/ObjMoveStep.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/EffectSetLoad.h"
#include "gamework/rules/SpiteRules.h"

namespace GameWork {

namespace CoUramigorosiLocal {

constexpr int kStatusStorm = 46;
// Indexed by sprite number, like kCorners and m_arrived, so kRingSprites must not exceed the six
// entries these arrays hold.
constexpr std::array<int, 6> kAnimations{8, 9, 10, 11, 13, 14};
constexpr int kRingFrames = 60;
// Steps 1 to 19 last 10 frames each, so the spin takes 190 frames.
constexpr int kSpinSteps = 19;
constexpr int kFramesPerSpin = 10;
constexpr int kBurstPixels = 6;
constexpr int kArrived = -1;
struct Corner {
    int x;
    int y;
};
// The burst starts from (0, -8), so the first two sprites fly level to the left and right and the
// other four go out diagonally.
constexpr std::array<Corner, 6> kCorners{{{-200, -8}, {200, -8}, {-120, -200}, {120, -200}, {-120, 200}, {120, 200}}};

} // namespace CoUramigorosiLocal

CoUramigorosi::CoUramigorosi(int caster, int target, int link)
    : CoSpiteSpell(caster, target, CoUramigorosiLocal::kStatusStorm), m_link(link) {}

bool CoUramigorosi::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoUramigorosiLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m_resume = kBraced;
            continue;
        case kBraced:
            if (Opening(*game, "Read F_EF_08", {EffectSetLoad::Localized("EFFECT08_00.spranm")})) return true;
            m_step = 0;
            m_resume = kRingPut;
            continue;
        case kRingPut:
            if (m_step < kRingSprites) {
                QXFramework::PlaySE(12);
                Put(*game, kFirstSprite + m_step, S, kAnimations[std::size_t(m_step)], 0, 0, 0x111);
                // The ring circles for 60 frames after each sprite is put, and only then does
                // kRingCircle raise m_step and come back here for the next one.
                m_frames = kRingFrames;
                m_resume = kRingCircle;
                continue;
            }
            m_step = 1;
            m_frames = kFramesPerSpin;
            m_resume = kSpinFrames;
            continue;
        case kRingCircle:
            if (m_frames > 0) {
                PlaceRing(*game, 1, true);
                --m_frames;
                return true;
            }
            ++m_step;
            m_resume = kRingPut;
            continue;
        case kSpinFrames:
            if (m_frames > 0) {
                PlaceRing(*game, m_step, false);
                --m_frames;
                return true;
            }
            // The loop goes round without yielding, so the next step's first frame is drawn in
            // this same call and the spin has no pause between steps.
            if (++m_step <= kSpinSteps) {
                m_frames = kFramesPerSpin;
                continue;
            }
            QXFramework::PlaySE(4);
            m_resume = kFlashed;
            if (game->Flash(255, 255, 255, 3, 1, 4)) return true;
            continue;
        case kFlashed:
            m_resume = kBurst;
            if (Game::PlayerObject(*game, m_target, kStruckPose, 5)) return true;
            continue;
        case kBurst:
            for (int j = 0; j < kRingSprites; ++j)
                if (auto* sprite = At(*game, kFirstSprite + j)) sprite->SetPosition(0, -8);
            // 0 marks a sprite still in flight; the burst moves only those and leaves a sprite
            // alone once its entry is nonzero.
            m_arrived.fill(0);
            m_resume = kBurstStep;
            continue;
        case kBurstStep:
            // The burst: each sprite flies to its corner, 6 pixels a frame (a missing one has arrived).
            for (int j = 0; j < kRingSprites; ++j) {
                int& arrived = m_arrived[std::size_t(j)];
                if (arrived != 0) continue;
                const Corner& c = kCorners[std::size_t(j)];
                arrived = Game::ObjMoveStep(kFirstSprite + j, c.x, c.y, kBurstPixels, *game);
            }
            // Each pass yields before the arrivals are tested, so even the last sprite to arrive
            // is left for one frame before the ring is removed.
            m_resume = kBurstWaited;
            return true;
        case kBurstWaited: {
            bool all = true;
            for (const int arrived : m_arrived)
                all = all && arrived == kArrived;
            if (!all) {
                m_resume = kBurstStep;
                continue;
            }
            RemoveRing(*game);
            m_resume = kInflicted;
            const std::optional<SpiteRules::StormLink> link = SpiteRules::StormLinkOf(m_link);
            // A link without an entry sets no status and goes straight on, yet the flags in the
            // next state are still advanced.
            if (link && game->PlSetStatus(m_target, link->status, 0)) return true;
            continue;
        }
        case kInflicted: {
            // The chain lives in a player's record only.
            if (m_target >= 0 && m_target < GetPlayerCount()) {
                PlayerParam& player = GetPlayerParam(m_target);
                player.flg = SpiteRules::AfterStormLink(player.flg, m_link);
            }
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        }
        case kBrightened:
            m_resume = kEnd;
            // A later link has a caster of -1, which must not reach PlayerObject as a fighter
            // number.
            if (m_caster >= 0 && Game::PlayerObject(*game, m_caster, kNormalPose, 0)) return true;
            continue;
        case kEnd:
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

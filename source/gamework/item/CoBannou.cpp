/*
 * Plays the Panacea's picture as a state machine resumed through m_resume: a ring grows, a loop
 * spawns sparkles and bursts, the piece gets up, and the ring shrinks. Within the loop m_tally
 * counts frames and times the sparkles, while m_stage counts bursts and decides when the loop is
 * left. Stage 4 takes a detour through the two pose cases, which set stage 5 and return to the
 * loop, and the loop then moves on to the shrinking.
 */
#include "gamework/item/CoBannou.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "random/CRandom.h"

namespace GameWork {

namespace CoBannouLocal {

enum Step {
    kStart = CoItemScene::kStart,
    kLoaded,
    kGrow,
    kLoop,
    kGotUp,
    kStoodUp,
    kShrink,
};

// The sets of "Read F_EF_28": the Panacea shows the second.
constexpr int kSet = 1;
constexpr int kRing = 350;
constexpr int kFirstSparkle = 351;
constexpr int kSparkles = 10;
constexpr int kBurst = 370;
constexpr int kPiecePriority = 2;
constexpr int kScaleSteps = 32;
constexpr float kScaleStep = 1.0f / kScaleSteps;
constexpr int kFirstBurstTally = 60;
constexpr int kGetUpStage = 4;
constexpr int kLastStage = 5;
constexpr int kGetUp = 15;

} // namespace CoBannouLocal

bool CoBannou::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoBannouLocal::kStart:
            if (Open(*game, CoBannouLocal::kPiecePriority, CoBannouLocal::kLoaded, "Read F_EF_28",
                     Files("28", 5)))
                return true;
            continue;
        case CoBannouLocal::kLoaded:
            Put(self, CoBannouLocal::kRing, CoBannouLocal::kSet, 3, 0, 0, 274);
            Scale(*game, CoBannouLocal::kRing, 0.0f, 0.0f);
            QXFramework::PlaySE(0);
            m_step = 0;
            m_resume = CoBannouLocal::kGrow;
            continue;
        case CoBannouLocal::kGrow:
            if (m_step++ < CoBannouLocal::kScaleSteps) {
                AddScale(*game, CoBannouLocal::kRing, CoBannouLocal::kScaleStep, CoBannouLocal::kScaleStep);
                return true;
            }
            // Both counters start afresh here, since the loop's timing and its way out depend on
            // them.
            m_stage = 0;
            m_tally = 0;
            QXFramework::PlaySE(2);
            m_resume = CoBannouLocal::kLoop;
            continue;
        case CoBannouLocal::kLoop:
            // Tested before the sparkles, so no further random numbers are drawn once the piece is
            // standing.
            if (m_stage == CoBannouLocal::kLastStage) {
                m_step = 0;
                m_resume = CoBannouLocal::kShrink;
                continue;
            }
            if (m_tally % 4 == 0) {
                // Starts at the spare sprite, 351 + 10 = 361, which stays chosen when sprites 351
                // to 360 are all showing. A sparkle is thus placed on every fourth tally, and the
                // number of draws does not depend on which sprites are free.
                int id = CoBannouLocal::kFirstSparkle + CoBannouLocal::kSparkles;
                for (int i = 0; i < CoBannouLocal::kSparkles; ++i)
                    if (MissingOrHidden(*game, CoBannouLocal::kFirstSparkle + i)) {
                        id = CoBannouLocal::kFirstSparkle + i;
                        break;
                    }
                // y falls in -28 to 35 and x in -32 to 31. Separate statements keep the order of
                // the two draws fixed.
                const int y = int(CRandom::Rand() % 64) - 28;
                const int x = int(CRandom::Rand() % 64) - 32;
                Put(self, id, CoBannouLocal::kSet, 4, x, y, 257);
            }
            // The first burst comes at tally 61. After that the sprite must be free again, so a
            // burst is not cut off by the next one.
            if (m_tally > CoBannouLocal::kFirstBurstTally && MissingOrHidden(*game, CoBannouLocal::kBurst)) {
                if (m_stage == CoBannouLocal::kGetUpStage) {
                    ++m_tally;
                    m_resume = CoBannouLocal::kGotUp;
                    // The successor is stored before the call, so the scene reaches kGotUp whether
                    // or not the pose change makes it wait. The loop does not run during a wait,
                    // so no sparkles are added then.
                    if (Game::PlayerObject(*game, m_user, CoBannouLocal::kGetUp, 9)) return true;
                    continue;
                }
                // Stages 0, 1, 2 and 3 play sequences 0, 1, 1 and 2.
                Put(self, CoBannouLocal::kBurst, CoBannouLocal::kSet,
                    m_stage == 0   ? 0
                    : m_stage == 3 ? 2
                                   : 1,
                    0, 0, 4353);
                ++m_stage;
            }
            ++m_tally;
            return true;
        case CoBannouLocal::kGotUp:
            m_resume = CoBannouLocal::kStoodUp;
            if (Game::PlayerObject(*game, m_user, Game::CoPlayerObject::kOrdinaryPose, 8)) return true;
            continue;
        case CoBannouLocal::kStoodUp:
            m_stage = CoBannouLocal::kLastStage;
            m_resume = CoBannouLocal::kLoop;
            return true;
        case CoBannouLocal::kShrink:
            // Takes back the 32 growth steps one frame at a time, then hides the ring before
            // closing.
            if (m_step++ < CoBannouLocal::kScaleSteps) {
                AddScale(*game, CoBannouLocal::kRing, -CoBannouLocal::kScaleStep, -CoBannouLocal::kScaleStep);
                return true;
            }
            Hide(*game, CoBannouLocal::kRing);
            return Close(*game);
        default:
            return Finish();
        }
    }
}

} // namespace GameWork

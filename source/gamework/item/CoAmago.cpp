/*
 * Plays the Antidote's picture as a resumable state machine: a ring grows, a glow runs through its
 * sequences, sparks fly off, sparkles follow and the ring shrinks. A call of operator() runs
 * BaseStep first and then the case in m_resume; returning true gives up the frame, while continue
 * goes straight on to the next case. A case therefore stores its successor before it waits. The
 * sparks' flight data lies in the shared Item singleton, whose effectMode becomes 7 once that data
 * is filled and 0 again in Closed.
 */
#include "gamework/item/CoAmago.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"
#include "random/CRandom.h"

namespace GameWork {

namespace CoAmagoLocal {

// The values continue from the base scene's kStart, because this machine is resumed through
// m_resume from there.
enum Step {
    kStart = CoItemScene::kStart,
    kLoaded,
    kOpened,
    kGrow,
    kGrown,
    kGlow,
    kGlowEnd,
    kBurst,
    kSparkle,
    kShrink,
};

// The sets of "Read F_EF_28": the Antidote shows the fifth.
constexpr int kSet = 4;
constexpr int kRing = 350;
constexpr int kGlowSprite = 351;
constexpr int kBurstSprite = 352;
// Twenty sparks take sprites 360 to 379 and ten sparkles take 390 to 399, so the ranges must stay
// apart if either count grows.
constexpr int kFirstSpark = 360;
constexpr int kFirstSparkle = 390;
constexpr int kSparkles = 10;
constexpr int kPiecePriority = 2;
constexpr int kScaleSteps = 32;
// 1/32 is exact in binary floating point, so 32 additions bring the scale from 0 to 1 and 32
// subtractions bring it back without rounding drift.
constexpr float kScaleStep = 1.0f / kScaleSteps;

} // namespace CoAmagoLocal

void CoAmago::LaunchSpark(const Ptr& self, int k) const {
    Item& item = Item::GetInstance();
    const int sequence = 5 + 3 * int(CRandom::Rand() % 2);
    Put(self, CoAmagoLocal::kFirstSpark + k, CoAmagoLocal::kSet, sequence, 0, 0, 257);
    // Drawn before the sprite is looked up, so a missing sprite does not change the number of
    // draws or the random values that follow.
    const int phase = int(CRandom::Rand() % 4);
    if (auto* spark = Sprite(*self, CoAmagoLocal::kFirstSpark + k)) spark->SetPaletteBank(phase);
    int x = 0, y = 0;
    // Odd: out to the left or right edge; even: to the top or the bottom.
    if (CRandom::Rand() % 2 != 0) {
        x = CRandom::Rand() % 2 != 0 ? -180 : 180;
        y = int(CRandom::Rand() % 256) - 128;
    } else {
        x = int(CRandom::Rand() % 320) - 160;
        y = CRandom::Rand() % 2 != 0 ? -128 : 128;
    }
    const auto i = std::size_t(k);
    item.flyStep.x[i] = std::int16_t(x);
    item.flyStep.y[i] = std::int16_t(y);
    // The step is 3, 4 or 5, so no spark is given a step of zero.
    item.flyStep.step[i] = std::int16_t(CRandom::Rand() % 3 + 3);
    item.flyStep.state[i] = 0;
}

void CoAmago::Closed() {
    Item::GetInstance().effectMode = 0;
}

bool CoAmago::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    Item& item = Item::GetInstance();
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoAmagoLocal::kStart:
            if (Open(*game, CoAmagoLocal::kPiecePriority, CoAmagoLocal::kLoaded, "Read F_EF_28",
                     Files("28", 5)))
                return true;
            continue;
        case CoAmagoLocal::kLoaded:
            Put(self, CoAmagoLocal::kGlowSprite, CoAmagoLocal::kSet, 0, 0, 0, 4353);
            m_resume = CoAmagoLocal::kOpened;
            if (game->AnimeWait(CoAmagoLocal::kGlowSprite, false)) return true;
            continue;
        case CoAmagoLocal::kOpened:
            Put(self, CoAmagoLocal::kRing, CoAmagoLocal::kSet, 3, 0, 0, 274);
            Put(self, CoAmagoLocal::kGlowSprite, CoAmagoLocal::kSet, 1, 0, 0, 4353);
            QXFramework::PlaySE(0);
            // The new ring is set to nothing before the first yield, so it does not show at full
            // size and kGrow starts from 0.
            Scale(*game, CoAmagoLocal::kRing, 0.0f, 0.0f);
            m_step = 0;
            m_resume = CoAmagoLocal::kGrow;
            continue;
        case CoAmagoLocal::kGrow:
            // Yields on 32 frames and goes on at the next pass. The glow started in kOpened plays
            // meanwhile, so the wait below covers just what is left of it.
            if (m_step++ < CoAmagoLocal::kScaleSteps) {
                AddScale(*game, CoAmagoLocal::kRing, CoAmagoLocal::kScaleStep, CoAmagoLocal::kScaleStep);
                return true;
            }
            m_resume = CoAmagoLocal::kGrown;
            if (game->AnimeWait(CoAmagoLocal::kGlowSprite, false)) return true;
            continue;
        case CoAmagoLocal::kGrown:
            Put(self, CoAmagoLocal::kGlowSprite, CoAmagoLocal::kSet, 1, 0, 0, 4353);
            m_resume = CoAmagoLocal::kGlow;
            if (game->AnimeWait(CoAmagoLocal::kGlowSprite, false)) return true;
            continue;
        case CoAmagoLocal::kGlow:
            Put(self, CoAmagoLocal::kGlowSprite, CoAmagoLocal::kSet, 2, 0, 0, 4097);
            m_resume = CoAmagoLocal::kGlowEnd;
            if (game->AnimeWait(CoAmagoLocal::kGlowSprite, false)) return true;
            continue;
        case CoAmagoLocal::kGlowEnd:
            for (int k = 0; k < kSparks; ++k)
                LaunchSpark(self, k);
            item.effectMode = 7;
            QXFramework::PlaySE(1);
            Put(self, CoAmagoLocal::kBurstSprite, CoAmagoLocal::kSet, 4, 0, 0, 4353);
            m_resume = CoAmagoLocal::kBurst;
            if (game->AnimeWait(CoAmagoLocal::kBurstSprite, false)) return true;
            continue;
        case CoAmagoLocal::kBurst:
            QXFramework::PlaySE(2);
            m_step = 0;
            m_resume = CoAmagoLocal::kSparkle;
            continue;
        case CoAmagoLocal::kSparkle:
            if (m_step == kSparkleFrames) {
                // kShrink counts with the same m_step. Left at 80, it would hide the ring at once
                // instead of shrinking it over 32 frames.
                m_step = 0;
                m_resume = CoAmagoLocal::kShrink;
                continue;
            }
            // Frames 0, 4, 8 and so on up to 76 give 20 chances for a new sparkle.
            if (m_step % 4 == 0) {
                for (int k = 0; k < CoAmagoLocal::kSparkles; ++k) {
                    // Takes the first free sprite and leaves through the break, so one frame adds
                    // one sparkle at most. With all ten showing, no random number is drawn.
                    if (!MissingOrHidden(*game, CoAmagoLocal::kFirstSparkle + k)) continue;
                    // y is drawn before x in statements of their own, because C++ does not fix the
                    // order in which call arguments are evaluated.
                    const int y = int(CRandom::Rand() % 64) - 36;
                    const int x = int(CRandom::Rand() % 64) - 32;
                    const int sequence = 7 + 3 * int(CRandom::Rand() % 2);
                    Put(self, CoAmagoLocal::kFirstSparkle + k, CoAmagoLocal::kSet, sequence, x, y, 257);
                    if (auto* spark = Sprite(*game, CoAmagoLocal::kFirstSpark + k))
                        spark->SetPaletteBank(int(CRandom::Rand() % 4));
                    break;
                }
            }
            ++m_step;
            return true;
        case CoAmagoLocal::kShrink:
            if (m_step++ < CoAmagoLocal::kScaleSteps) {
                AddScale(*game, CoAmagoLocal::kRing, -CoAmagoLocal::kScaleStep, -CoAmagoLocal::kScaleStep);
                return true;
            }
            Hide(*game, CoAmagoLocal::kRing);
            return Close(*game);
        default:
            return Finish();
        }
    }
}

} // namespace GameWork

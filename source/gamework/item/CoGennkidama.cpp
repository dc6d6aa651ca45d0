/*
 * Plays the scene as a resumable state machine: a call runs steps until one returns true to yield,
 * and m_resume, set beforehand, names where the next call goes on. Sprites live under fixed object
 * ids of the owner, while the sparks' flight data goes into the Item's flyStep arrays and is
 * switched on through its effectMode. That mode stays on through twinkling, shrinking and closing,
 * and is cleared at the very end. Random draws are part of the behaviour, so their order and
 * conditions matter.
 */
#include "gamework/item/CoGennkidama.h"

#include "framework/object/Object2DBase.h"
#include "framework/script/SoundPlayer.h"
#include "gamework/item/Item.h"
#include "gamework/rules/ItemSparkDraws.h"
#include "random/CRandom.h"

#include <cstdint>

namespace GameWork {

namespace CoGennkidamaLocal {

constexpr int kPiecePriority = 2;
// The set the scene shows among the five it loads.
constexpr int kShownSet = 3;
constexpr int kGlowAttributes = 0x112;
constexpr int kOnceAttributes = 0x1101;
constexpr int kSparkAttributes = 0x101;
constexpr int kFlyingSprites = 7;
// Steps 0, 4, 8 and so on up to 76 qualify, which gives 20 tries in the 80 frames for ten twinkle
// ids.
constexpr int kTwinkleEvery = 4;
// Thirty-two of these add up to exactly 1.0, as 1/32 has no rounding error in binary; the shrink
// takes the same 32 steps back to zero.
constexpr float kGrowStep = 1.0f / 32.0f;

void SetPalette(const QXFramework::Behaviour& self, int id, int palette) {
    if (auto* sprite = dynamic_cast<QXFramework::Object2DBase*>(self.GetObject(id).get()))
        sprite->SetPaletteBank(palette);
}

} // namespace CoGennkidamaLocal

bool CoGennkidama::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoGennkidamaLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    // Worked out afresh on every call. It is -1 during kBegin, which yields before anything uses
    // it.
    const int set = Set(kShownSet);
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Open(*game, kPiecePriority, "Read F_EF_28",
                 {"EFFECT28_00.spranm", "EFFECT28_01.spranm", "EFFECT28_02.spranm", "EFFECT28_03.spranm",
                  "EFFECT28_04.spranm"});
            m_resume = kLoaded;
            return true;
        case kLoaded:
            Put(self, kGlow, Set(kShownSet), 1, 0, 0, kGlowAttributes);
            Put(self, kRing, Set(kShownSet), 0, 0, 0, kOnceAttributes);
            QXFramework::PlaySE(0);
            SetScale(*self, kGlow, 0.0f, 0.0f);
            m_step = 0;
            m_resume = kGrow;
            return true;
        case kGrow:
            AddScale(*self, kGlow, kGrowStep, kGrowStep);
            if (++m_step < kGrowFrames) return true;
            // Stored before the wait, so the scene goes on at the sparks whether AnimeWait makes
            // it yield or lets it pass at once.
            m_resume = kSparksOut;
            if (game->AnimeWait(kRing, false)) return true;
            continue;
        case kSparksOut:
            for (int i = 0; i < kSparks; ++i) {
                // Drawn before Put and without any condition, so all twenty sparks take their
                // random numbers even when the set is empty and no sprite appears.
                const ItemSparkDraws::ElixirSpark spark = ItemSparkDraws::DrawElixirSpark();
                Put(self, kFirstSpark + i, set, spark.sequence, 0, 0, kSparkAttributes);
                SetPalette(*self, kFirstSpark + i, spark.palette);
                const auto k = std::size_t(i);
                m_item.flyStep.x[k] = std::int16_t(spark.x);
                m_item.flyStep.y[k] = std::int16_t(spark.y);
                m_item.flyStep.step[k] = std::int16_t(spark.step);
                m_item.flyStep.state[k] = 0;
            }
            // Switched on after the loop, when all twenty flyStep entries hold this flight's
            // values and none of an earlier one.
            m_item.effectMode = kFlyingSprites;
            QXFramework::PlaySE(1);
            Put(self, kBurst, set, 2, 0, 0, kOnceAttributes);
            m_resume = kBurstDone;
            if (game->AnimeWait(kBurst, false)) return true;
            continue;
        case kBurstDone:
            QXFramework::PlaySE(2);
            m_step = 0;
            m_resume = kTwinkle;
            return true;
        case kTwinkle:
            if (m_step % kTwinkleEvery == 0) {
                // The free id is looked for before the draw: with ten twinkles showing, this try
                // takes no random numbers. With an empty set nothing ever shows, so i is 0 on
                // every try and the twinkle is still drawn.
                if (const int i = FirstFree(*self, kFirstTwinkle, kTwinkles); i >= 0) {
                    const ItemSparkDraws::Twinkle twinkle = ItemSparkDraws::DrawElixirTwinkle();
                    Put(self, kFirstTwinkle + i, set, twinkle.sequence, twinkle.x, twinkle.y,
                        kSparkAttributes);
                    // The twinkle's index also picks the spark, so only sparks 360 to 369 can
                    // change colour; 370 to 379 keep theirs. Object asks whether the spark exists,
                    // not whether it shows, so a hidden spark still costs a draw. The mask gives
                    // palettes 0 to 3.
                    if (Object(*self, kFirstSpark + i))
                        SetPalette(*self, kFirstSpark + i, int(CRandom::Rand() & 3u));
                }
            }
            if (++m_step < kTwinkleFrames) return true;
            m_step = 0;
            m_resume = kShrink;
            return true;
        case kShrink:
            AddScale(*self, kGlow, -kGrowStep, -kGrowStep);
            if (++m_step < kGrowFrames) return true;
            Hide(*self, kGlow);
            m_resume = kClosing;
            continue;
        case kClosing:
        default:
            if (Closing(*game)) return true;
            // Reached once Closing has returned false, after the brightening, the piece's pose and
            // the erasing of the sets.
            m_item.effectMode = 0;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

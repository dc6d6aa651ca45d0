/*
 * Animates a number as digit sprites whose scale is changed step by step. The first call creates
 * the sprites at scale 0 and also performs the first step; each later call performs one more,
 * until the last one hides them. The sprites are found by id on each call, so the coroutine keeps
 * only the digit count and the frame number.
 */
#include "game/sprites/CoDispDamage.h"

#include "framework/display/S2DObject.h"

#include <algorithm>

namespace Game {

namespace CoDispDamageLocal {

constexpr int kGrowFrames = 20;
constexpr int kSettleFrames = 4;
constexpr int kHoldFrames = 20;

// The change of scale made by animation step `frame` (0-47).
float StepOf(int frame) {
    // Twenty steps of 1/16 reach 1.25, four back give 1.0, twenty hold it, and four of -1/4 end at
    // 0. These fractions are exact in binary, so the sum does not drift.
    if (frame < kGrowFrames) return 1.0f / 16;
    frame -= kGrowFrames;
    if (frame < kSettleFrames) return -1.0f / 16;
    frame -= kSettleFrames;
    if (frame < kHoldFrames) return 0.0f;
    return -1.0f / 4;
}

} // namespace CoDispDamageLocal

CoDispDamage::CoDispDamage(int value) : value(std::clamp(value, 0, kShownLimit)) {}

float CoDispDamage::ScaleAfter(int frame) {
    float scale = 0.0f;
    for (int f = 0; f < std::min(frame, kFrames); ++f)
        scale += CoDispDamageLocal::StepOf(f);
    return scale;
}

bool CoDispDamage::operator()(QXFramework::Behaviour::Ptr self) {
    if (!self) {
        m_resume = kFinished;
        return false;
    }
    if (m_resume == kStart) {
        m_digits = value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
        int rest = value;
        for (int column = 0; column < m_digits; ++column) {
            // Columns run from the ones upward: 305 gives 5, 0, 3. The fourth column takes what is
            // left, a single digit thanks to the clamp in the constructor.
            const int digit = column == 3 ? rest : rest % 10;
            rest /= 10;
            // Only the value 0 itself uses the special sequence; a 0 inside a larger number uses
            // sequence 0.
            const int sequence = value == 0 ? kZeroSequence : digit;
            auto sprite = self->CreateSpriteObjectAt(kFirstSprite + column, kSpriteList, sequence, 0, kY, kPriority);
            if (!sprite) continue;
            sprite->SetScale(0.0f, 0.0f);
            sprite->MoveX(kDigitOffsets[std::size_t(m_digits - 1)][std::size_t(column)]);
        }
        m_frame = 0;
        m_resume = 1;
    }
    const float step = CoDispDamageLocal::StepOf(m_frame);
    ++m_frame;
    for (int column = 0; column < m_digits; ++column) {
        auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(self->GetObject(kFirstSprite + column));
        if (!sprite) continue;
        if (m_frame >= kFrames) {
            sprite->SetScale(0.0f, 0.0f);
            sprite->SetVisible(0);
        } else {
            sprite->SetScale(sprite->GetScaleX() + step, sprite->GetScaleY() + step);
        }
    }
    if (m_frame >= kFrames) {
        m_resume = kFinished;
        return false;
    }
    return true;
}

} // namespace Game

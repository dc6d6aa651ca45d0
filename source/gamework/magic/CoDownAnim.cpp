/*
 * Animates one stat label over a target as a state machine, with m_resume naming the step that
 * follows each wait. The sprites have fixed ids, 350 to 352, so a second label has to start after
 * this one is over. m_count is the one frame counter for growing, opening and lingering, and each
 * of these phases is entered with it at 0. Steps that start a pose, a flash or an animation go
 * straight on when there is nothing to wait for.
 */
#include "gamework/magic/CoDownAnim.h"

#include "framework/object/Object2DBase.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"

namespace GameWork {

namespace CoDownAnimLocal {

constexpr int kGlow = 350;
constexpr int kBacking = 351;
constexpr int kLabel = 352;
constexpr int kGrowFrames = 32;
constexpr int kShrinkFrames = 64;
constexpr int kOpenFrames = 8;
constexpr int kLingerFrames = 30;
constexpr int kBracePose = 19;
constexpr int kHitPose = 22;
constexpr int kHitFlags = 5;
constexpr int kLabelSound = 25;

QXFramework::Object2DBase* Sprite(const QXFramework::Behaviour& owner, int id) {
    return dynamic_cast<QXFramework::Object2DBase*>(owner.GetObject(id).get());
}

void SetScale(const QXFramework::Behaviour& owner, int id, float x, float y) {
    if (QXFramework::Object2DBase* sprite = Sprite(owner, id)) sprite->SetScale(x, y);
}

void SetScaleX(const QXFramework::Behaviour& owner, int id, float x) {
    // Passes the sprite's present height back in, so a label opens sideways only. An id without a
    // 2D sprite is ignored.
    if (QXFramework::Object2DBase* sprite = Sprite(owner, id)) sprite->SetScale(x, sprite->GetScaleY());
}

void Hide(const QXFramework::Behaviour& owner, int id) {
    if (const auto object = owner.GetObject(id)) object->SetVisible(0);
}

} // namespace CoDownAnimLocal

CoDownAnim::CoDownAnim(int set, int target, int kind) : m_set(set), m_target(target), m_kind(kind) {}

bool CoDownAnim::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoDownAnimLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m_resume = kBraced;
            if (Game::PlayerObject(*game, m_target, kBracePose, 0)) return true;
            continue;
        case kBraced:
            Item::PutSprite(kGlow, m_set, 0, 0, 0, 0x111, self);
            SetScale(*game, kGlow, 0.0f, 0.0f);
            m_count = 0;
            m_resume = kGrow;
            return true;
        case kGrow: {
            // The glow grows to full size over 32 frames, one step after each frame's wait.
            ++m_count;
            // m_count runs from 1 to 32 here: the first step shows 1/32, step 8 a quarter and the
            // last exactly 1.
            const float scale = float(m_count) / float(kGrowFrames);
            SetScale(*game, kGlow, scale, scale);
            if (m_count < kGrowFrames) return true;
            m_resume = kFlashed;
            if (game->Flash(-150, -150, 100, 3, 0, 8)) return true;
            continue;
        }
        case kFlashed:
            QXFramework::PlaySE(kLabelSound);
            Item::PutSprite(kBacking, m_set, 1, 0, -16, 0x10, self);
            // Kind 3 opens with sequence 9 and closes with sequence 10 further down.
            Item::PutSprite(kLabel, m_set, 2 * m_kind + 3, 0, -26, 0x10, self);
            SetScaleX(*game, kBacking, 0.0f);
            SetScaleX(*game, kLabel, 0.0f);
            m_resume = kHit;
            if (Game::PlayerObject(*game, m_target, kHitPose, kHitFlags)) return true;
            continue;
        case kHit:
            m_count = 0;
            m_resume = kOpen;
            return true;
        case kOpen: {
            // The label opens over the first 8 frames while the glow shrinks away over all 64.
            ++m_count;
            // On frame 4 the label is half open and the glow is at 60/64. After frame 8 the width
            // is left alone, and on frame 64 the glow reaches 0 and is hidden.
            if (m_count <= kOpenFrames) {
                const float open = float(m_count) / float(kOpenFrames);
                SetScaleX(*game, kBacking, open);
                SetScaleX(*game, kLabel, open);
            }
            const float glow = float(kShrinkFrames - m_count) / float(kShrinkFrames);
            SetScale(*game, kGlow, glow, glow);
            if (m_count < kShrinkFrames) return true;
            Hide(*game, kGlow);
            // The closing sequences go onto the same two ids, and the wait is on the label alone
            // before both are hidden.
            Item::PutSprite(kBacking, m_set, 2, 0, -16, 0x100, self);
            Item::PutSprite(kLabel, m_set, 2 * m_kind + 4, 0, -26, 0x100, self);
            m_resume = kClosed;
            if (game->AnimeWait(kLabel, false)) return true;
            continue;
        }
        case kClosed:
            Hide(*game, kBacking);
            Hide(*game, kLabel);
            m_count = 0;
            m_resume = kLinger;
            continue;
        case kLinger:
            // The count is tested before it is raised: 0 to 29 wait, and the call that finds 30
            // ends the animation.
            if (m_count++ < kLingerFrames) return true;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork

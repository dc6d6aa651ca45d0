/*
 * Plays the intro as a state machine whose cases fall through when there is nothing to wait for,
 * so one call may pass several states. After the piece's animation and BattleIn it captures the
 * board picture and hangs Paint into Main's mid-draw hooks. The coroutine and draw hook 0 share
 * one Zoom: the pulse writes the scale itself, while the zoom only sets a speed and lets the hook
 * do the growing. Finish takes out the hooks and the lent animations; the snapshot stays until the
 * destructor.
 */
#include "event/manager/CoEventIn.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/FieldResources.h"
#include "game/pieces/CoPlayerObject.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/ScreenCapture.h"
#include "kernel/graphics/Graphics.h"
#include "screen/QXDraw.h"

#include <algorithm>

namespace Event {

namespace CoEventInLocal {
constexpr std::int32_t kSpriteShader = 1;
// The acting player's piece shows animation 16 once before the picture is taken.
constexpr int kPiecePose = 16;
} // namespace CoEventInLocal

void EventManager::CoEventIn::Zoom::Step() {
    if (speed == 0) return;
    scale += 20 * speed;
    // Below 4 the integer quarter is 0, so the minimum of 1 keeps the speed rising: 1, 2, 3 up to
    // 8, then 10, 12, 15.
    speed += std::max(speed / 4, 1);
}

EventManager::CoEventIn::CoEventIn()
    : m_zoom(std::make_shared<Zoom>()), m_painter([this](QXFramework::Main& main) { Paint(main); }, 0) {}

EventManager::CoEventIn::~CoEventIn() {
    // An intro dropped before its end leaves no painter behind that would reach it, and a zoom step
    // still installed as draw hook 0 idle.
    m_zoom->speed = 0;
    if (m_painterMain) m_painterMain->GetMidDrawHooks().Remove(m_painter);
    if (m_snapshot && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseTextureLater(m_snapshot);
}

void EventManager::CoEventIn::Capture() {
    Kernel::TextureHandle* target = QXDraw::GetInstance().PictureTarget();
    if (!Draw::ScreenCapture::CopiesPixels()) {
        // A snapshot of the target's size and completeness, without the copy of its pixels.
        Kernel::Graphics::Size size{0, 0};
        if (target != nullptr) Kernel::Graphics::GetTextureSize(&size, target);
        // Without a picture m_snapshot stays null: Paint then draws nothing, but the script keeps
        // its timing.
        if (size.width == 0 || size.height == 0) return;
        m_snapshot = Draw::ScreenCapture::CreateWritableTexture(size.width, size.height);
        if (Kernel::Graphics::IsIncomplete(target)) Kernel::Graphics::SetIncomplete(m_snapshot, true);
        return;
    }
    const Draw::ScreenCapture::Picture picture = Draw::ScreenCapture::Read(target);
    if (picture.pixels.empty()) return;
    m_snapshot = Draw::ScreenCapture::CreateTexture(picture);
}

void EventManager::CoEventIn::Paint(QXFramework::Main&) {
    if (m_snapshot == nullptr) return;
    Utility::CSprite::SetDrawState(CoEventInLocal::kSpriteShader, false);
    Utility::CSprite::Sprite_s sprite;
    sprite.texture = m_snapshot;
    sprite.flags = Utility::CSprite::kCentre;
    sprite.x = float(Kernel::Graphics::kScreenWidth) / 2.0f;
    sprite.y = float(Kernel::Graphics::kScreenHeight) / 2.0f;
    // The captured picture has the device's size; at scale 4096 it covers the logical screen.
    const float scale = float(m_zoom->scale) / float(kUnitScale);
    // A texture twice as wide as the logical screen gets 0.5 here at scale 4096.
    sprite.scaleX =
        scale * float(Kernel::Graphics::kScreenWidth) / float(Kernel::Graphics::GetTextureWidth(m_snapshot));
    sprite.scaleY = scale * float(Kernel::Graphics::kScreenHeight) /
                    float(Kernel::Graphics::GetTextureHeight(m_snapshot));
    Utility::CSprite::DrawQuad(sprite);
}

void EventManager::CoEventIn::Finish(QXFramework::Behaviour& self) {
    if (m_painterMain) m_painterMain->GetMidDrawHooks().Remove(m_painter);
    m_painterMain = nullptr;
    self.SetDrawHooks(nullptr, nullptr, nullptr);
    if (m_animesAdded) self.EraseSpriteAnimes(m_animeBase, kBoardAnimes);
    m_animesAdded = false;
}

bool EventManager::CoEventIn::operator()(QXFramework::Behaviour::Ptr self) {
    if (!self) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kStart: {
        // Taken before the append, since Finish erases kBoardAnimes entries from this index on.
        m_animeBase = self->SpriteAnimeCount();
        const auto& road = Game::GetFieldResources().roadSprites;
        self->AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(road.begin(), road.end()));
        m_animesAdded = true;
        // Set before the call: on true the next call resumes there, on false the switch falls
        // through to it at once.
        m_resume = kShowPiece;
        if (Game::PlayerObject(*self, GameWork::World().currentPlayer, CoEventInLocal::kPiecePose,
                               Game::CoPlayerObject::kPlayOnceWait))
            return true;
        [[fallthrough]];
    }
    case kShowPiece:
        m_resume = kBattleIn;
        if (auto* board = dynamic_cast<Game::GameBehaviour*>(self.get()); board && board->BattleIn(2))
            return true;
        [[fallthrough]];
    case kBattleIn:
        Capture();
        m_zoom->scale = kUnitScale;
        // Speed 0 keeps the hook idle, so that only the pulse moves the scale until the hold ends.
        m_zoom->speed = 0;
        self->SetDrawHooks([zoom = m_zoom](QXFramework::Behaviour::Ptr) { zoom->Step(); }, nullptr, nullptr);
        m_painterMain = self->GetMain();
        if (m_painterMain) m_painterMain->GetMidDrawHooks().Add(m_painter);
        m_pulsePass = 0;
        m_pulseStep = 0;
        m_pulseCount = 0;
        m_resume = kPulse;
        [[fallthrough]];
    case kPulse:
        // Up by 0, 40, ... 280, then down by 280 ... 0: one frame each, back at exactly 4096; the
        // second pulse begins in the frame after the first has ended.
        if (m_pulsePass == 1 && m_pulseStep < 0 && ++m_pulseCount < kPulses) {
            m_pulsePass = 0;
            m_pulseStep = 0;
        }
        if (m_pulsePass == 0) {
            // The eight steps add 40 x (0 + 1 + ... + 7) = 1120, so a pulse peaks at 5216.
            m_zoom->scale += kPulseStep * m_pulseStep;
            if (++m_pulseStep == 8) {
                m_pulsePass = 1;
                m_pulseStep = 7;
            }
            return true;
        }
        if (m_pulseStep >= 0) {
            m_zoom->scale -= kPulseStep * m_pulseStep;
            --m_pulseStep;
            return true;
        }
        m_frames = 0;
        m_resume = kHold;
        [[fallthrough]];
    case kHold:
        // Counts 0 to 9 wait, which makes ten calls; the next one sets the speed and is already
        // the first of the zoom's 44.
        if (m_frames++ < kHoldFrames) return true;
        m_zoom->speed = 1;
        m_frames = 0;
        m_resume = kZoomIn;
        [[fallthrough]];
    case kZoomIn:
        if (m_frames++ < kZoomFrames) return true;
        // Stopped before the fade, so the picture keeps its final size while the painter goes on
        // drawing it until Finish.
        m_zoom->speed = 0;
        m_resume = kFade;
        if (self->FadeOut(kFadeFrames)) return true;
        [[fallthrough]];
    case kFade:
        Finish(*self);
        m_resume = kFinished;
        return false;
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Event

/*
 * Runs a season event on two tracks. The script in operator() advances through m_resume: it builds
 * the scene, calls Decorate once per step until that returns false, fades in, shows one line of
 * text and ends. From the fade-in on, FrameHook runs beside it, counting the ambient timer and
 * moving the sprites recorded in drifts. Subclasses supply a SeasonLook and override the virtual
 * steps.
 */
#include "event/season/SeasonEvent.h"

#include "event/base/EventPaths.h"
#include "foundation/input/Gamepad.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowMessage.h"
#include "game/mode/CpuKeys.h"
#include "framework/display/S2DObject.h"

#include <cstdlib>

namespace Event {

namespace SeasonEventLocal {

constexpr int kPicture = 3, kFrame = 4;
constexpr std::uint32_t kPictureFlags = 30, kFrameFlags = 26, kSeasonSpriteFlags = 29;
constexpr int kFadeInFrames = 32;
// The drifts re-enter at the left and top edges of the picture.
constexpr int kRightEdge = 80, kLeftEdge = -80, kBottomEdge = 24, kTopEdge = -88;

// The hook receives a plain Behaviour pointer; an owner of another type is ignored.
void FrameHookOf(QXFramework::Behaviour::Ptr owner) {
    if (auto* season = dynamic_cast<SeasonEvent*>(owner.get())) season->FrameHook();
}

} // namespace SeasonEventLocal

// The look is kept by reference, so it must outlive the event, as the constants at namespace scope
// do.
SeasonEvent::SeasonEvent(int eventNo, const SeasonLook& look)
    : EventBehaviour(eventNo), ambientTimer(look.ambientStart), m_look(look) {
    // The order sets the entry numbers used in kBegin: 0 is the frame, 1 the event's own picture.
    LoadBGs({MakeEventDirPath("EV", "Frame/I_W_00.mpd", false, false),
             MakeEventPath(eventNo, "I_G.mpd", false, false)});
    LoadSpriteAnimes({MakeEventPath(eventNo, look.spriteFile, false, false)});
}

SeasonEvent::~SeasonEvent() {
    // An event taken away while the decoration was made must not leave the pads unread.
    if (m_padOff) PadReading(true);
}

bool SeasonEvent::Decorate(int) {
    return false;
}

void SeasonEvent::MakeSprite(int id, int sequence, int x, int y, std::uint32_t flags) {
    CreateSpriteObjectAt(id, SpriteAnimeBase, sequence, x, y, flags);
}

void SeasonEvent::PadReading(bool on) {
    Gamepad& pad = GamepadInstance();
    pad.SetEnabled(on);
    pad.ClearWords(true);
    // Remembered so that the script and the destructor turn the pads back on only if they are
    // still off.
    m_padOff = !on;
}

bool SeasonEvent::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kBegin:
        FadeBlack();
        if (PadOffWhileDecorating()) PadReading(false);
        BeginCommonInput();
        CreateBGObjectAt(SeasonEventLocal::kPicture, 1, 16, 0, SeasonEventLocal::kPictureFlags);
        CreateBGObjectAt(SeasonEventLocal::kFrame, 0, 0, 0, SeasonEventLocal::kFrameFlags);
        if (m_look.spriteId >= 0)
            MakeSprite(m_look.spriteId, 0, m_look.spriteX, m_look.spriteY, SeasonEventLocal::kSeasonSpriteFlags);
        m_decoration = 0;
        m_resume = kDecorate;
        [[fallthrough]];
    case kDecorate:
        // m_resume stays at kDecorate, so each later step comes back here with the next number: 0,
        // 1, 2 and so on.
        if (Decorate(m_decoration++)) return true;
        // A press made while the pads were off is lost with the cleared words.
        if (m_padOff) PadReading(true);
        // Hooked after the decoration is complete, so no sprite drifts while others are still
        // being placed.
        SetDrawHooks(nullptr, SeasonEventLocal::FrameHookOf, self);
        FadeIn(SeasonEventLocal::kFadeInFrames);
        m_resume = kFadedIn;
        return true;
    case kFadedIn:
        // The line types and the window closes at its end: no key wait but the text's own.
        MessageWindowOpen({Window::CWindowMessage::kDefault, Window::CWindowMessage::kDefault},
                          {Window::CWindowMessage::kDefault, Window::CWindowMessage::kDefault});
        m_resume = kWindowOpen;
        return true;
    case kWindowOpen:
        // The next step is stored before the call: a true result yields and resumes there, a false
        // one falls through to it.
        m_resume = kTyped;
        if (WindowTextOutStringId(0, m_look.text, GetMessageSpeed(), 0, 0.0f, 0.0f)) return true;
        [[fallthrough]];
    case kTyped:
        m_resume = kClosed;
        if (MessageWindowClose(false)) return true;
        [[fallthrough]];
    case kClosed:
    default:
        // The hook may still run after the script ends; this value silences it.
        ambientTimer = kAmbientOff;
        EndCommonInput();
        m_resume = kFinished;
        return false;
    }
}

void SeasonEvent::FrameHook() {
    PlayAmbient();
    MoveDrifts();
    SeasonHook();
    Game::CpuKeyUpdate();
}

void SeasonEvent::PlayAmbient() {
    if (ambientTimer == kAmbientOff) return;
    ambientTimer = static_cast<std::int16_t>(ambientTimer + 1);
    // With start and threshold both 225 and no chance, the sound plays in the first hooked frame
    // and then every 226 frames.
    if (ambientTimer <= m_look.ambientThreshold) return;
    if (m_look.ambientByChance && std::rand() % 256 != 0) return;
    QXFramework::PlaySE(m_look.ambientSE);
    ambientTimer = 0;
}

void SeasonEvent::MoveDrifts() {
    for (std::size_t i = 0; i < drifts.size(); ++i) {
        const int k = static_cast<int>(i);
        auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(kFirstDrift + k));
        // Skipping before the counts leaves the record unchanged while its sprite is missing.
        if (!sprite) continue;
        DriftSprite& d = drifts[i];
        // CountX comes first because it must count every frame; the edge is tested only after a
        // step. A sprite stepping from 80 to 81 re-enters at -80 with a new period.
        if (d.CountX() && d.x > SeasonEventLocal::kRightEdge) {
            d.x = SeasonEventLocal::kLeftEdge;
            d.periodX = NextPeriodX(k, d.periodX);
        }
        sprite->SetX(d.x);
        if (d.CountY() && d.y > SeasonEventLocal::kBottomEdge) {
            d.y = SeasonEventLocal::kTopEdge;
            d.periodY = NextPeriodY(k, d.periodY);
        }
        sprite->SetY(d.y);
    }
}

} // namespace Event

/*
 * Runs the level choice as a coroutine: panels slide in, the player picks one, cancels or visits
 * the rules screen, and the windows are closed and released at the end. In operator() a continue
 * enters the next step within the same call, while returning true leaves it for a later one.
 * StartMove only records a slide; AnimatePlates plays it from a draw hook while the coroutine
 * counts frames, so the hook must be installed whenever panels move. The selection, the cursor and
 * the static result are kept in step by the choosing step.
 */
#include "title/screens/LvSel.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/sound/ISoundEffects.h"
#include "framework/text/MessageInput.h"
#include "framework/display/S2DObject.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/ScreenMessage.h"

namespace Title {

// Follows the cursor while the player is still choosing, so a level in it does not yet mean a
// decision. A cancel leaves -1.
int TitleGo::LvSel::s_result = 0;

namespace LvSelLocal {

enum Resume : int {
    kBegin = 0,
    // Shared by every timed pause: m_wait counts down here, then m_next takes over.
    kWaiting,
    kSlidIn,
    kButtonOpened,
    kIntroduced,
    kChoose,
    kDecideNext,
    kRulesSlidOut,
    kRulesClosed,
    kRulesSlidIn,
    kEnd,
    kEndButtonClosed,
    kEndPanelClosed,
};

// Panel i is sprite 242 + i together with window i + 1; AnimatePlates moves the pair as one.
constexpr int kPanelSprite = 242;
constexpr int kCursorSprite = 4;
constexpr int kGlyphSprite = 423;
constexpr int kButtonWindow = 11;
constexpr int kButtonX = 1144, kButtonY = 504, kButtonRulesY = 507;
constexpr int kWindowStyle = 17;
constexpr int kPanelText = 2815, kFirstPanelName = 4117, kFirstExplanation = 4114, kChooseText = 4120;
constexpr int kSecretText = 4308, kResetText = 4313;
constexpr int kTextStyle = 14;
constexpr unsigned kNoWait = 0x8000;
constexpr int kButtonOpen = 4;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10, kCancel = 0x20, kSecret = 0x80;
constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58;

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

// Resting height of a panel, 40 units apart: -56, -16, 24.
int HomeY(int level) {
    return 40 * level - 56;
}
// The cursor sits 16 units above the panel's height: for level 1, -32 against -16.
int CursorY(int level) {
    return 40 * level - 72;
}

// The button guide's font: the second font in English and where the text shows its English
// stand-in, the first font table entry 1 elsewhere.
void GuideFont(bool on, TextID text) {
    // The text decides which of the two font settings is touched, so the call that switches off
    // must get the same text as the one that switched on.
    if (ShowsEnglishText(text, CurrentLanguage))
        String::SetSubFontIndex(on ? 1 : 0);
    else
        String::SetFontIndex(on ? 1 : 0);
}

} // namespace LvSelLocal

std::shared_ptr<TitleGo::LvSel> TitleGo::LvSel::Create() {
    auto screen = QXFramework::Behaviour::Create<LvSel>();
    // InstallHook takes its weak pointer from this, so it must be set before the screen runs.
    screen->m_self = screen;
    // The choosing step compares the selection with this to notice a move, so a value from an
    // earlier visit must not remain.
    s_result = 0;
    return screen;
}

std::shared_ptr<TitleGo::LvSel> TitleGo::StartLvSel() {
    std::shared_ptr<LvSel> screen = LvSel::Create();
    GetCoroutines().Start(screen);
    return screen;
}

bool TitleGo::LvSel::Finish() {
    m_resume = kFinished;
    return false;
}

// Waits `frames` frames, this one included, then goes on at `next`.
bool TitleGo::LvSel::Wait(int frames, int next) {
    // This call is the first frame. Wait(16) stores 15, the next 15 calls count it down, and the
    // call after them enters the next step.
    m_wait = frames - 1;
    m_next = next;
    m_resume = LvSelLocal::kWaiting;
    return true;
}

void TitleGo::LvSel::StartMove(int panel, int x, int y, int toX, int toY) {
    // A slide still running on this panel is replaced and the new one starts at its own first
    // point.
    m_panels[static_cast<std::size_t>(panel)] = Panel{0, kSlideFrames, x, y, toX, toY};
}

void TitleGo::LvSel::InstallHook(QXFramework::Behaviour& behaviour) {
    // The behaviour keeps the hook, which may outlast the screen; a weak pointer lets the hook do
    // nothing then.
    std::weak_ptr<LvSel> self = m_self;
    behaviour.SetDrawHooks(
        nullptr,
        [self](QXFramework::Behaviour::Ptr owner) {
            if (auto screen = self.lock()) screen->AnimatePlates(*owner);
        },
        nullptr);
}

void TitleGo::LvSel::AnimatePlates(QXFramework::Behaviour& behaviour) {
    for (int i = 0; i < kLevels; ++i) {
        Panel& p = m_panels[static_cast<std::size_t>(i)];
        // Zero steps marks a panel at rest, and also keeps the division below from dividing by
        // zero.
        if (p.steps == 0) continue;
        // Straight-line movement in whole numbers that lands exactly on the target at the last
        // step. Going from y -296 to -56, the halfway point is -296 + 120 = -176.
        const int px = p.x - (p.x - p.toX) * p.step / p.steps;
        const int py = p.y - (p.y - p.toY) * p.step / p.steps;
        if (auto sprite =
                std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(LvSelLocal::kPanelSprite + i)))
            sprite->SetPosition(px, py);
        // Window coordinates are three times the sprite's plus an offset: a sprite at 0, -56 puts
        // its window at 376, 120. The first step creates the windows with the same formula, so
        // they do not jump when the slide starts.
        behaviour.WindowSetPos(i + 1, 3 * px + 376, 3 * py + 288);
        // The test comes after the increment, so the end point itself is drawn once before the
        // panel goes to rest.
        if (++p.step > p.steps) p.step = p.steps = 0;
    }
    // The glyph is a sprite of its own and does not close with the button window. The ending steps
    // do not hide it, so it is done here while the hook is still on.
    if (auto glyph = behaviour.GetObject(LvSelLocal::kGlyphSprite);
        glyph && !QXFramework::Behaviour::IsWindowOpen(LvSelLocal::kButtonWindow))
        glyph->SetVisible(0);
}

// Adds to whatever the window holds, so callers clear a used window first. The font is switched
// for the text alone and set back before the object is added.
void TitleGo::LvSel::WriteButton(QXFramework::Behaviour& behaviour, TextID text, int itemY) {
    LvSelLocal::GuideFont(true, text);
    behaviour.WindowTextOutIdLayout(LvSelLocal::kButtonWindow, text, {}, 0, 0, 0.0f, 0.0f);
    LvSelLocal::GuideFont(false, text);
    behaviour.WindowAddObject(LvSelLocal::kButtonWindow, 18, itemY, 36, 36, 716, 344, 4);
}

void TitleGo::LvSel::PlaceCursor(QXFramework::Behaviour& behaviour, bool visible) {
    if (auto cursor = std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(LvSelLocal::kCursorSprite))) {
        cursor->SetPosition(-96, LvSelLocal::CursorY(m_selection));
        cursor->SetVisible(visible ? 1 : 0);
    }
}

bool TitleGo::LvSel::IsChoosing() const {
    return m_resume == LvSelLocal::kChoose;
}

bool TitleGo::LvSel::operator()(QXFramework::Behaviour::Ptr owner) {
    auto* go = dynamic_cast<TitleGo*>(owner.get());
    if (!go) return Finish();
    const Gamepad& pad = GamepadInstance();
    for (;;) {
        switch (m_resume) {
        case LvSelLocal::kBegin:
            for (int i = 0; i < kLevels; ++i) {
                // Panels start 240 units above their resting place: level 0 begins at -296.
                const int fromY = LvSelLocal::HomeY(i) - 240;
                StartMove(i, 0, fromY, 0, LvSelLocal::HomeY(i));
                go->WindowCreate(i + 1, 376, 3 * fromY + 288, 528, 48, LvSelLocal::kWindowStyle);
                go->WindowTextOutIdLayout(i + 1, LvSelLocal::kPanelText,
                                          {String::CStringBase::Arg(LvSelLocal::kFirstPanelName + i, "")}, 0, LvSelLocal::kTextStyle,
                                          0.0f, 0.0f);
                go->WindowEnable(i + 1, LvSelLocal::kNoWait);
                go->CreateSpriteObjectAt(LvSelLocal::kPanelSprite + i, 1, 6, 0, fromY, 24);
            }
            // From here on the recorded slides are played.
            InstallHook(*go);
            return Wait(16, LvSelLocal::kSlidIn);
        case LvSelLocal::kWaiting:
            if (m_wait > 0) {
                --m_wait;
                return true;
            }
            m_resume = m_next;
            continue;
        case LvSelLocal::kSlidIn:
            go->WindowCreate(LvSelLocal::kButtonWindow, LvSelLocal::kButtonX, LvSelLocal::kButtonY, 240, 144, LvSelLocal::kWindowStyle);
            // Set before the call, since a true result leaves at once and the next call must find
            // the window opened.
            m_resume = LvSelLocal::kButtonOpened;
            if (go->WindowEnable(LvSelLocal::kButtonWindow, LvSelLocal::kButtonOpen)) return true;
            continue;
        case LvSelLocal::kButtonOpened: {
            WriteButton(*go, LvSelLocal::kSecretText, -6);
            // The glyph is placed from the window's real position, so the window has to exist by
            // now.
            const auto at = QXFramework::Behaviour::WindowGetPosition(LvSelLocal::kButtonWindow);
            go->CreateSpriteObjectAt(LvSelLocal::kGlyphSprite, 16, 3, at[0] + 110, at[1] + 37, 27);
            m_resume = LvSelLocal::kIntroduced;
            return go->MsgWait(LvSelLocal::kChooseText, kMsgClear);
        }
        case LvSelLocal::kIntroduced:
            go->CreateSpriteObjectAt(LvSelLocal::kCursorSprite, 2, 14, -96, LvSelLocal::CursorY(m_selection), 16);
            m_resume = LvSelLocal::kChoose;
            ShowScreenMessage(*go, LvSelLocal::kFirstExplanation + m_selection);
            return true;
        case LvSelLocal::kChoose: {
            const std::uint32_t repeat = Gamepad::MergeStickIntoDpad(pad.GetRepeat());
            int s = m_selection;
            // The choice wraps at both ends. Up and down together cancel out, even at level 0,
            // which goes to the last level and back.
            if (repeat & LvSelLocal::kUp) s = s - 1 < 0 ? kLevels - 1 : s - 1;
            if (repeat & LvSelLocal::kDown) s = s + 1 >= kLevels ? 0 : s + 1;
            m_selection = s;
            // s_result still holds the level shown last, so a difference means the cursor moved. A
            // move takes the whole call, and the buttons are read only when the level stays the
            // same.
            if (s != s_result) {
                LvSelLocal::PlaySE(LvSelLocal::kSeCursor);
                s_result = s;
                PlaceCursor(*go, true);
                // Typed while the screen goes on: one frame, then the next look at the pad.
                ShowScreenMessage(*go, LvSelLocal::kFirstExplanation + s);
                return true;
            }
            const std::uint32_t trigger = pad.GetTrigger();
            if (trigger & LvSelLocal::kDecide) {
                LvSelLocal::PlaySE(LvSelLocal::kSeDecide);
                PlaceCursor(*go, false);
                // Leaving starts with the last panel; kDecideNext counts down from it.
                m_panel = kLevels - 1;
                m_resume = LvSelLocal::kDecideNext;
                continue;
            }
            if (trigger & LvSelLocal::kCancel) {
                LvSelLocal::PlaySE(LvSelLocal::kSeCancel);
                PlaceCursor(*go, false);
                // The panels go back up the way they came in.
                for (int i = 0; i < kLevels; ++i)
                    StartMove(i, 0, LvSelLocal::HomeY(i), 0, LvSelLocal::HomeY(i) - 240);
                // Replaces the level that the cursor had left there.
                s_result = -1;
                return Wait(16, LvSelLocal::kEnd);
            }
            if (trigger & LvSelLocal::kSecret) {
                // The button guide changes over to the reset text before the panels leave, as the
                // same button resets the values on the rules screen.
                go->WindowClear(LvSelLocal::kButtonWindow);
                go->WindowSetPos(LvSelLocal::kButtonWindow, LvSelLocal::kButtonX, LvSelLocal::kButtonRulesY);
                WriteButton(*go, LvSelLocal::kResetText, -9);
                PlaceCursor(*go, false);
                for (int i = 0; i < kLevels; ++i)
                    StartMove(i, 0, LvSelLocal::HomeY(i), 0, LvSelLocal::HomeY(i) - 240);
                return Wait(16, LvSelLocal::kRulesSlidOut);
            }
            return true;
        }
        case LvSelLocal::kDecideNext:
            // The panels leave to the left from the last one up, 6 frames apart.
            StartMove(m_panel, 0, LvSelLocal::HomeY(m_panel), -512, LvSelLocal::HomeY(m_panel));
            // The test sees the value before the decrement. With three panels it sees 2, 1 and 0:
            // two pauses of 6 frames, then 10 frames for the last panel.
            if (m_panel-- > 0) return Wait(6, LvSelLocal::kDecideNext);
            return Wait(10, LvSelLocal::kEnd);
        case LvSelLocal::kRulesSlidOut:
            // The panels are away by now, so the plate animation is switched off while the rules
            // are shown.
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            // The rules screen runs as its own coroutine and stores its changes itself, so its
            // result is not read here. The next step relies on being entered only after that
            // screen has ended.
            go->StartHiddenTaste();
            m_resume = LvSelLocal::kRulesClosed;
            return true;
        case LvSelLocal::kRulesClosed:
            // Undoes the change-over in reverse: hook, button text, then panels. The hook has to
            // be back for the slides below to be played. m_selection was not touched, so the
            // player returns to the same level.
            InstallHook(*go);
            go->WindowClear(LvSelLocal::kButtonWindow);
            go->WindowSetPos(LvSelLocal::kButtonWindow, LvSelLocal::kButtonX, LvSelLocal::kButtonY);
            WriteButton(*go, LvSelLocal::kSecretText, -6);
            for (int i = 0; i < kLevels; ++i)
                StartMove(i, 0, LvSelLocal::HomeY(i) - 240, 0, LvSelLocal::HomeY(i));
            ShowScreenMessage(*go, LvSelLocal::kFirstExplanation + m_selection);
            return Wait(16, LvSelLocal::kRulesSlidIn);
        case LvSelLocal::kRulesSlidIn:
            PlaceCursor(*go, true);
            m_resume = LvSelLocal::kChoose;
            continue;
        case LvSelLocal::kEnd:
            m_resume = LvSelLocal::kEndButtonClosed;
            // A true result means waiting for the window to close; otherwise the next step follows
            // in the same call.
            if (go->WindowDisable(LvSelLocal::kButtonWindow, LvSelLocal::kButtonOpen)) return true;
            continue;
        case LvSelLocal::kEndButtonClosed:
            go->WindowClear(0);
            // After a decision the counter stands at -1, so it is set again before it serves for
            // closing the windows.
            m_panel = 0;
            m_resume = LvSelLocal::kEndPanelClosed;
            if (go->WindowDisable(1, LvSelLocal::kButtonOpen)) return true;
            continue;
        case LvSelLocal::kEndPanelClosed:
            // Window 1 was closed in the step before, so this step begins with panel 1 and window
            // 2. It comes back here once per panel, and when the counter reaches kLevels the
            // windows are released.
            if (++m_panel < kLevels) {
                if (go->WindowDisable(m_panel + 1, LvSelLocal::kButtonOpen)) return true;
                continue;
            }
            // The closed windows leave their slots: the next screen makes its own windows in slots
            // 1-3 and 11, and a window left there would keep this screen's size and texts under them.
            for (int i = 0; i < kLevels; ++i)
                go->WindowRelease(i + 1);
            go->WindowRelease(LvSelLocal::kButtonWindow);
            // The hook goes together with the windows, so no later draw tries to place a released
            // one.
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            return Finish();
        default:
            return Finish();
        }
    }
}

} // namespace Title

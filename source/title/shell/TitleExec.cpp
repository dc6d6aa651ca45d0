/*
 * Runs the title screen as one state machine over m_resume: a continue enters the next step in the
 * same call, a return of true waits for the next call. Setup leads to the prompt, or straight to
 * the menu when m_skip is set; the menu can go back to the prompt, open a sub-screen and return,
 * or leave. Both waiting steps share m_idleCount, and m_idle tells Leave whether the music has to
 * stop. The background scroll and the goods help run in a draw hook that is cleared before the
 * screen ends.
 */
#include "title/shell/TitleExec.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/menu/MenuWork.h"
#include "game/options/CoSetting.h"
#include "gamework/goods/GoodsHelp.h"
#include "graphics_core/2d/BG.h"
#include "title/shell/StringObject.h"
#include "title/shell/TitleResourcePath.h"
#include "title/shell/TitleState.h"
#include "title/shell/VersionObject.h"

#include <array>

namespace Title {

namespace TitleExecLocal {

constexpr int kBGScroll = 1, kBGFixed = 3;
// The prompt's plate and letters use ids 1 to 11 and the menu's sprites ids 1 to 4, so the two
// overlap: one set has to be hidden before the other is shown, or the hiding would take the new
// sprites with it.
constexpr int kLogo = 0, kPlate = 1, kMenu = 1, kMenuTexts = 2, kMenuFrame = 3, kCursor = 4;
constexpr int kFirstLetter = 2;
constexpr std::array<int, 10> kLetterX = {-60, -46, -32, -20, -10, 6, 18, 32, 48, 62};
constexpr int kCursorX = -64, kCursorTop = 56, kCursorStep = 20;
constexpr int kGuideFirst = 21, kGuideLast = 26;
constexpr int kFadeFrames = 32, kMusicFade = 30;
constexpr int kSEcursor = 56, kSEdecide = 57;

QXFramework::Behaviour::PathList BGPaths() {
    return {TitleResourcePath("INTROPI_00.mpd", false), TitleResourcePath("INTROPI_01.mpd", true),
            TitleResourcePath("INTROPI_02.mpd", false), TitleResourcePath("INTROPI_03.mpd", false),
            TitleResourcePath("CREDIT.mpd", true)};
}

} // namespace TitleExecLocal

Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int)> TitleExec::makeSetting{
    [](int mode) -> std::shared_ptr<QXFramework::Behaviour::Co> { return Game::CoSetting::Create(mode); }};

std::shared_ptr<TitleExec> TitleExec::Create(std::uint8_t skipPressStart) {
    return QXFramework::Behaviour::Create<TitleExec>(skipPressStart);
}

TitleExec::TitleExec(std::uint8_t skipPressStart) : m_skip(skipPressStart) {
    // Zero stands until the menu decides, so a screen that times out leaves no choice of an
    // earlier visit behind.
    TitleMenuResult = 0;
    LoadBGs(TitleExecLocal::BGPaths());
    LoadSpriteAnimes(TitleSpritePaths("NEW_TITLE_03.spranm", true));
}

TitleExec::~TitleExec() = default;

void TitleExec::ShowPrompt(bool shown) {
    if (shown) {
        CreateSpriteObjectAt(TitleExecLocal::kPlate, 0, 2, -8, 40, 28);
        for (int k = 0; k < 10; ++k)
            CreateSpriteObjectAt(TitleExecLocal::kFirstLetter + k, 0, 3 + k,
                                 TitleExecLocal::kLetterX[static_cast<std::size_t>(k)], 56, 18);
        return;
    }
    for (int id = TitleExecLocal::kPlate; id <= TitleExecLocal::kFirstLetter + 9; ++id)
        if (auto object = GetObject(id)) object->SetVisible(0);
}

void TitleExec::ShowMenu() {
    CreateSpriteObjectAt(TitleExecLocal::kMenu, 0, 13, 0, 48, 28);
    CreateSpriteObjectAt(TitleExecLocal::kMenuFrame, 0, 15, 0, 28, 28);
    CreateSpriteObjectAt(TitleExecLocal::kMenuTexts, 17, 0, 0, 52, 28);
    // The cursor keeps its row when the menu is shown again after the prompt; setup is what puts
    // it back to 0. Row 2 gives y = 56 + 20 * 2 = 96.
    CreateSpriteObjectAt(TitleExecLocal::kCursor, 2, 14, TitleExecLocal::kCursorX,
                         TitleExecLocal::kCursorTop + TitleExecLocal::kCursorStep * m_cursor, 27);
}

void TitleExec::HideMenu() {
    for (int id : {TitleExecLocal::kMenu, TitleExecLocal::kMenuFrame, TitleExecLocal::kMenuTexts,
                   TitleExecLocal::kCursor})
        if (auto object = GetObject(id)) object->SetVisible(0);
}

void TitleExec::ShowGuide() {
    if (QXFramework::Main* main = GetMain()) {
        // The old labels are taken out first, since replacing the pointer would leave them
        // registered in the Main with no handle here to remove them.
        UnregisterObject(m_guide);
        m_guide = StringObject::Create();
        main->AddObject(m_guide, this, 0, 5);
    }
    CreateSpriteObjectAt(21, 16, 12, 320, 221, 26);
    CreateUIPadObject(22, 15, 173, 70, 5, false);
    CreateSpriteObjectAt(23, 16, 12, 320, 245, 26);
    CreateUIPadObject(24, 8, 173, 94, 5, false);
    CreateSpriteObjectAt(25, 16, 12, 320, 197, 26);
    CreateUIPadObject(26, 16, 173, 46, 5, false);
}

void TitleExec::HideGuide() {
    for (int id = TitleExecLocal::kGuideFirst; id <= TitleExecLocal::kGuideLast; ++id)
        if (auto object = GetObject(id)) object->SetVisible(0);
    UnregisterObject(m_guide);
}

void TitleExec::UnregisterObject(std::shared_ptr<QXFramework::Object>& object) {
    // An empty pointer is accepted, so HideGuide and Finish may run when the object is already
    // gone. The reset at the end marks it as unregistered.
    if (!object) return;
    if (QXFramework::Main* main = GetMain()) main->RemoveObject(object);
    object.reset();
}

void TitleExec::DrawHook() {
    const Game::MenuWork& work = Game::MenuWork::Get();
    if (work.inputState == Game::MenuWork::kInputUseList)
        GameWork::GoodsHelp::DispGoodsHelp(*this, work.window[1], 2, work.column);
    else if (work.inputState == Game::MenuWork::kInputOtherList)
        GameWork::GoodsHelp::DispGoodsHelp(*this, work.window[2], 1, 0);
    const auto bg = std::dynamic_pointer_cast<QXFramework::BGObject>(GetBGObject(TitleExecLocal::kBGScroll));
    if (!bg || !bg->GetBG()) return;
    const int width = static_cast<int>(bg->GetBG()->Columns() * bg->GetBG()->CellWidth());
    // One step per draw pass, wrapped at the width of the background: with a width of 512, x goes
    // from 511 back to 0.
    int x = bg->GetX() + 1;
    if (width > 0 && x >= width) x -= width;
    bg->SetPosition(x, bg->GetY());
}

bool TitleExec::Leave(const QXFramework::Behaviour::Ptr&) {
    // After a timeout m_idle is still 1, while a menu decision has cleared it, so the music is
    // left playing after a choice.
    if (m_idle == 1) QXFramework::StopBGM(TitleExecLocal::kMusicFade);
    // The next step is set before the fade starts: when the fade has to be waited for, the
    // following call finishes the screen; otherwise it finishes right here.
    m_resume = kLeaveEnd;
    if (FadeOut(TitleExecLocal::kFadeFrames)) return true;
    return Finish();
}

bool TitleExec::Finish() {
    UnregisterObject(m_version);
    SetDrawHooks(nullptr, nullptr, nullptr);
    HideGuide();
    m_resume = kFinished;
    return false;
}

bool TitleExec::operator()(QXFramework::Behaviour::Ptr owner) {
    Gamepad& pad = GamepadInstance();
    for (;;) {
        switch (m_resume) {
        case kSetup: {
            QXFramework::PlayBGM(0, 0);
            CreateBGObjectAt(TitleExecLocal::kBGScroll, 0, 0, 0, 31);
            CreateBGObjectAt(TitleExecLocal::kBGFixed, 3, 0, 0, 30);
            if (auto logo = CreateSpriteObjectAt(TitleExecLocal::kLogo, 0, 0, 0, 40, 26);
                logo && CurrentLanguage != 0)
                logo->SetScale(1.2f, 1.2f);
            if (QXFramework::Main* main = GetMain()) {
                m_version = VersionObject::Create();
                main->AddObject(m_version, this, 0, 5);
            }
            // A weak pointer keeps the hook from holding the screen alive; once the screen is gone
            // the lock fails and nothing is called.
            std::weak_ptr<QXFramework::Behaviour> weak = owner;
            SetDrawHooks(
                [weak](QXFramework::Behaviour::Ptr) {
                    if (auto self = std::static_pointer_cast<TitleExec>(weak.lock())) self->DrawHook();
                },
                nullptr, nullptr);
            m_cursor = 0;
            if (m_skip) {
                ShowMenu();
                ShowGuide();
                FadeIn(TitleExecLocal::kFadeFrames);
                m_resume = kMenuEnter;
                return true;
            }
            m_resume = kPressStart;
            if (Flash(0, 0, 0, 0, 16, 0)) return true;
            continue;
        }
        case kPressStart:
            m_idle = 1;
            ShowPrompt(true);
            m_idleCount = 0;
            m_resume = kPressWait;
            return true;
        case kPressWait:
            if (pad.GetTrigger() & (kCredits | kDecide)) {
                m_idle = 0;
                QXFramework::PlaySE(TitleExecLocal::kSEdecide);
                ShowPrompt(false);
                ShowMenu();
                ShowGuide();
                m_resume = kMenuEnter;
                continue;
            }
            if (!CountFrame()) return true;
            // Left alone: the opening movie.
            QXFramework::StopBGM(TitleExecLocal::kMusicFade);
            m_resume = kTimeoutEnd;
            if (FadeOut(TitleExecLocal::kFadeFrames)) return true;
            continue;
        case kTimeoutEnd:
            // No menu or guide is up in the prompt phase, so the hook and the version are what is
            // left to take down.
            SetDrawHooks(nullptr, nullptr, nullptr);
            UnregisterObject(m_version);
            m_resume = kFinished;
            return false;
        case kMenuEnter:
            m_idle = 1;
            m_idleCount = 0;
            m_resume = kMenuWait;
            // The yield matters: the press that left the prompt is still in the trigger word
            // during this call, and kMenuWait would take it at once as a decision or as the
            // credits button.
            return true;
        case kMenuWait: {
            const std::uint32_t trigger = pad.GetTrigger();
            // The stick moves the cursor too, through the repeat word; the buttons are read from
            // the trigger word, so holding one down does not run it again.
            const std::uint32_t repeat = Gamepad::MergeStickIntoDpad(pad.GetRepeat());
            if (trigger & kDecide) {
                QXFramework::PlaySE(TitleExecLocal::kSEdecide);
                if (m_cursor == 0 || m_cursor == 1) {
                    // Row 0 gives 1 and row 1 gives 2, which keeps 0 free for the timeout.
                    // Clearing m_idle lets Leave fade out without stopping the music.
                    TitleMenuResult = m_cursor + 1;
                    m_idle = 0;
                    return Leave(owner);
                }
                // Quit: the exit question freezes the game while it is open; a "no" comes back here.
                std::int32_t none = 0;
                // The exchange succeeds only from 0, so a request already under way is not
                // overwritten.
                ExitRequest.compare_exchange_strong(none, 1);
                m_resume = kExitWait;
                return true;
            }
            if (trigger & kCancel) {
                HideMenu();
                HideGuide();
                WindowDisable(11, 0xC000);
                WindowDisable(12, 0xC000);
                QXFramework::Main::ClearWindow(11);
                QXFramework::Main::ClearWindow(12);
                m_resume = kPressStart;
                continue;
            }
            // Credits, then the options, then the licences: the first pressed of them runs.
            if (trigger & kCredits) {
                QXFramework::PlaySE(TitleExecLocal::kSEdecide);
                HideGuide();
                m_idleCount = 0;
                m_resume = kAfterSub;
                // False means that nothing was pushed; the loop then runs kAfterSub at once and
                // brings back the guide just hidden.
                if (DispCredit()) return true;
                continue;
            }
            if (trigger & kSettings) {
                QXFramework::PlaySE(TitleExecLocal::kSEdecide);
                m_resume = kAfterSetting;
                GetCoroutines().Start(makeSetting(1));
                return true;
            }
            if (trigger & kLicences) {
                QXFramework::PlaySE(TitleExecLocal::kSEdecide);
                HideGuide();
                m_idleCount = 0;
                m_resume = kAfterSub;
                if (DispLicenses()) return true;
                continue;
            }
            if (repeat & (kUp | kDown)) {
                QXFramework::PlaySE(TitleExecLocal::kSEcursor);
                m_idleCount = 0;
                // Adding 2 steps back by one without a negative remainder: up from row 0 gives row
                // 2, and down from row 2 gives row 0. Up wins when both are set.
                m_cursor = (repeat & kUp) ? (m_cursor + 2) % 3 : (m_cursor + 1) % 3;
                if (auto cursor =
                        std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(TitleExecLocal::kCursor)))
                    cursor->SetPosition(TitleExecLocal::kCursorX,
                                        TitleExecLocal::kCursorTop + TitleExecLocal::kCursorStep * m_cursor);
            }
            if (CountFrame()) return Leave(owner);
            return true;
        }
        case kAfterSub:
            ShowGuide();
            m_resume = kMenuWait;
            if (CountFrame()) return Leave(owner);
            return true;
        case kAfterSetting:
        case kExitWait:
            // While the exit request is open no idle frame is counted; when it is back at 0 the
            // menu goes on with its old count.
            if (ExitRequest.load() != 0) return true;
            m_resume = kMenuWait;
            if (CountFrame()) return Leave(owner);
            return true;
        case kLeaveEnd:
            return Finish();
        default:
            return false;
        }
    }
}

} // namespace Title

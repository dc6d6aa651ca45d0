/*
 * Shows the licence texts as a coroutine that DispLicenses starts: it opens a heading, the licence
 * window and the back hint, then polls once per call until the reader leaves. All three are told
 * to close in one call, but the coroutine stays until the heading and the licence window both
 * report closed, and only then empties their slots. m_window keeps the window between calls, since
 * its choice and closing state are read again each time.
 */
#include "title/shell/CoDispLicenses.h"

#include "foundation/input/Gamepad.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/LicensesWindow.h"
#include "title/shell/BackHint.h"

namespace Title {

namespace CoDispLicensesLocal {

constexpr int kSeClose = 58;
constexpr int kHeadingText = 4328;
constexpr int kMoveKind = 2;

} // namespace CoDispLicensesLocal

bool TitleExec::DispLicenses() {
    GetCoroutines().Start(MakeCo<CoDispLicenses>());
    return true;
}

bool TitleExec::CoDispLicenses::operator()(QXFramework::Behaviour::Ptr owner) {
    QXFramework::Behaviour& b = *owner;
    switch (m_resume) {
    case kStart: {
        b.WindowCreate(kHeadingSlot, 112, 24, 360, 96, 0);
        b.WindowClear(kHeadingSlot);
        b.WindowTextOut(kHeadingSlot, CurrentLanguage == 1 ? "%6x%12X\\C%S" : "%4x%s",
                        {String::CStringBase::Arg(CoDispLicensesLocal::kHeadingText, std::string())},
                        QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f);
        b.WindowEnable(kHeadingSlot, 0x8003);
        m_window = std::make_shared<QXFramework::LicensesWindow>(std::array<int, 2>{112, 120},
                                                                 std::array<unsigned, 2>{1056, 576});
        QXFramework::Main::SetWindow(kLicenceSlot, m_window);
        // No scrolling until the opening movement has ended.
        m_window->OpenWithMove(CoDispLicensesLocal::kMoveKind);
        BackHint::Open(b);
        m_resume = kWaitClose;
        return true;
    }
    case kWaitClose:
        // The window's own cancel is tested first, so when cancel and the credits button come in
        // the same frame, only the cancel's sound is heard.
        if (!m_window->GetChoice().IsCancelled()) {
            if (!(GamepadInstance().GetTrigger() & kCredits)) return true;
            // Cancel has its sound from the window's choice; the credits button has it here.
            QXFramework::PlaySE(CoDispLicensesLocal::kSeClose);
        }
        BackHint::Close(b);
        b.WindowDisable(kHeadingSlot, 0xC003);
        m_window->CloseMove();
        m_resume = kClosing;
        return true;
    case kClosing:
        // The heading closes beside it; neither slot is left holding its window.
        if (!m_window->IsClosed() || !QXFramework::Behaviour::IsWindowClosed(kHeadingSlot)) return true;
        QXFramework::Main::ClearWindow(kLicenceSlot);
        QXFramework::Main::ClearWindow(kHeadingSlot);
        m_resume = kCleared;
        return true;
    default:
        // One call after the slots are emptied, the coroutine gives up its own share of the window
        // and ends.
        m_window.reset();
        m_resume = kFinished;
        return false;
    }
}

} // namespace Title

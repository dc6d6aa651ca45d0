/*
 * Runs a password entry on the character grid as a resumable state machine: windows are filled and
 * opened, then a wait and one Step alternate until End closes them and kRelease sets Result. Step
 * edits EditedPassword through Grid and rewrites the menu after each change, because Done looks
 * different once enough characters are there. CheckPassword copies an entry of permitted length to
 * AcceptedPassword, from which GetPasswordAscii derives the plain form. Passwords and grid are
 * static and outlive the coroutine until ClearPasswords empties the strings.
 */
#include "game/names/CoPassIn.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/text/GameText.h"
#include "game/names/Utf8Text.h"
#include "net/QXMatching.h"

#include <string_view>

namespace Game {

std::string CoPassIn::InitialPassword;
std::string CoPassIn::EditedPassword;
std::string CoPassIn::AcceptedPassword;
int CoPassIn::Result = 0;
CharGridState CoPassIn::Grid;

Maker<std::shared_ptr<CoPassIn>(const std::string&)> CoPassIn::Factory{
    [](const std::string& initial) { return std::make_shared<CoPassIn>(initial); }};

namespace CoPassInLocal {

constexpr int kDecideSE = 57, kCancelSE = 58, kRefuseSE = 60;
// The menu column with Done greyed (fewer than three characters) and usable.
constexpr TextID kMenuGreyed = 3930, kMenuDone = 3931;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kTextLeft = 0x100, kTextRight = 0x200, kToDone = 0x8000;
constexpr std::string_view kWideSpace = "\u3000";

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

} // namespace CoPassInLocal

// Only the initial password is set here; EditedPassword and AcceptedPassword keep their earlier
// values until kBegin runs.
CoPassIn::CoPassIn(std::string initial) {
    InitialPassword = std::move(initial);
}

CoPassIn::~CoPassIn() = default;

// Turns full-width digits and capitals into ASCII and drops other characters, so the result can be
// shorter than the accepted password.
std::string CoPassIn::GetPasswordAscii() {
    std::string ascii;
    for (int k = 0, n = Utf8CharCount(AcceptedPassword); k < n; ++k) {
        const std::string ch = Utf8CharAt(AcceptedPassword, k);
        if (ch.size() != 3 || static_cast<unsigned char>(ch[0]) != 0xEF) continue;
        const unsigned char second = static_cast<unsigned char>(ch[1]);
        const unsigned char last = static_cast<unsigned char>(ch[2]);
        // U+FF10-U+FF19 are EF BC 90-99, U+FF21-U+FF3A are EF BC A1-BA.
        if (second != 0xBC) continue;
        // One offset serves both ranges: 0x90 - 0x60 = 0x30 is '0', and 0xA1 - 0x60 = 0x41 is 'A'.
        if ((last >= 0x90 && last <= 0x99) || (last >= 0xA1 && last <= 0xBA)) ascii += static_cast<char>(last - 0x60);
    }
    return ascii;
}

// Counts characters, not bytes. A refused password leaves AcceptedPassword as it was; a permitted
// one is stored even when it equals the initial password and 0 is returned.
int CoPassIn::CheckPassword() {
    const int n = Utf8CharCount(EditedPassword);
    if (n < kMinChars || n > kMaxChars) {
        CoPassInLocal::PlaySE(CoPassInLocal::kRefuseSE);
        return -1;
    }
    AcceptedPassword = EditedPassword;
    return EditedPassword == InitialPassword ? 0 : 1;
}

void CoPassIn::ClearPasswords() {
    InitialPassword.clear();
    EditedPassword.clear();
    AcceptedPassword.clear();
}

std::string CoPassIn::CellChar(int row, int column) {
    if (column <= CharGridState::kMenuColumn) return {};
    // The rows have consecutive text ids from kFirstRowText on; there is a single page, so unlike
    // the name entry no page is needed.
    return Utf8CharAt(GetText(kFirstRowText + row), CharGridState::CellIndex(column));
}

enum CoPassIn::Resume : int {
    kBegin = 0,
    kWriteGrid,
    kPasswordText,
    kOpenGrid,
    kOpenText,
    kReady,
    kWaitStart,
    kWaiting,
    kStep,
    kCursorAfterTyping,
    kCloseGrid,
    kRelease,
};

// True when the next call of operator() will leave the wait and go on to Step. kWaitStart sets
// m_wait to 1 and the yield lowers it to 0, so this holds between that yield and the next call.
bool CoPassIn::ReadsPadNext() const {
    return m_resume == kWaiting && m_wait <= 0;
}

// Rewrites the password and restores the text cursor, after the typing if asked to wait for it.
// Both ways lead back to kWaitStart.
bool CoPassIn::RewriteText(const QXFramework::Behaviour::Ptr& self, bool waitForTyping) {
    const bool typing = m_screen.RewriteText(*self, EditedPassword);
    if (typing && waitForTyping) {
        m_resume = kCursorAfterTyping;
        return true;
    }
    m_screen.AddTextCursor(*self, Grid);
    m_resume = kWaitStart;
    return typing;
}

// Must run after EditedPassword has changed, since its length picks the menu: two characters show
// Done greyed, three show it usable. The greying is display only; CheckPassword enforces the
// limit. The results of the text calls are ignored, so nothing yields between clearing and
// writing.
void CoPassIn::RewriteGrid(QXFramework::Behaviour& self) {
    const unsigned speed = QXFramework::Behaviour::GetMessageSpeed();
    const TextID menu = Utf8CharCount(EditedPassword) >= kMinChars ? CoPassInLocal::kMenuDone : CoPassInLocal::kMenuGreyed;
    self.WindowClear(CharGridScreen::kGridWindow);
    self.WindowTextOut(CharGridScreen::kGridWindow, GetText(menu), {}, speed, 0, 0, 0.0f, 0.0f);
    self.WindowTextOut(CharGridScreen::kGridWindow, GetText(kGridText), {}, speed, 0, 0, 0.0f, 0.0f);
}

bool CoPassIn::Backspace(const QXFramework::Behaviour::Ptr& self) {
    m_resume = kWaitStart;
    // When Grid deletes nothing, the sound and both rewrites are skipped.
    if (!Grid.Backspace(EditedPassword)) return false;
    CoPassInLocal::PlaySE(CoPassInLocal::kCancelSE);
    RewriteGrid(*self);
    return RewriteText(self, false);
}

bool CoPassIn::Decide(const QXFramework::Behaviour::Ptr& self) {
    m_resume = kWaitStart;
    if (Grid.OnCharacterCell()) {
        const std::string ch = CellChar(Grid.row, Grid.column);
        // A blank cell is refused, whereas the name entry types a space for it; the grid thus
        // cannot put a full-width space into a password.
        if (ch.empty() || ch == CoPassInLocal::kWideSpace) {
            CoPassInLocal::PlaySE(CoPassInLocal::kCancelSE);
            return false;
        }
        CoPassInLocal::PlaySE(CoPassInLocal::kDecideSE);
        if (Grid.Enter(EditedPassword, ch)) m_screen.Redraw(*self, Grid);
        RewriteGrid(*self);
        return RewriteText(self, true);
    }
    if (Grid.OnSetItem()) {
        // Only the capitals' set can be chosen (the last item in Japanese, the first elsewhere).
        const int usable = ::CurrentLanguage == 0 ? Grid.itemCount - 1 : 0;
        CoPassInLocal::PlaySE(Grid.row == usable ? CoPassInLocal::kDecideSE : CoPassInLocal::kCancelSE);
        return false;
    }
    if (Grid.OnBack()) {
        // Back on an empty password leaves the entry with -1, as cancel does in Step; otherwise it
        // deletes.
        if (EditedPassword.empty()) {
            CoPassInLocal::PlaySE(CoPassInLocal::kCancelSE);
            return End(self, -1);
        }
        return Backspace(self);
    }
    if (Grid.OnDone()) {
        // On -1 the refusal has already sounded in CheckPassword, and the entry simply goes on.
        const int checked = CheckPassword();
        if (checked >= 0) {
            CoPassInLocal::PlaySE(CoPassInLocal::kDecideSE);
            return End(self, checked);
        }
    }
    return false;
}

// Stores the code for kRelease and closes the text window; kCloseGrid then closes the grid window,
// the reverse of the opening order.
bool CoPassIn::End(const QXFramework::Behaviour::Ptr& self, int exitCode) {
    m_exitCode = exitCode;
    m_screen.HideGridCursor(*self);
    m_resume = kCloseGrid;
    return self->WindowDisable(CharGridScreen::kTextWindow, 2);
}

bool CoPassIn::Step(const QXFramework::Behaviour::Ptr& self) {
    m_resume = kWaitStart;
    const net::QXMatching& matching = net::QXMatchingInstance();
    // Tested before the pad is read, so a lost connection ends the entry without any key press.
    // When matching is not opened, the test does not apply.
    if (matching.IsOpened() && matching.IsConnectionLost()) return End(self, -1);
    const Gamepad& pad = GamepadInstance();
    const std::uint32_t directions = Gamepad::MergeStickIntoDpad(pad.GetRepeat()) & 0xF;
    const std::uint32_t trigger = pad.GetTrigger();
    Grid.Move(directions);
    // When FollowMove returns true the step ends here, and a button pressed together with the move
    // is ignored.
    if (m_screen.FollowMove(*self, Grid)) return false;
    if (trigger & CoPassInLocal::kDecide) return Decide(self);
    if (trigger & CoPassInLocal::kCancel) {
        if (EditedPassword.empty()) {
            CoPassInLocal::PlaySE(CoPassInLocal::kCancelSE);
            return End(self, -1);
        }
        return Backspace(self);
    }
    if (trigger & CoPassInLocal::kTextLeft) {
        if (Grid.TextCursorLeft()) m_screen.MoveTextCursor(Grid);
        return false;
    }
    if (trigger & CoPassInLocal::kTextRight) {
        if (Grid.TextCursorRight(EditedPassword)) m_screen.MoveTextCursor(Grid);
        return false;
    }
    // The first press moves the grid cursor to Done; only a press made there decides.
    if (trigger & CoPassInLocal::kToDone) {
        if (Grid.OnDone()) return Decide(self);
        Grid.JumpToDone();
        CoPassInLocal::PlaySE(CoPassInLocal::kDecideSE);
        m_screen.Redraw(*self, Grid);
    }
    return false;
}

bool CoPassIn::operator()(QXFramework::Behaviour::Ptr self) {
    const unsigned speed = QXFramework::Behaviour::GetMessageSpeed();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // AcceptedPassword also starts as the initial password, so leaving without Done keeps
            // that one.
            EditedPassword = InitialPassword;
            AcceptedPassword = InitialPassword;
            Grid.Reset(::CurrentLanguage);
            m_screen.Open(*self, Grid);
            m_resume = kWriteGrid;
            if (self->WindowTextOut(CharGridScreen::kGridWindow, GetText(CoPassInLocal::kMenuGreyed), {}, speed, 0, 0, 0.0f, 0.0f))
                return true;
            continue;
        case kWriteGrid:
            m_resume = kPasswordText;
            if (self->WindowTextOut(CharGridScreen::kGridWindow, GetText(kGridText), {}, speed, 0, 0, 0.0f, 0.0f)) return true;
            continue;
        case kPasswordText:
            m_resume = kOpenGrid;
            if (m_screen.WriteText(*self, EditedPassword)) return true;
            continue;
        case kOpenGrid:
            m_screen.AddTextCursor(*self, Grid);
            m_resume = kOpenText;
            if (self->WindowEnable(CharGridScreen::kGridWindow, 1)) return true;
            continue;
        case kOpenText:
            m_resume = kReady;
            if (self->WindowEnable(CharGridScreen::kTextWindow, 2)) return true;
            continue;
        case kReady:
            m_screen.ShowGridCursor(*self, Grid);
            m_resume = kWaitStart;
            continue;
        case kWaitStart:
            // One yield per step, so the pad is not read twice within a single call.
            m_wait = 1;
            m_resume = kWaiting;
            continue;
        case kWaiting:
            if (m_wait-- > 0) return true;
            m_resume = kStep;
            continue;
        case kStep:
            if (Step(self)) return true;
            continue;
        case kCursorAfterTyping:
            m_screen.AddTextCursor(*self, Grid);
            m_resume = kWaitStart;
            continue;
        case kCloseGrid:
            m_resume = kRelease;
            if (self->WindowDisable(CharGridScreen::kGridWindow, 1)) return true;
            continue;
        case kRelease:
            m_screen.Release(*self);
            // A code other than 0 needs a non-empty AcceptedPassword to get through: leaving with
            // -1 gives -1 if there was an initial password, and 0 if there was none.
            Result = m_exitCode == 0 ? 0 : (AcceptedPassword.empty() ? 0 : m_exitCode);
            m_resume = kFinished;
            return false;
        default: m_resume = kFinished; return false;
        }
    }
}

} // namespace Game

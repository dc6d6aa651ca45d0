/*
 * Runs a resumable name entry as a state machine: operator() goes through the states named by
 * m_resume until one yields by returning true, and the next call picks up from there. The opening
 * states fill and show two windows, then kWaitStart, kWaiting and kStep repeat. Step turns pad
 * input, automatic buttons or the Enter flag into edits of EditedName and Grid, until End starts
 * the closing states that release the screen and publish Result. The working state is static, so
 * two entries running at once would overwrite each other.
 */
#include "game/names/CoNameIn.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "shell/GameMain.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "random/CRandom.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/names/TextInputDialog.h"
#include "game/names/Utf8Text.h"
#include "game/names/WideText.h"
#include "kernel/app/Application.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

#include <algorithm>
#include <string_view>

namespace Game {

std::string CoNameIn::InitialName;
std::string CoNameIn::EditedName;
std::string CoNameIn::ResultName;
int CoNameIn::Result = 0;
std::string CoNameIn::AllowedChars;
std::string CoNameIn::AutoName;
std::uint32_t CoNameIn::AutoButtons = 0;
std::atomic<bool> CoNameIn::EnterPressed{false};
std::u16string CoNameIn::DialogText;
bool CoNameIn::DialogAccepted = false;
CharGridState CoNameIn::Grid;

namespace CoNameInLocal {

constexpr int kDecideSE = 57, kCancelSE = 58, kRefuseSE = 60;
constexpr int kGridWindow = CharGridScreen::kGridWindow, kTextWindow = CharGridScreen::kTextWindow;
constexpr TextID kMenuText = 3881, kJokeNames = 3880;
// The low four bits are the directions, which is why Step can mask the pad and AutoButtons with
// 0xF before it moves the grid cursor.
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20,
                        kNextPage = 0x40, kTextLeft = 0x100, kTextRight = 0x200, kToDone = 0x8000;
constexpr std::string_view kWideSpace = "\u3000";
// Bytes of one name of the joke-name list: eight full-width characters.
constexpr std::size_t kAutoNameBytes = 24;
// Automatic entry cuts names by byte offset, so the joke-name list must hold nothing but
// three-byte UTF-8 characters; a one-byte letter would shift the later cuts.
constexpr std::size_t kCharBytes = 3;

constexpr std::string_view kJapaneseAllowed =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-*/()<>.,:?!０１２３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷ"
    "ＸＹＺ＋－＊／％（）＜＞～．，・：？○×△□！あいうえおらりるれろかきくけこわをんさしすせそがぎぐげごたちつてとざじ"
    "ずぜぞなにぬねのだぢづでどはひふへほばびぶべぼまみむめもぱぴぷぺぽやゆよっゃゅょーぁぃぅぇぉアイウエオラリルレロカ"
    "キクケコワヲンサシスセソガギグゲゴタチツテトザジズゼゾナニヌネノダヂヅデドハヒフヘホバビブベボマミムメモパピプペポ"
    "ヤユヨッャュョーァィゥェォヴ";
constexpr std::string_view kOtherAllowed =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-*/()<>.,:;?!０１２３４５６７８９ａｂｃｄｅｆ"
    "ｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ＋－＊／％（）＜＞～．，；"
    "：？○×△□！";

// The name without its trailing run of full-width spaces.
std::string CutTrailingSpaces(std::string name) {
    // The size test comes first because the subtraction is unsigned and would wrap on a shorter
    // name. Two trailing spaces after a six-byte name shrink 12 bytes to 9 and then to 6; a name
    // of such spaces alone ends up empty, which CheckName refuses.
    while (name.size() >= kWideSpace.size() &&
           std::string_view(name).substr(name.size() - kWideSpace.size()) == kWideSpace)
        name.resize(name.size() - kWideSpace.size());
    return name;
}

bool InGroup() {
    return net::QXMatchingInstance().IsInGroup();
}

} // namespace CoNameInLocal

enum CoNameIn::Resume : int {
    kBegin = 0,
    kGridText,
    kNameText,
    kOpenGrid,
    kOpenText,
    kReady,
    kWaitStart,
    kWaiting,
    kStep,
    kCursorAfterTyping,
    kPageGrid,
    kDialogText,
    kDialogSettle,
    kCloseGrid,
    kRelease,
};

// EnterPressed is static and may still be set from an earlier entry, so it is cleared here. The
// edited name and the grid are set up later, in kBegin.
CoNameIn::CoNameIn(std::string initial, int interval) : m_interval(interval) {
    InitialName = std::move(initial);
    AutoButtons = 0;
    EnterPressed = false;
}

CoNameIn::~CoNameIn() {
    // An entry taken away while it runs still gives the game its key handler back.
    if (m_enterInstalled) InstallKeyHandler();
}

int CoNameIn::PageCount() {
    // The item count of the menu column doubles as the page count; Decide relies on this when it
    // takes the row of a set item as the page.
    return Grid.itemCount;
}

int CoNameIn::RowTextId(int page, int row) {
    // The rows of a page have consecutive text ids: page 1, row 2 gives 3206 + 2 = 3208.
    switch (page) {
    case 0: return 2914 + row;
    case 1: return 3206 + row;
    default: return 1 + row;
    }
}

int CoNameIn::GridTextId(int page) {
    return 3883 + page;
}

std::string CoNameIn::CellChar(int page, int row, int column) {
    if (column <= CharGridState::kMenuColumn) return {};
    return Utf8CharAt(GetText(RowTextId(page, row)), CharGridState::CellIndex(column));
}

std::u16string CoNameIn::NameToWide() {
    return Utf8ToUtf16(EditedName);
}

int CoNameIn::IsNameChanged() {
    return EditedName == InitialName ? 0 : 1;
}

int CoNameIn::CheckName() {
    // The spaces are cut on a copy, so a refused name stays as typed. ResultName is written only
    // for a changed name and otherwise keeps the InitialName it got in kBegin.
    std::string cut = CoNameInLocal::CutTrailingSpaces(EditedName);
    if (cut.empty()) {
        QXFramework::PlaySE(CoNameInLocal::kRefuseSE);
        return -1;
    }
    EditedName = std::move(cut);
    if (EditedName == InitialName) return 0;
    ResultName = EditedName;
    return 1;
}

void CoNameIn::InstallEnterCallback() {
    // The lambda captures nothing and writes only a static, so it does not depend on the lifetime
    // of this object. Another key pressed after Enter but before Step looks sets the flag back to
    // false.
    Kernel::SetKeyDownHandler([](std::uint32_t virtualKey) { EnterPressed = virtualKey == 13; });
}

// Picks one button by comparing the grid cursor with the cell that holds the next character of
// AutoName; Step then treats it like a pad press. The choice is made anew from Grid each time, so
// no route has to be remembered.
void CoNameIn::AutoStep() {
    // With the text cursor on the last place and the grid cursor on Done the name is complete.
    // Without this test the eighth character would be looked up and typed again.
    if (Grid.textCursor == kMaxChars - 1 && Grid.OnDone()) {
        AutoButtons = CoNameInLocal::kToDone;
        return;
    }
    // Text cursor 2 starts at byte 6. The clamp keeps substr from throwing when AutoName is
    // shorter; the target is then empty, the search is skipped and kToDone ends the typing.
    const std::size_t at = std::min(CoNameInLocal::kCharBytes * static_cast<std::size_t>(Grid.textCursor), AutoName.size());
    const std::string target = AutoName.substr(at, CoNameInLocal::kCharBytes);
    // Each page is searched once, the current one first; a character on no page ends the typing.
    const int pages = PageCount();
    for (int k = 0; k < pages && !target.empty(); ++k) {
        // With three pages and page 2 current, the order is 2, 0, 1. A match on another page
        // presses kNextPage, step after step, until that page is the current one.
        const int page = (Grid.page + k) % pages;
        for (int row = 0; row < CharGridState::kRows; ++row)
            for (int column : CharGridState::kCharColumns) {
                if (CellChar(page, row, column) != target) continue;
                // The row is matched before the column: from a cell above and to the left of the
                // target this gives kDown until the rows agree, then kRight, and kDecide on the
                // cell itself.
                if (page != Grid.page) AutoButtons = CoNameInLocal::kNextPage;
                else if (!Grid.OnCharacterCell()) AutoButtons = CoNameInLocal::kRight; // out of the menu column first
                else if (row == Grid.row && column == Grid.column) AutoButtons = CoNameInLocal::kDecide;
                else if (row < Grid.row) AutoButtons = CoNameInLocal::kUp;
                else if (row > Grid.row) AutoButtons = CoNameInLocal::kDown;
                else AutoButtons = column < Grid.column ? CoNameInLocal::kLeft : CoNameInLocal::kRight;
                return;
            }
    }
    AutoButtons = CoNameInLocal::kToDone;
}

void CoNameIn::PickAutoName() {
    const std::string_view list = GetText(CoNameInLocal::kJokeNames);
    const std::string current = CoNameInLocal::CutTrailingSpaces(EditedName);
    // A pick equal to the current name is drawn again, a bounded number of times; an empty name
    // takes any pick.
    for (int tries = 1;; ++tries) {
        // r lies in 0 to 99, and r = 2 takes bytes 48 to 71. With a list that ends earlier the
        // clamp yields an empty name instead of an exception.
        const std::size_t r = CRandom::Rand() % 100;
        const std::size_t at = std::min(CoNameInLocal::kAutoNameBytes * r, list.size());
        AutoName = std::string(list.substr(at, CoNameInLocal::kAutoNameBytes));
        if (current.empty() || tries >= kAutoNameTries || CoNameInLocal::CutTrailingSpaces(AutoName) != current) break;
    }
}

// Rewrites the name and puts the text cursor back, either at once or, when told to wait for text
// still being typed out, through kCursorAfterTyping. Callers must set m_afterWait first, since it
// decides where the entry goes on in both cases.
bool CoNameIn::RewriteText(const QXFramework::Behaviour::Ptr& self, bool waitForTyping) {
    const bool typing = m_screen.RewriteText(*self, EditedName);
    if (typing && waitForTyping) {
        m_resume = kCursorAfterTyping;
        return true;
    }
    m_screen.AddTextCursor(*self, Grid);
    m_resume = m_afterWait;
    return typing;
}

// Grid.page must be set before the call: this writes only the menu text, and kPageGrid adds the
// grid text of that page after a possible yield.
bool CoNameIn::ShowPage(const QXFramework::Behaviour::Ptr& self) {
    self->WindowClear(CoNameInLocal::kGridWindow);
    m_resume = kPageGrid;
    return self->WindowTextOut(CoNameInLocal::kGridWindow, GetText(CoNameInLocal::kMenuText), {}, QXFramework::Behaviour::GetMessageSpeed(), 0, 0,
                               0.0f, 0.0f);
}

bool CoNameIn::Backspace(const QXFramework::Behaviour::Ptr& self) {
    m_resume = kWaitStart;
    // When Grid has nothing to delete there is no sound and no rewrite, and the entry goes
    // straight to its next wait.
    if (!Grid.Backspace(EditedName)) return false;
    QXFramework::PlaySE(CoNameInLocal::kCancelSE);
    m_afterWait = kWaitStart;
    return RewriteText(self, false);
}

bool CoNameIn::Decide(const QXFramework::Behaviour::Ptr& self) {
    m_resume = kWaitStart;
    if (Grid.OnCharacterCell()) {
        QXFramework::PlaySE(CoNameInLocal::kDecideSE);
        std::string ch = CellChar(Grid.page, Grid.row, Grid.column);
        // A blank cell types a full-width space, the same character CheckName trims from the end.
        if (ch.empty()) ch = CoNameInLocal::kWideSpace;
        if (Grid.Enter(EditedName, ch)) m_screen.Redraw(*self, Grid);
        m_afterWait = kWaitStart;
        return RewriteText(self, true);
    }
    if (Grid.OnSetItem()) {
        QXFramework::PlaySE(CoNameInLocal::kDecideSE);
        Grid.page = Grid.row;
        return ShowPage(self);
    }
    if (Grid.OnBack()) return Backspace(self);
    if (Grid.OnDone()) {
        // A refusal has already sounded in CheckName; for a human player it falls through to
        // return false, and the entry goes on with the name untouched.
        const int checked = CheckName();
        if (checked >= 0) {
            QXFramework::PlaySE(CoNameInLocal::kDecideSE);
            return End(self, checked);
        }
        // A computer whose name Done refuses leaves it as it was instead of pressing forever.
        if (AutoInputFlag) {
            QXFramework::PlaySE(CoNameInLocal::kCancelSE);
            return End(self, 0);
        }
    }
    return false;
}

// Lets the player type the whole name in a dialog that starts from the current one, then filters
// the text into EditedName. A cancelled dialog leaves EditedName alone. Both outcomes reach
// kDialogSettle, which clears EnterPressed only after two yields, so the Enter used for the dialog
// does not open it again.
bool CoNameIn::RunDialog(const QXFramework::Behaviour::Ptr& self) {
    DialogText = NameToWide();
    DialogAccepted = Utility::Service<TextInputDialog>::Get().Run(TextInputDialog::TextsFor(::CurrentLanguage), DialogText);
    if (!DialogAccepted) DialogText.clear();
    AllowedChars = ::CurrentLanguage == 0 ? CoNameInLocal::kJapaneseAllowed : CoNameInLocal::kOtherAllowed;
    if (!DialogAccepted) {
        m_wait = 2;
        m_resume = kDialogSettle;
        return false;
    }
    std::string typed = Utf16ToUtf8(DialogText);
    // Characters beyond the eighth are dropped. Three characters put the text cursor at 3; an
    // accepted empty text clears the name and puts it at 0.
    const int n = std::min(Utf8CharCount(typed), kMaxChars);
    Grid.textCursor = n;
    EditedName.clear();
    for (int k = 0; k < n; ++k) {
        std::string ch = Utf8CharAt(typed, 0);
        if (ch.empty()) break;
        // The length is taken before any replacement: a one-byte "%" becomes three bytes, and
        // erasing that many would swallow the characters after it.
        const std::size_t typedBytes = ch.size();
        if (ch == "%") ch = "％";
        else if (ch == " ") ch = CoNameInLocal::kWideSpace;
        // The Japanese list has no lower-case letters, so "a%" becomes "＊％" there. A refused
        // character is replaced, not dropped, which keeps the name as long as the text cursor
        // assumes.
        if (ch != CoNameInLocal::kWideSpace && !Utf8ContainsChar(ch, AllowedChars)) ch = "＊";
        EditedName += ch;
        typed.erase(0, typedBytes);
    }
    // A full name would put the text cursor at 8, behind its last place 7, so it is set back and
    // the grid cursor moves to Done.
    if (n == kMaxChars) {
        Grid.textCursor = kMaxChars - 1;
        Grid.JumpToDone();
        m_screen.Redraw(*self, Grid);
    }
    m_afterWait = kDialogText;
    return RewriteText(self, true);
}

// Starts the closing and stores the code that kRelease turns into Result. Clearing
// m_enterInstalled keeps the destructor from installing the key handler a second time.
bool CoNameIn::End(const QXFramework::Behaviour::Ptr& self, int exitCode) {
    m_exitCode = exitCode;
    if (m_enterInstalled) {
        InstallKeyHandler();
        m_enterInstalled = false;
    }
    m_screen.HideGridCursor(*self);
    m_resume = kCloseGrid;
    return self->WindowDisable(CoNameInLocal::kTextWindow, 2);
}

// Handles one input step in a fixed order of priority: movement, Enter, decide, cancel, page, text
// cursor, Done. When FollowMove returns true the step ends there, so a button pressed together
// with the move is ignored.
bool CoNameIn::Step(const QXFramework::Behaviour::Ptr& self) {
    const Gamepad& pad = GamepadInstance();
    const std::uint32_t directions = (Gamepad::MergeStickIntoDpad(pad.GetRepeat()) | AutoButtons) & 0xF;
    const std::uint32_t trigger = pad.GetTrigger();
    const std::uint32_t automatic = AutoButtons;
    // Set before the branches, so that a plain return false leads to the next wait; a branch that
    // goes elsewhere overwrites it.
    m_resume = kWaitStart;
    Grid.Move(directions);
    if (m_screen.FollowMove(*self, Grid)) return false;
    if (AutoInputFlag == 0 && EnterPressed) {
        // Enter is also a decide key: on the menu column (the sets, Back and Done) it decides like
        // E, so a name typed in the dialog can be finished with Enter; on the grid it opens the
        // dialog.
        if (Grid.OnCharacterCell()) return RunDialog(self);
        EnterPressed = false;
    }
    if ((trigger | automatic) & CoNameInLocal::kDecide) return Decide(self);
    if (trigger & CoNameInLocal::kCancel) {
        // Cancel leaves the entry only with the text cursor at the start and the name unchanged;
        // otherwise it deletes.
        if (Grid.textCursor == 0 && IsNameChanged() == 0) {
            QXFramework::PlaySE(CoNameInLocal::kCancelSE);
            return End(self, 0);
        }
        return Backspace(self);
    }
    if ((trigger | automatic) & CoNameInLocal::kNextPage) {
        if (++Grid.page >= PageCount()) Grid.page = 0;
        return ShowPage(self);
    }
    if (trigger & CoNameInLocal::kTextLeft) {
        if (Grid.TextCursorLeft()) m_screen.MoveTextCursor(Grid);
        return false;
    }
    if (trigger & CoNameInLocal::kTextRight) {
        if (Grid.TextCursorRight(EditedName)) m_screen.MoveTextCursor(Grid);
        return false;
    }
    if ((trigger | automatic) & CoNameInLocal::kToDone) {
        // The first press jumps to Done and a second one decides there, so automatic entry takes
        // two steps to finish a short name.
        if (Grid.OnDone()) return Decide(self);
        Grid.JumpToDone();
        QXFramework::PlaySE(CoNameInLocal::kDecideSE);
        m_screen.Redraw(*self, Grid);
    }
    return false;
}

bool CoNameIn::operator()(QXFramework::Behaviour::Ptr self) {
    const unsigned speed = QXFramework::Behaviour::GetMessageSpeed();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            EditedName = InitialName;
            ResultName = InitialName;
            Grid.Reset(::CurrentLanguage);
            m_screen.Open(*self, Grid);
            m_resume = kGridText;
            // The menu text is not waited for.
            if (self->WindowTextOut(CoNameInLocal::kGridWindow, GetText(CoNameInLocal::kMenuText), {}, speed, 0, 0, 0.0f, 0.0f)) return true;
            continue;
        case kGridText:
            m_resume = kNameText;
            if (self->WindowTextOut(CoNameInLocal::kGridWindow, GetText(GridTextId(Grid.page)), {}, speed, 0, 0, 0.0f, 0.0f))
                return true;
            continue;
        case kNameText:
            m_resume = kOpenGrid;
            if (m_screen.WriteText(*self, EditedName)) return true;
            continue;
        case kOpenGrid:
            m_screen.AddTextCursor(*self, Grid);
            m_resume = kOpenText;
            if (self->WindowEnable(CoNameInLocal::kGridWindow, 1)) return true;
            continue;
        case kOpenText:
            m_resume = kReady;
            if (self->WindowEnable(CoNameInLocal::kTextWindow, 2)) return true;
            continue;
        case kReady:
            m_screen.ShowGridCursor(*self, Grid);
            if (AutoInputFlag) PickAutoName();
            // EnterPressed comes from this machine's own window and not through the synchronised
            // pad. In a group the callback is therefore not installed, and the flag keeps the
            // false set by the constructor.
            if (!CoNameInLocal::InGroup()) {
                InstallEnterCallback();
                m_enterInstalled = true;
            }
            m_resume = kWaitStart;
            continue;
        case kWaitStart:
            // m_wait counts yields: a human gets one per step, a computer m_interval of them, and
            // with an interval of 0 this wait would not yield at all.
            m_wait = AutoInputFlag ? m_interval : 1;
            m_resume = kWaiting;
            continue;
        case kWaiting:
            if (m_wait-- > 0) return true;
            // An automatic button lasts one step. It is chosen before kStep, so a step held back
            // by SyncInput is tried again with the same button.
            AutoButtons = 0;
            if (AutoInputFlag) AutoStep();
            m_resume = kStep;
            continue;
        case kStep:
            // A machine that replays the operating player's input waits for it here.
            if (net::SyncGamepadInstance().SyncInput()) return true;
            if (Step(self)) return true;
            continue;
        case kCursorAfterTyping:
            m_screen.AddTextCursor(*self, Grid);
            m_resume = m_afterWait;
            continue;
        case kPageGrid:
            m_resume = kWaitStart;
            if (self->WindowTextOut(CoNameInLocal::kGridWindow, GetText(GridTextId(Grid.page)), {}, speed, 0, 0, 0.0f, 0.0f))
                return true;
            continue;
        case kDialogText:
            m_wait = 2;
            m_resume = kDialogSettle;
            continue;
        case kDialogSettle:
            if (m_wait-- > 0) return true;
            EnterPressed = false;
            m_resume = kWaitStart;
            continue;
        case kCloseGrid:
            m_resume = kRelease;
            if (self->WindowDisable(CoNameInLocal::kGridWindow, 1)) return true;
            continue;
        case kRelease:
            m_screen.Release(*self);
            // A code of 1 is passed on only together with a non-empty ResultName; with an empty
            // one the caller reads 0.
            Result = m_exitCode < 1 ? m_exitCode : (ResultName.empty() ? 0 : m_exitCode);
            m_resume = kFinished;
            return false;
        default: m_resume = kFinished; return false;
        }
    }
}

} // namespace Game

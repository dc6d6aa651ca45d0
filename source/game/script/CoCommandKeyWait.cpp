/*
 * Runs one frame of waiting for an answer from a list window, returning true while the wait goes
 * on and false once it has ended. The call operator finds the window, then SelectStep or ListStep
 * syncs the pad, lets the window take input, and checks its answer before the extra buttons
 * allowed by the flags. AutoStep feeds virtual presses from the shared AutoChoice, while
 * AutoChoicePending stays set until the wait ends. An ending goes through Finish or NoWindow,
 * which set the code in KeyWaitResult and clear that pending mark.
 */
#include "game/script/CoCommandKeyWait.h"

#include "foundation/input/Gamepad.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "game/mode/CpuKeys.h"
#include "game/script/KeyWait.h"
#include "net/SyncGamepad.h"

#include <cstdio>

namespace Game {

namespace CoCommandKeyWaitLocal {

// Resume points: the automatic choice and the input of a frame; the input after the pad sync
// has waited (a SelectWindow goes on there without the automatic choice).
constexpr int kFrame = 1;
constexpr int kAfterSync = 2;

constexpr int kUp = 0x1, kDown = 0x2, kDecide = 0x10;
constexpr int kSeCursor = 56;

// Null for a slot outside 0 to kWindowSlots - 1, which the callers' casts and tests then treat as
// no window.
std::shared_ptr<Window::CWindowFrameBase> WindowAt(int slot) {
    if (slot < 0 || slot >= QXFramework::Main::kWindowSlots) return nullptr;
    return QXFramework::Main::GetWindow(slot);
}

} // namespace CoCommandKeyWaitLocal

CoCommandKeyWait::CoCommandKeyWait(int slot, int flags, int openArg, int autoStepFrames)
    : m_slot(slot), m_flags(flags), m_openArg(openArg), m_autoStepFrames(autoStepFrames) {}

bool CoCommandKeyWait::operator()(QXFramework::Behaviour::Ptr self) {
    // Looked up again on each call, as the window may have gone since the last one; the shared
    // pointer keeps it alive for this call.
    const auto window = CoCommandKeyWaitLocal::WindowAt(m_slot);
    auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window);
    auto list = select ? nullptr : std::dynamic_pointer_cast<QXFramework::VariousWindow>(window);
    if (!select && !list) return NoWindow();
    m_queuedNow = 0;
    if (m_resume == kStart) {
        // Moved on before the opening is tried, so this wait opens the window at most once. When
        // WindowEnable returns true, the steps begin on the next call.
        m_resume = CoCommandKeyWaitLocal::kFrame;
        if ((m_flags & kOpenFirst) && !QXFramework::Behaviour::IsWindowOpen(m_slot) &&
            self->WindowEnable(m_slot, m_openArg))
            return true;
    }
    return select ? SelectStep(*select) : ListStep(*list);
}

bool CoCommandKeyWait::SelectStep(QXFramework::SelectWindow& window) {
    const auto cursor = [&window] { return window.GetChoice() ? window.GetChoice()->GetCursor() : 0; };
    if (m_resume == CoCommandKeyWaitLocal::kFrame) {
        // While a computer player's choice is pending, the window's answer is looked at only in
        // frames in which a press was just queued.
        if (AutoChoicePending && !AutoStep(cursor())) return true;
        // Set before the sync: a call repeated because SyncInput held it back skips the automatic
        // step, whose counters would otherwise advance twice for one input.
        m_resume = CoCommandKeyWaitLocal::kAfterSync;
    }
    if (net::SyncGamepadInstance().SyncInput()) return true;
    m_resume = CoCommandKeyWaitLocal::kFrame;
    if (window.externalInput) window.InputStep();
    if (window.decided) {
        const int at = cursor();
        return Finish(KeyWaitCode::kDecided, &at);
    }
    if (window.GetChoice() && window.GetChoice()->IsCancelled())
        return Finish(KeyWaitCode::kCancelled, nullptr);

    Gamepad& pad = GamepadInstance();
    const std::uint32_t repeat = pad.GetRepeat();
    const int at = cursor();
    const auto end = [this, &at](std::int32_t code, bool sound) {
        if (sound) QXFramework::PlaySE(CoCommandKeyWaitLocal::kSeCursor);
        return Finish(code, &at);
    };
    if (m_flags & kSelectSides) {
        if (pad.CursorSide4()) return end(KeyWaitCode::kSide4, false);
        if (pad.CursorSide8()) return end(KeyWaitCode::kSide8, false);
    }
    // kSelectShoulders is 0x1C and contains kSelectSides (0x10), so the whole mask is compared:
    // flags of 0x10 give the sides alone, 0x1C gives sides and shoulders.
    if ((m_flags & kSelectShoulders) == kSelectShoulders) {
        if (repeat & (0x100 | 0x400)) return end(KeyWaitCode::kButton100, true);
        if (repeat & (0x200 | 0x800)) return end(KeyWaitCode::kButton200, true);
    }
    if (m_flags & kSidesByRepeat) {
        if (repeat & 0x4) return end(KeyWaitCode::kSide4, true);
        if (repeat & 0x8) return end(KeyWaitCode::kSide8, true);
    }
    if (m_flags & kButtons4080And8000) {
        if (repeat & 0x40) return end(KeyWaitCode::kButton40, true);
        if (repeat & 0x80) return end(KeyWaitCode::kButton80, true);
        if (repeat & 0x8000) return end(KeyWaitCode::kButton8000, true);
    }
    if ((m_flags & kSelectSilent40) && (repeat & 0x40)) return end(KeyWaitCode::kButton40, false);
    if ((m_flags & kSelectSilent80) && (repeat & 0x80)) return end(KeyWaitCode::kButton80, false);
    return true;
}

bool CoCommandKeyWait::ListStep(QXFramework::VariousWindow& window) {
    // No second resume point is needed here, since the automatic step comes after the sync and is
    // not reached while SyncInput returns true.
    if (net::SyncGamepadInstance().SyncInput()) return true;
    if (window.externalInput) {
        const int before = window.cursorRow;
        window.InputStep();
        if (window.cursorOut) *window.cursorOut = window.cursorRow;
        if (window.cursorRow != before) window.flags |= 2;
    }
    // The window's outcomes 1-8: decide, cancel, the two sides, the two button pairs, 0x40, 0x80.
    static constexpr std::int32_t kCodes[9] = {-1,
                                               KeyWaitCode::kDecided,
                                               KeyWaitCode::kCancelled,
                                               KeyWaitCode::kSide4,
                                               KeyWaitCode::kSide8,
                                               KeyWaitCode::kButton100,
                                               KeyWaitCode::kButton200,
                                               KeyWaitCode::kButton40,
                                               KeyWaitCode::kButton80};
    const int at = window.cursorRow;
    // The range test keeps result inside kCodes, so the -1 at index 0 is never reported.
    if (window.result >= 1 && window.result <= 8) {
        KeyWaitResult.freshCancel = window.cancelAnew ? 1 : 0;
        return Finish(kCodes[window.result], &at);
    }
    if (AutoChoicePending && !AutoStep(at)) return true;

    Gamepad& pad = GamepadInstance();
    const std::uint32_t repeat = pad.GetRepeat();
    const std::uint32_t trigger = pad.GetTrigger();
    if (m_flags & kSidesByRepeat) {
        if (repeat & 0x4) return Finish(KeyWaitCode::kSide4, &at);
        if (repeat & 0x8) return Finish(KeyWaitCode::kSide8, &at);
    }
    if (m_flags & kListButtons4080) {
        if (repeat & 0x40) return Finish(KeyWaitCode::kButton40, &at);
        if (repeat & 0x80) return Finish(KeyWaitCode::kButton80, &at);
    }
    if (m_flags & kButtons4080And8000) {
        if (repeat & 0x40) return Finish(KeyWaitCode::kButton40, &at);
        if (repeat & 0x80) return Finish(KeyWaitCode::kButton80, &at);
        if (repeat & 0x8000) return Finish(KeyWaitCode::kButton8000, &at);
    }
    if (m_flags & kListNew4080) {
        if (trigger & 0x40) return Finish(KeyWaitCode::kButton40, &at);
        if (trigger & 0x80) return Finish(KeyWaitCode::kButton80, &at);
    }
    if (m_flags & kListNew4080And8000) {
        if (trigger & 0x40) return Finish(KeyWaitCode::kButton40, &at);
        if (trigger & 0x80) return Finish(KeyWaitCode::kButton80, &at);
        if (trigger & 0x8000) return Finish(KeyWaitCode::kButton8000, &at);
    }
    return true;
}

// Works in two phases: while AutoChoice holds a row, the cursor is walked to it; once it is -1,
// the last press is repeated at intervals.
bool CoCommandKeyWait::AutoStep(int cursor) {
    if (AutoChoice != -1) {
        KeyWaitResult.cursor = cursor;
        if (cursor == AutoChoice) {
            // The row is given up here, but AutoChoicePending stays set, which is what leads later
            // frames into the retry below.
            AutoChoice = -1;
            Queue(CoCommandKeyWaitLocal::kDecide, 10);
            return false;
        }
        // With m_autoStepFrames at 3, three calls return here with the counter at 0, 1 and 2, and
        // the fourth queues a move.
        if (m_autoStepCounter++ < m_autoStepFrames) return false;
        m_autoStepCounter = 0;
        // Compared unsigned: a cursor above the wanted row (or a wanted row below 0) goes up.
        Queue(static_cast<unsigned>(cursor) > static_cast<unsigned>(AutoChoice) ? CoCommandKeyWaitLocal::kUp : CoCommandKeyWaitLocal::kDown, -1);
        return true;
    }
    // The decide has been queued: it is queued again every 45 frames until the wait has its answer.
    if (m_autoRetryCounter++ < 40) return false;
    // The first 40 calls return above; the next four leave the counter at 41 to 44 and return
    // here, and the 45th passes because 45 divides by 5.
    if (m_autoRetryCounter % 5 != 0) return false;
    m_autoRetryCounter = 0;
    Queue(m_autoLastButton, -1);
    return true;
}

bool CoCommandKeyWait::Queue(int button, int frames) {
    // Remembered even when CpuKeyPush refuses the press, so the retry can send it; m_queuedNow is
    // set only for an accepted press, because Finish takes that one back.
    m_autoLastButton = button;
    if (!CpuKeyPush(button, frames)) return false;
    m_queuedNow = button;
    return true;
}

bool CoCommandKeyWait::Finish(std::int32_t code, const int* cursor) {
    // Without a cursor, as on a SelectWindow's cancel, KeyWaitResult.cursor keeps its earlier
    // value.
    if (cursor) KeyWaitResult.cursor = *cursor;
    KeyWaitResult.code = code;
    AutoChoicePending = 0;
    // The window answered before the press queued this frame could reach it: the press would go to
    // whatever waits next.
    if (m_queuedNow) CpuKeyTakeBack(m_queuedNow);
    m_queuedNow = 0;
    // The caller's cursor variables are its own again.
    if (const auto window = CoCommandKeyWaitLocal::WindowAt(m_slot)) {
        // The pointers aim at variables outside the window; once cleared, they cannot be written
        // through after the wait has ended.
        if (auto* positions = dynamic_cast<QXFramework::WinCurPos*>(window.get())) {
            positions->cursorOut = nullptr;
            positions->firstRowOut = nullptr;
        }
    }
    m_resume = kFinished;
    return false;
}

bool CoCommandKeyWait::NoWindow() {
    std::fprintf(stderr,
                 "Game::CoCommandKeyWait: window slot %d holds no list window; the wait ends cancelled\n",
                 m_slot);
    // The cursor in KeyWaitResult is left as it was; ending as cancelled keeps the caller from
    // waiting on a window that cannot answer.
    KeyWaitResult.code = KeyWaitCode::kCancelled;
    AutoChoicePending = 0;
    m_resume = kFinished;
    return false;
}

} // namespace Game

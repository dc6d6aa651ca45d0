/*
 * Runs a small menu as a resumable step machine: operator() is called again and again, counts
 * m_wait down to zero, then runs the step held in m_resume, returning true until the menu is
 * finished. The steps only set up movers; the draw hook installed in the first step moves plates
 * and windows through MoveItems, so the waits must be long enough for the slides to end. The
 * caller's result word is written while the menu is open, and is final only once operator()
 * returns false.
 */
#include "title/flow/EntryMenu.h"

#include "foundation/input/Gamepad.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "title/shell/TitleBehaviour.h"

namespace Title {

namespace EntryMenuLocal {

constexpr int kWindowWidth = 528, kWindowHeight = 48, kWindowStyle = 17;
constexpr int kPlateSprite = 1, kPlateSequence = 6, kPlatePriority = 24;
constexpr int kCursorSprite = 2, kCursorSequence = 14, kCursorPriority = 16, kCursorX = -96;
// A slide needs kMoveSteps + 1 = 16 draw passes, because steps 0 and 15 are both drawn.
// kSlideFrames matches that, and so does kLeaveGap + kLeaveTail for the last plate to leave.
constexpr int kSlideFrames = 16, kRise = 240, kLeaveLeft = 512, kLeaveGap = 6, kLeaveTail = 10;
constexpr int kDontWait = 0x8000, kCloseFlags = 0x4000;
constexpr int kMessageSlot = 0;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58;

// Gives null both for a missing object and for one without a position, so callers test the result
// before moving anything.
QXFramework::Position* PositionOf(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Position*>(object.get());
}

} // namespace EntryMenuLocal

// The result starts at 0 to agree with m_cursor, since kChoose detects a move by comparing the
// two. The pointer is kept, so the word must outlive the menu.
EntryMenu::EntryMenu(const Entries& entries) : m_entries(entries) {
    *m_entries.result = 0;
}

// The current call counts as the first frame, hence the minus one: Wait(1, next) runs next on the
// very next call, Wait(16, next) after 15 idle calls.
bool EntryMenu::Wait(int frames, int next) {
    m_wait = frames - 1;
    m_resume = next;
    return true;
}

// Replaces any motion in progress and begins at the given start point, so callers pass the place
// where the entry stands.
void EntryMenu::StartMove(int entry, int x0, int y0, int x1, int y1) {
    m_current = &m_movers[static_cast<std::size_t>(entry)];
    *m_current = Mover{0, kMoveSteps, x0, y0, x1, y1};
}

void EntryMenu::MoveItems(QXFramework::Behaviour& behaviour) {
    for (int i = 0; i < m_entries.count; ++i) {
        Mover& m = m_movers[static_cast<std::size_t>(i)];
        if (m.steps == 0) continue;
        // Step 0 gives the start and step 15 exactly the end, whatever the integer division drops
        // between. Entry 0 sliding in goes from y -296 to -56; at step 5 it is at -296 + 240 * 5 /
        // 15 = -216, and its window at 3 * -216 + 288 = -360.
        const int x = m.x0 - (m.x0 - m.x1) * m.step / m.steps;
        const int y = m.y0 - (m.y0 - m.y1) * m.step / m.steps;
        if (QXFramework::Position* plate = EntryMenuLocal::PositionOf(behaviour.GetObject(kFirstPlate + i))) plate->SetPosition(x, y);
        const std::array<int, 2> window = WindowPosition(x, y);
        behaviour.WindowSetPos(i + 1, window[0], window[1]);
        // Zero steps marks the entry as at rest, so later passes skip it.
        if (++m.step > m.steps) m.step = m.steps = 0;
    }
}

void EntryMenu::ShowHelp(QXFramework::Behaviour& behaviour) {
    behaviour.WindowClear(EntryMenuLocal::kMessageSlot);
    behaviour.WindowTextOutStringId(EntryMenuLocal::kMessageSlot, m_entries.helps[static_cast<std::size_t>(m_cursor)], 0, 0, 0, 0);
}

void EntryMenu::HideCursor(QXFramework::Behaviour& behaviour) {
    if (std::shared_ptr<QXFramework::Object> cursor = behaviour.GetObject(kCursor)) cursor->SetVisible(0);
}

bool EntryMenu::Close(QXFramework::Behaviour& behaviour) {
    // The windows close one after the other, each waited for.
    while (m_entry < m_entries.count) {
        // Slot 0 is the message window, so entry windows occupy slots 1 to count. m_entry advances
        // before the wait, which lets the next call go on with the following slot.
        const int slot = ++m_entry;
        if (behaviour.WindowDisable(slot, EntryMenuLocal::kCloseFlags)) return true;
    }
    // The hook holds a bare this pointer, so it is removed before the menu reports that it has
    // finished.
    behaviour.SetDrawHooks({}, {}, nullptr);
    m_resume = kFinished;
    return false;
}

bool EntryMenu::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_wait > 0) {
        --m_wait;
        return true;
    }
    QXFramework::Behaviour& behaviour = *self;
    const int n = m_entries.count;
    switch (m_resume) {
    case kStart:
        for (int i = 0; i < n; ++i) {
            const int home = HomeY(i);
            StartMove(i, 0, home - EntryMenuLocal::kRise, 0, home);
            const Mover& m = m_movers[static_cast<std::size_t>(i)];
            // This position uses another scale than WindowPosition; the first MoveItems pass
            // replaces it.
            behaviour.WindowCreate(i + 1, 24 * m.x0 + 160, 24 * m.y0, EntryMenuLocal::kWindowWidth, EntryMenuLocal::kWindowHeight, EntryMenuLocal::kWindowStyle);
            behaviour.WindowAddStringId(i + 1, m_entries.texts[static_cast<std::size_t>(i)], {},
                                        {m_textStyle, m_itemValue}, {0, 0});
            behaviour.WindowEnable(i + 1, EntryMenuLocal::kDontWait);
            behaviour.CreateSpriteObjectAt(kFirstPlate + i, EntryMenuLocal::kPlateSprite, EntryMenuLocal::kPlateSequence, m.x0, m.y0, EntryMenuLocal::kPlatePriority);
        }
        behaviour.SetDrawHooks({}, [this](QXFramework::Behaviour::Ptr owner) { MoveItems(*owner); }, self);
        return Wait(EntryMenuLocal::kSlideFrames, kPrompt);
    case kPrompt:
        behaviour.WindowClear(EntryMenuLocal::kMessageSlot);
        // Set before MsgWait so that the next call continues with the cursor; without a
        // TitleBehaviour the prompt is skipped and the cursor appears in this same call.
        m_resume = kCursorShown;
        if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour)) {
            title->MsgWait(m_entries.prompt, 0x20);
            return true;
        }
        [[fallthrough]];
    case kCursorShown:
        behaviour.CreateSpriteObjectAt(kCursor, EntryMenuLocal::kCursorSprite, EntryMenuLocal::kCursorSequence, EntryMenuLocal::kCursorX, CursorY(m_cursor),
                                       EntryMenuLocal::kCursorPriority);
        ShowHelp(behaviour);
        return Wait(1, kChoose);
    case kChoose: {
        Gamepad& pad = GamepadInstance();
        const std::uint32_t repeat = Gamepad::MergeStickIntoDpad(pad.GetRepeat());
        if (repeat & EntryMenuLocal::kUp)
            m_cursor = m_cursor == 0 ? n - 1 : m_cursor - 1;
        else if (repeat & EntryMenuLocal::kDown)
            m_cursor = m_cursor == n - 1 ? 0 : m_cursor + 1;
        // The result still holds the previous index, so a difference means the cursor moved. A
        // move returns before the trigger is read, and a one-entry menu wraps onto itself without
        // a sound.
        if (m_cursor != *m_entries.result) {
            QXFramework::PlaySE(EntryMenuLocal::kSeCursor);
            ShowHelp(behaviour);
            *m_entries.result = m_cursor;
            if (QXFramework::Position* cursor = EntryMenuLocal::PositionOf(behaviour.GetObject(kCursor))) cursor->SetY(CursorY(m_cursor));
            return Wait(1, kChoose);
        }
        const std::uint32_t trigger = pad.GetTrigger();
        if (trigger & EntryMenuLocal::kDecide) {
            QXFramework::PlaySE(EntryMenuLocal::kSeDecide);
            HideCursor(behaviour);
            m_entry = n - 1;
            m_resume = kLeaveNext;
            // m_wait is zero here, so the last plate starts leaving in this same call.
            return operator()(self);
        }
        if (trigger & EntryMenuLocal::kCancel) {
            QXFramework::PlaySE(EntryMenuLocal::kSeCancel);
            HideCursor(behaviour);
            for (int i = 0; i < n; ++i) StartMove(i, 0, HomeY(i), 0, HomeY(i) - EntryMenuLocal::kRise);
            return Wait(EntryMenuLocal::kSlideFrames, kCancelled);
        }
        return Wait(1, kChoose);
    }
    case kLeaveNext:
        // The last entry leaves first, the others follow one every few frames.
        StartMove(m_entry, 0, HomeY(m_entry), -EntryMenuLocal::kLeaveLeft, HomeY(m_entry));
        if (--m_entry >= 0) return Wait(EntryMenuLocal::kLeaveGap, kLeaveNext);
        // With three entries, plates 2, 1 and 0 start at frames 0, 6 and 12, and closing begins at
        // frame 28, after the last one's 16 passes.
        m_wait = EntryMenuLocal::kLeaveGap + EntryMenuLocal::kLeaveTail - 1;
        m_resume = kLeaveWait;
        return true;
    case kLeaveWait:
        behaviour.WindowClear(EntryMenuLocal::kMessageSlot);
        // The leaving loop ends with m_entry at -1; unless reset, Close would begin with slot 0,
        // the message window.
        m_entry = 0;
        m_resume = kClose;
        return Close(behaviour);
    case kCancelled:
        *m_entries.result = -1;
        behaviour.WindowClear(EntryMenuLocal::kMessageSlot);
        m_entry = 0;
        m_resume = kClose;
        return Close(behaviour);
    case kClose:
        return Close(behaviour);
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Title

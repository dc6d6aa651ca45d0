// The key waits of the board behaviour: a list wait on a SelectWindow or VariousWindow of the window
// registry, and the amount wait on the money window.
#include "game/script/CoCommandKeyWait.h"
#include "game/script/CoCommandKeyWait3.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"

#include "framework/window/MoneyWindow.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"

#include <algorithm>

namespace Game {

namespace GameBehaviourKeyWaitLocal {

// Readies the window of a slot for input, moves the focus there and starts the coroutine that
// waits for the player. The list waits differ in where the cursor lives: CommandKeyWait sets it in
// the window, while the Ref forms leave the window a pointer to the caller's variable. They then
// read the slot's entry in keyWaitSettings, which has to be filled beforehand, and meet in
// StartCommandKeyWait. The amount wait follows the same order with a coroutine of its own.
constexpr int kSceneSpeedFull = 0x101;

// A slot outside the registry gives null, and a dynamic cast of null is null again, so callers
// skip the preparation for it without a test of their own.
std::shared_ptr<Window::CWindowFrameBase> WindowAt(int slot) {
    if (slot < 0 || slot >= QXFramework::Main::kWindowSlots) return nullptr;
    return QXFramework::Main::GetWindow(slot);
}

// The cursor at an entry (a negative or too large one: the last), the first shown row keeping it in
// view, and no decision or cancel left from an earlier wait.
void PrepareSelect(QXFramework::SelectWindow& window, int cursor) {
    // Cleared ahead of the early return, so a window with no rows also starts without an old
    // decision.
    window.decided = false;
    auto* choice = window.GetChoice();
    if (!choice || choice->GetRowCount() <= 0) return;
    const int count = choice->GetRowCount();
    // The unsigned comparison catches both bad ends at once: with 5 rows, -1 turns into a huge
    // number and 9 is too large, so either one gives row 4.
    const int at = static_cast<unsigned>(cursor) < static_cast<unsigned>(count) ? cursor : count - 1;
    const int visible = choice->GetVisibleRows();
    choice->SetCursor(at);
    // With 10 rows and 4 visible, row 3 becomes the top row itself, while row 8 has only 2 rows
    // left and the top stays at 6. A list shorter than its view would give a negative top, which
    // the max turns into 0.
    choice->SetTop(std::max(0, count - at < visible ? count - visible : at));
    choice->ClearCancel();
}

// Unlike PrepareSelect, this stores the cursor as given, with no clamp to the row count.
void PrepareList(QXFramework::VariousWindow& window, int cursor) {
    window.result = 0;
    window.cancelAnew = false;
    window.cursorRow = cursor;
}

} // namespace GameBehaviourKeyWaitLocal

std::shared_ptr<CoCommandKeyWait> GameBehaviour::CommandKeyWait(int slot, int cursor) {
    const auto window = GameBehaviourKeyWaitLocal::WindowAt(slot);
    if (auto list = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window)) {
        // Drops the pointer an earlier CommandKeyWaitRef may have left, so this wait does not go
        // on using that caller's variable.
        list->cursorOut = nullptr;
        GameBehaviourKeyWaitLocal::PrepareList(*list, cursor);
    } else if (auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window)) {
        select->cursorOut = select->firstRowOut = nullptr;
        GameBehaviourKeyWaitLocal::PrepareSelect(*select, cursor);
    }
    SetFocus(slot);
    // The range test guards the array index; a slot outside the registry still starts a wait, with
    // default settings.
    const KeyWaitSetting setting = slot >= 0 && slot < QXFramework::Main::kWindowSlots
                                       ? keyWaitSettings[static_cast<std::size_t>(slot)]
                                       : KeyWaitSetting{};
    return StartCommandKeyWait(slot, setting.flags, setting.value);
}

// The window keeps the pointer itself, so the caller's variable must stay alive while the window
// can still use it. A null cursor starts a VariousWindow at row 0.
std::shared_ptr<CoCommandKeyWait> GameBehaviour::CommandKeyWaitRef(int slot, int* cursor) {
    const auto window = GameBehaviourKeyWaitLocal::WindowAt(slot);
    if (auto list = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window)) {
        list->cursorOut = cursor;
        GameBehaviourKeyWaitLocal::PrepareList(*list, cursor ? *cursor : 0);
    } else if (auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window)) {
        select->decided = false;
        select->cursorOut = cursor;
        select->firstRowOut = nullptr;
    }
    SetFocus(slot);
    const KeyWaitSetting setting = slot >= 0 && slot < QXFramework::Main::kWindowSlots
                                       ? keyWaitSettings[static_cast<std::size_t>(slot)]
                                       : KeyWaitSetting{};
    return StartCommandKeyWait(slot, setting.flags, setting.value);
}

// Only a SelectWindow is prepared here; for another window kind both pointers go unused and just
// the focus and the wait follow.
std::shared_ptr<CoCommandKeyWait> GameBehaviour::CommandKeyWaitRefs(int slot, int* cursor, int* firstRow) {
    if (auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(GameBehaviourKeyWaitLocal::WindowAt(slot))) {
        select->decided = false;
        select->cursorOut = cursor;
        select->firstRowOut = firstRow;
    }
    SetFocus(slot);
    const KeyWaitSetting setting = slot >= 0 && slot < QXFramework::Main::kWindowSlots
                                       ? keyWaitSettings[static_cast<std::size_t>(slot)]
                                       : KeyWaitSetting{};
    return StartCommandKeyWait(slot, setting.flags, setting.value);
}

std::shared_ptr<CoCommandKeyWait> GameBehaviour::StartCommandKeyWait(int slot, int flags, int openArg) {
    KeyWaitResult.freshCancel = 0;
    // Any speed other than the full one halves the interval, rounding down: 15 frames become 7.
    const int frames = SceneSpeed == GameBehaviourKeyWaitLocal::kSceneSpeedFull ? AutoCursorInterval : AutoCursorInterval / 2;
    return HandleCo(MakeCo<CoCommandKeyWait>(slot, flags, openArg, frames));
}

void GameBehaviour::SetCpuChoice(int index) {
    AutoChoice = index;
    AutoChoicePending = 1;
}

// The coroutine is made before the window is set up, because the window edits the value that
// EditedAmount hands out. That same coroutine object must then be the one started.
bool GameBehaviour::MoneyKeyWait(int slot, int* amount) {
    const int frames = SceneSpeed == GameBehaviourKeyWaitLocal::kSceneSpeedFull ? AutoMoneyInterval : AutoMoneyInterval / 2;
    auto wait = MakeCo<CoCommandKeyWait3>(slot, frames);
    if (auto window = std::dynamic_pointer_cast<QXFramework::MoneyWindow>(GameBehaviourKeyWaitLocal::WindowAt(slot))) {
        window->value = wait->EditedAmount(amount);
        window->result = 0;
        window->editing = true;
        window->digit = 0;
        window->digitCells = 9;
        window->highlightX = 216.0f;
        window->highlightY = 0.0f;
    }
    // The money window takes the focus in its own form.
    MoneyFocusOff();
    SetFocus(slot);
    MoneyFocusOn();
    return StartCo(wait);
}

} // namespace Game

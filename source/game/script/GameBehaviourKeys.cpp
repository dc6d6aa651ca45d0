// The board behaviour's selection-window registry: the list and money windows of the window slots
// prepared for a key wait, their cursors, and the settings each slot's wait uses.
#include "game/script/GameBehaviour.h"

#include "framework/window/MoneyWindow.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "net/SyncGamepad.h"

#include <algorithm>

namespace Game {

namespace GameBehaviourKeysLocal {

// Fills the windows of the slots with what a key wait needs and stores each slot's flags and value
// in keyWaitSettings, where the wait looks them up later. The windows belong to the registry: an
// alloc call only sets up the one already in the slot, and a free call only switches its selection
// or editing off. Each alloc returns the slot it prepared, or 0 when there is no fitting window.
// While the pad sync is active, the prepared windows are also switched to external input.
constexpr int kMoneySlot = 4;
constexpr int kPlainSlot = 6;
constexpr float kSquare = 24.0f;

// A non-null result proves the slot is in range, and the callers rely on that when they index
// keyWaitSettings with it.
std::shared_ptr<Window::CWindowFrameBase> WindowAt(int slot) {
    if (slot < 0 || slot >= QXFramework::Main::kWindowSlots) return nullptr;
    return QXFramework::Main::GetWindow(slot);
}

bool SyncActive() {
    return net::SyncGamepadInstance().IsSyncActive();
}

// The cursor bar of a panel over rows rows of width squares from (x, y); the style bits 0x1C and
// the repeat bit 0x80 of the key-wait flags.
void SetListSelection(QXFramework::VariousWindow& window, float x, float y, int width, int rows, int flags,
                      bool accept80) {
    window.cursorRow = 0;
    window.result = 0;
    window.cancelAnew = false;
    window.barX = x;
    window.barY = y;
    // The width arrives in squares and is stored in pixels: 5 squares give 120.
    window.barWidth = width * static_cast<int>(kSquare);
    window.rowCount = rows;
    // Only three style bits pass through, and the repeat bit goes to its own field: flags 0x85
    // give keyFlags 0x04 and repeatMode true.
    window.keyFlags = flags & 0x1C;
    window.repeatMode = (flags & 0x80) != 0;
    window.accept40 = false;
    window.accept80 = accept80;
    // Online, the window takes its input from the wait, which runs the pad sync first.
    if (SyncActive()) window.externalInput = true;
}

} // namespace GameBehaviourKeysLocal

int GameBehaviour::SelWinAlloc(int slot, int col, int row, int width, int rows, int flags, int value) {
    const auto window = GameBehaviourKeysLocal::WindowAt(slot);
    if (!window) return 0;
    // Stored before the window kind is known, so the slot's settings change even when the call
    // then returns 0.
    keyWaitSettings[static_cast<std::size_t>(slot)] = {flags, value};
    if (auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window)) {
        // A SelectWindow takes nothing else from the arguments; position, width and rows matter to
        // a VariousWindow only.
        if (GameBehaviourKeysLocal::SyncActive()) select->externalInput = true;
        return slot;
    }
    if (auto list = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window)) {
        // Columns and rows count from 1, so column 3, row 1 puts the bar at (48, 0).
        GameBehaviourKeysLocal::SetListSelection(
            *list, static_cast<float>(col - 1) * GameBehaviourKeysLocal::kSquare,
            static_cast<float>(row - 1) * GameBehaviourKeysLocal::kSquare, width, rows, flags, false);
        return slot;
    }
    return 0;
}

int GameBehaviour::SelWinAllocSwitch(int slot, int col, int row, int width, int rows, int flags) {
    const int prepared = SelWinAlloc(slot, col, row, width, rows, flags, 0);
    // Has to follow SelWinAlloc, which sets accept80 to false while it lays out the bar.
    if (auto list =
            std::dynamic_pointer_cast<QXFramework::VariousWindow>(GameBehaviourKeysLocal::WindowAt(prepared)))
        list->accept80 = true;
    return prepared;
}

// The last argument becomes the slot's flags, with 0 as its value, and the unnamed arguments have
// no effect. Unlike SelWinAlloc, this accepts no VariousWindow, though the settings are stored by
// then.
int GameBehaviour::SelWinSetValue(int slot, int, int, int, int, int, int value) {
    const auto window = GameBehaviourKeysLocal::WindowAt(slot);
    if (!window) return 0;
    keyWaitSettings[static_cast<std::size_t>(slot)] = {value, 0};
    auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window);
    if (!select) return 0;
    if (GameBehaviourKeysLocal::SyncActive()) select->externalInput = true;
    return slot;
}

// Works on the fixed money slot and resets its settings to zero. It does not turn editing on;
// MoneyKeyWait does that when the wait begins.
int GameBehaviour::MoneyWinAlloc(int amount) {
    auto money = std::dynamic_pointer_cast<QXFramework::MoneyWindow>(
        GameBehaviourKeysLocal::WindowAt(GameBehaviourKeysLocal::kMoneySlot));
    if (!money) return 0;
    keyWaitSettings[GameBehaviourKeysLocal::kMoneySlot] = {0, 0};
    // The money focus goes off before SetFocus and on after it, the same order MoneyKeyWait keeps.
    MoneyFocusOff();
    SetFocus(GameBehaviourKeysLocal::kMoneySlot);
    MoneyFocusOn();
    money->amount = amount;
    money->digit = 0;
    money->digitCells = 9;
    if (GameBehaviourKeysLocal::SyncActive()) money->externalInput = true;
    return GameBehaviourKeysLocal::kMoneySlot;
}

// Takes its own fixed slot and ignores the slot, position and value passed in. The bar of a
// VariousWindow starts at the window's origin, with accept80 on from the start.
int GameBehaviour::SelWinAllocPlain(int, int, int, int width, int rows, int flags, int) {
    const auto window = GameBehaviourKeysLocal::WindowAt(GameBehaviourKeysLocal::kPlainSlot);
    if (!window) return 0;
    keyWaitSettings[GameBehaviourKeysLocal::kPlainSlot] = {flags, 0};
    if (auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window)) {
        if (GameBehaviourKeysLocal::SyncActive()) select->externalInput = true;
        return GameBehaviourKeysLocal::kPlainSlot;
    }
    if (auto list = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window)) {
        GameBehaviourKeysLocal::SetListSelection(*list, 0.0f, 0.0f, width, rows, flags, true);
        return GameBehaviourKeysLocal::kPlainSlot;
    }
    return 0;
}

// Zero width takes the cursor bar away while the window stays in its slot; the next SelWinAlloc
// sets a width again. A SelectWindow is left as it is.
void GameBehaviour::SelWinFree(int slot) {
    if (auto list =
            std::dynamic_pointer_cast<QXFramework::VariousWindow>(GameBehaviourKeysLocal::WindowAt(slot)))
        list->barWidth = 0;
}

void GameBehaviour::MoneyWinFree(int slot) {
    if (auto money =
            std::dynamic_pointer_cast<QXFramework::MoneyWindow>(GameBehaviourKeysLocal::WindowAt(slot)))
        money->editing = false;
}

// 0 can mean the first row, but also an empty slot, another window kind or a SelectWindow without
// a choice.
int GameBehaviour::GetSelCursor(int slot) {
    const auto window = GameBehaviourKeysLocal::WindowAt(slot);
    if (auto select = std::dynamic_pointer_cast<QXFramework::SelectWindow>(window))
        return select->GetChoice() ? select->GetChoice()->GetCursor() : 0;
    if (auto list = std::dynamic_pointer_cast<QXFramework::VariousWindow>(window)) return list->cursorRow;
    return 0;
}

// Moves the cursor of a SelectWindow only. An index outside the list selects the last row, and an
// empty list is left alone.
void GameBehaviour::SetSelCursor(int slot, int index) {
    auto select =
        std::dynamic_pointer_cast<QXFramework::SelectWindow>(GameBehaviourKeysLocal::WindowAt(slot));
    auto* choice = select ? select->GetChoice() : nullptr;
    if (!choice || choice->GetRowCount() <= 0) return;
    const int count = choice->GetRowCount();
    const int rows = choice->GetVisibleRows();
    const int cursor = static_cast<unsigned>(index) < static_cast<unsigned>(count) ? index : count - 1;
    choice->SetCursor(cursor);
    // Keeps the view full where it can: with 10 rows and 4 visible, cursor 6 is the top row, and
    // cursor 8 also gives top 6. PrepareSelect in the key waits applies the same rule.
    choice->SetTop(std::max(0, count - cursor >= rows ? cursor : count - rows));
}

} // namespace Game

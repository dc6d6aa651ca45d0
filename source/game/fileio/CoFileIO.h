// The save and load screen: the twenty slots of one slot group in three slot windows, a cursor
// over them, and the save, load, delete or autosave-slot choice made on the slot under it. Started
// by GameBehaviour::FileIO / FileIOHandle with a mode (see SlotList for the modes); the caller
// yields until it has ended and reads FileIOResult and FileIOSlot.
#pragma once

#include "foundation/save/SlotHeader.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "game/fileio/SlotList.h"
#include "game/fileio/SlotWindow.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Game {

// What the save screen left when it closed: 1 done, 0 cancelled; written when it ends.
inline int FileIOResult = 0;
// The slot a choose mode chose or a load loaded; saving and cancelling leave it as it was.
inline int FileIOSlot = 0;

class CoFileIO : public QXFramework::Behaviour::Co {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    // The slots the screens remember for the whole run, -1 until set.
    enum Remembered : int {
        SaveSlot,
        LoadSlot,
        OnlineAutosaveSlot,
        OnlineContinueSlot,
        LocalAutosaveSlot,
        LocalContinueSlot,
        RememberedCount
    };
    static inline std::array<int, RememberedCount> RememberedSlots{-1, -1, -1, -1, -1, -1};

    // Window registry slots: the message window, the Yes/No labels, and the rows' slot windows.
    static constexpr int kMessageWindow = 0;
    static constexpr int kYesNoWindow = 1;
    static constexpr int kFirstSlotWindow = 8;
    // Script ids of the arrows above and below the list and of the Auto badge.
    static constexpr int kUpArrow = 367;
    static constexpr int kDownArrow = 368;
    static constexpr int kBadge = 369;
    static constexpr int kSlotCount = 61;

    explicit CoFileIO(int mode);
    ~CoFileIO() override;

    bool operator()(Ptr self) override;

    // The steps of the screen; each pushes its coroutine on the behaviour's stack, and the caller
    // yields until it has ended.
    void selFile(const Ptr& self);
    void makeFwin(const Ptr& self, int row, int slot);
    void moveFwin(const Ptr& self, bool back);
    void kakunin(const Ptr& self, TextID question);
    void save(const Ptr& self, int slot, int withMessages);
    void load(const Ptr& self, int slot);
    void del(const Ptr& self, int slot);
    void dispExec(const Ptr& self, TextID verb);
    void dispError(const Ptr& self, TextID text);

    // The Auto badge follows the window that shows slot 0 (called by that window on every update).
    void MoveBadge(QXFramework::Behaviour& self) const;

    std::array<SaveData::SlotSummary, kSlotCount> summaries{};
    // Per slot: 1 the header was read, 0 no file, -1 unreadable (SlotWindow's statuses).
    std::array<int, kSlotCount> summaryStatus{};
    int mode = 0;
    SlotList list;
    std::array<int, 3> rowStatus{};
    int result = 0;
    std::uint8_t answer = 0;
    std::uint8_t saved = 0;
    std::uint8_t loaded = 0;
    std::array<int, 3> initialRows{};
    // The window (8-10) that carries the badge callback, -1 for none.
    int badgeWindow = -1;
    // Bounce counters of the up and down arrows, 0 at rest.
    int upArrowCount = 0;
    int downArrowCount = 0;
    // The index of the screen's sprite animation in the behaviour's list.
    std::size_t spriteIndex = 0;

private:
    // The remembered slot of the screen's mode.
    int& Remembered();
    // Drops the badge callbacks of the three windows and the badge sprite.
    void DropBadge(QXFramework::Behaviour& self);
    // After the rows changed: the badge goes to the row that shows slot 0, if any.
    void PlaceBadge(QXFramework::Behaviour& self);
    // The arrows' bounce, once a frame.
    void StepArrows(QXFramework::Behaviour& self);
    void RestArrows(QXFramework::Behaviour& self);

    // Lets the badge callback, which a window may hold longer than the screen lives, see that the
    // screen has gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace Game

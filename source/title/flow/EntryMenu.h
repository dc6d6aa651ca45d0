// The body of the setup's small entry menus (play style, new or continue, the group menu): the
// entry plates slide in from above, the prompt waits for a key, a cursor picks an entry while the
// message window explains it, decide slides the plates out to the left and cancel slides them back
// up. Each menu reports through its own result word: the cursor index after every move, -1 on
// cancel.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Title {

class EntryMenu : public QXFramework::Behaviour::Co {
public:
    // What differs from menu to menu: the entries' texts and help lines, the prompt and the result.
    struct Entries {
        int count;
        std::array<std::int32_t, 3> texts;
        std::array<std::int32_t, 3> helps;
        std::int32_t prompt;
        int* result;
    };

    // {step counter, step count (15 while moving, 0 at rest), start point, end point}, in layout units.
    struct Mover {
        int step = 0;
        int steps = 0;
        int x0 = 0, y0 = 0;
        int x1 = 0, y1 = 0;
    };

    static constexpr int kMoveSteps = 15;
    static constexpr int kFirstPlate = 242;
    static constexpr int kCursor = 4;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The item motion, once per draw pass while the menu is open: moves each entry's plate and
    // window one step along its mover.
    void MoveItems(QXFramework::Behaviour& behaviour);

    int GetCursor() const { return m_cursor; }
    // True while the cursor takes input (after the prompt, before decide or cancel).
    bool IsChoosing() const { return m_resume == kChoose; }
    const Mover& GetMover(int entry) const { return m_movers[static_cast<std::size_t>(entry)]; }
    int GetTextStyle() const { return m_textStyle; }
    int GetItemValue() const { return m_itemValue; }

    // Where an entry rests, and the screen position of the window for a layout point.
    static int HomeY(int entry) { return 40 * entry - 56; }
    static int CursorY(int entry) { return 40 * entry - 72; }
    static std::array<int, 2> WindowPosition(int x, int y) { return {3 * x + 376, 3 * y + 288}; }

protected:
    explicit EntryMenu(const Entries& entries);

private:
    enum Step : int { kStart = 0, kPrompt, kCursorShown, kChoose, kLeaveNext, kLeaveWait, kCancelled, kClose };

    bool Wait(int frames, int next);
    void StartMove(int entry, int x0, int y0, int x1, int y1);
    void ShowHelp(QXFramework::Behaviour& behaviour);
    void HideCursor(QXFramework::Behaviour& behaviour);
    bool Close(QXFramework::Behaviour& behaviour);

    Entries m_entries;
    int m_wait = 0;
    int m_entry = 0;
    int m_cursor = 0;
    std::array<Mover, 3> m_movers{};
    Mover* m_current = nullptr;
    int m_textStyle = 14;
    int m_itemValue = 1;
};

} // namespace Title

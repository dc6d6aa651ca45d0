// The wait on a list window of the window registry (a SelectWindow or a VariousWindow): it ends with
// a decide, a cancel or one of the extra buttons its key-wait flags allow, and reports the code and
// the cursor in Game::KeyWaitResult. While a computer player's choice is pending, it walks the
// cursor to the preset row with virtual presses and decides. Online it runs the pad sync each frame.
#pragma once

#include "framework/script/Behaviour.h"

#include <cstdint>

namespace QXFramework {
class SelectWindow;
class VariousWindow;
} // namespace QXFramework

namespace Game {

class CoCommandKeyWait : public QXFramework::Behaviour::Co {
public:
    // Key-wait flags.
    static constexpr int kOpenFirst = 0x1;
    static constexpr int kSelectSides = 0x10;
    static constexpr int kSelectShoulders = 0x1C;
    static constexpr int kSidesByRepeat = 0x20;
    static constexpr int kListButtons4080 = 0x40;
    static constexpr int kButtons4080And8000 = 0x100;
    static constexpr int kSelectSilent40 = 0x200;
    static constexpr int kSelectSilent80 = 0x400;
    static constexpr int kListNew4080 = 0x800;
    static constexpr int kListNew4080And8000 = 0x1000;

    // autoStepFrames: the frames between two automatic cursor moves.
    CoCommandKeyWait(int slot, int flags, int openArg, int autoStepFrames);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Slot() const { return m_slot; }
    int Flags() const { return m_flags; }
    int AutoStepFrames() const { return m_autoStepFrames; }

private:
    bool SelectStep(QXFramework::SelectWindow& window);
    bool ListStep(QXFramework::VariousWindow& window);
    // The automatic choice of one frame at the window's cursor; true when a press was queued this
    // frame (the window's input is then examined in the same frame).
    bool AutoStep(int cursor);
    bool Queue(int button, int frames);
    // Ends the wait with a result.
    bool Finish(std::int32_t code, const int* cursor);
    bool NoWindow();

    int m_slot;
    int m_flags;
    int m_openArg;
    int m_autoStepFrames;
    int m_autoStepCounter = 0;
    int m_autoRetryCounter = 0;
    int m_autoLastButton = 0;
    // The press this frame's automatic step queued (0 none).
    int m_queuedNow = 0;
};

} // namespace Game

#pragma once

#include <memory>

namespace Window {
class CWindowMessage;
}

// The exit question that Esc or the title menu's exit item opens: a message window with a yes/no
// choice; yes sets the quit flag, no closes it and the game goes on.
class ExitWindow {
public:
    static void Open();
    // Steps and draws the window; true while one existed in this frame.
    static bool Update();
    static const std::shared_ptr<Window::CWindowMessage>& Current();
    // Destroys the window at game shutdown (after a yes it stays open until then), before the modes
    // go: the input mode it gives back is the one of the mode it was asked over.
    static void Release();
};

#pragma once

#include <memory>

namespace Window {
class CWindowMessage;
}

// The notice that a player's pad is gone and their input moves to the keyboard: one message window
// at a time over whatever scene runs, lowest player first.
class SwkbWindow {
public:
    virtual ~SwkbWindow();
    static SwkbWindow& Instance();
    // Once per frame from the frame end while no exit request is pending.
    void Update();
    bool OpenNext();
    // Drops the notice at the game's end: its window draws with the game's fonts, which go with it.
    void Release();
    const std::shared_ptr<Window::CWindowMessage>& Current() const { return m_window; }

private:
    std::shared_ptr<Window::CWindowMessage> m_window;
};

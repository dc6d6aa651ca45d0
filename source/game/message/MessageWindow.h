// What the board's message coroutines ask of the message window (window registry slot 0).
#pragma once

#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"

#include <memory>

namespace Game {

// The message window of slot 0, or null when the slot holds none.
inline std::shared_ptr<Window::CWindowMessage> MessageWindow() {
    return Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
}

// Whether slot 0 holds a message window that is not closed: one that can take text and be closed.
inline bool MessageWindowIsOpen() {
    const auto window = MessageWindow();
    return window && window->GetState() != Window::CWindowMessage::Closed;
}

} // namespace Game

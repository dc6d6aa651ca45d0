// Text typed into the window, for the modal text-input dialog: while collecting, the window thread
// turns SDL's text input (committed text, the input method's composition and the editing keys)
// into events that the game thread takes whenever it likes. Without a window nothing is collected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kernel::Platform {

struct TextInputEvent {
    enum class Kind {
        Text,     // committed text (UTF-8)
        Editing,  // the input method's composition so far (UTF-8; empty when it ended)
        Key,      // an editing key: the virtual-key code in key
    };
    Kind kind = Kind::Text;
    std::string text;
    std::uint32_t key = 0;
};

// True when there is a window to type into.
bool CanCollectTextInput();
// Starts SDL's text input with the input method's candidates placed near the rectangle (window
// pixels); clears what was collected before.
void StartTextInput(int x, int y, int width, int height);
void StopTextInput();
// The events collected since the last call, oldest first.
std::vector<TextInputEvent> TakeTextInputEvents();

} // namespace Kernel::Platform

/*
 * Passes typed input from the window thread to the game thread: Collect appends events to
 * s_events, and TakeTextInputEvents empties that queue. Both work under s_mutex, which also guards
 * s_collecting, the flag that decides whether an event is kept. Starting sets the flag before the
 * hook is added, and stopping clears it before the hook is removed. The SDL calls that start and
 * stop text input are handed to the window thread.
 */
#include "kernel/platform/TextInput.h"

#include "kernel/platform/OsWindow.h"
#include "kernel/platform/VirtualKeys.h"

#include <SDL.h>

#include <mutex>

namespace Kernel::Platform {
namespace TextInputLocal {

std::mutex s_mutex;
std::vector<TextInputEvent> s_events;
bool s_collecting = false;

bool IsEditingKey(std::uint32_t vk) {
    switch (vk) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_BACK:
    case VK_DELETE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_TAB: return true;
    default: return false;
    }
}

// Runs on the window thread for every SDL event.
void Collect(const SDL_Event& e) {
    TextInputEvent event;
    switch (e.type) {
    case SDL_TEXTINPUT:
        event.kind = TextInputEvent::Kind::Text;
        event.text = e.text.text;
        break;
    case SDL_TEXTEDITING:
        event.kind = TextInputEvent::Kind::Editing;
        event.text = e.edit.text;
        break;
    case SDL_KEYDOWN: {
        const std::uint32_t vk = VirtualKeyFromSdl(e.key.keysym.sym);
        // A key without a virtual-key code comes back as 0 and is dropped here too.
        if (!IsEditingKey(vk)) return;
        event.kind = TextInputEvent::Kind::Key;
        event.key = vk;
        break;
    }
    default: return;
    }
    std::lock_guard lock(s_mutex);
    // Tested under the lock, so an event already on its way when StopTextInput clears the flag is
    // not queued after the clear.
    if (s_collecting) s_events.push_back(std::move(event));
}

} // namespace TextInputLocal

bool CanCollectTextInput() {
    return MainWindow() != nullptr;
}

void StartTextInput(int x, int y, int width, int height) {
    if (!CanCollectTextInput()) return;
    {
        std::lock_guard lock(TextInputLocal::s_mutex);
        TextInputLocal::s_events.clear();
        // A second start empties the queue but adds no second hook and leaves the rectangle as it
        // was.
        if (TextInputLocal::s_collecting) return;
        TextInputLocal::s_collecting = true;
    }
    AddEventHook(&TextInputLocal::Collect);
    RunOnWindowThread([x, y, width, height] {
        SDL_Rect rect{x, y, width, height};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    });
}

void StopTextInput() {
    {
        std::lock_guard lock(TextInputLocal::s_mutex);
        if (!TextInputLocal::s_collecting) return;
        TextInputLocal::s_collecting = false;
        TextInputLocal::s_events.clear();
    }
    RemoveEventHook(&TextInputLocal::Collect);
    RunOnWindowThread([] { SDL_StopTextInput(); });
}

std::vector<TextInputEvent> TakeTextInputEvents() {
    std::lock_guard lock(TextInputLocal::s_mutex);
    std::vector<TextInputEvent> taken;
    taken.swap(TextInputLocal::s_events);
    return taken;
}

} // namespace Kernel::Platform

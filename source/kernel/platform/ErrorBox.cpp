/*
 * Prints a report to standard error first and then, if the environment points to a display, shows
 * it as an SDL error box.
 */
#include "kernel/platform/ErrorBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Kernel::Platform {
namespace ErrorBoxLocal {

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace ErrorBoxLocal

void ShowErrorBox(const char* caption, const char* text) {
    std::fprintf(stderr, "[%s]\n%s", caption, text);
    const std::size_t n = std::strlen(text);
    // An empty text has no last character to test, so the length is checked first.
    if (n == 0 || text[n - 1] != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
    if (ErrorBoxLocal::HasDisplay()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

} // namespace Kernel::Platform

/*
 * Loads the title logo ahead of the board's resources and drops the interface animation before the
 * base class releases its own.
 */
#include "title/shell/TitleGameLoop.h"

#include "framework/window/CWindowMessage.h"
#include "title/shell/TitleResourcePath.h"

namespace Title {

void TitleGameLoop::LoadResources() {
    LoadTitleLogo();
    BoardGameLoop::LoadResources();
}

void TitleGameLoop::ReleaseResources() {
    Window::SetInterfaceAnime(nullptr);
    BoardGameLoop::ReleaseResources();
}

} // namespace Title

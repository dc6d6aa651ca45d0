#include "title/shell/TitleGameLoop.h"

#include "title/shell/TitleResourcePath.h"

namespace Title {

void TitleGameLoop::LoadResources() {
    LoadTitleLogo();
    BoardGameLoop::LoadResources();
}

} // namespace Title

#include "game/mode/BoardGameLoop.h"

#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"

namespace Game {

bool BoardGameLoop::FastForward() {
    return (GameFlags & Flag::kSkipBits) != 0;
}

void BoardGameLoop::FrameEndDraw() {
    if (FieldFrameEnd) FieldFrameEnd();
}

void BoardGameLoop::LoadResources() {
    PreloadFieldResources();
}

void BoardGameLoop::ReleaseResources() {
    ReleaseFieldResources();
}

} // namespace Game

#include "game/mode/BoardGameLoop.h"

#include "game/keyconfig/KeyConfig.h"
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
    // The key icons of keyboard glyphs stay loaded from the start.
    KeyConfig::GetInstance();
    PreloadFieldResources();
}

void BoardGameLoop::ReleaseResources() {
    ReleaseFieldResources();
}

} // namespace Game

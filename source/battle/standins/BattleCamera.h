// The battle camera's state as the choice phases read it: its mode, 0 while the camera stands
// still. The null presentation moves no camera, so the mode stays 0 unless a test sets it.
#pragma once

#include <cstdint>

namespace Battle {

struct BattleCameraState {
    // 0 still; any other value: a move or a follow is running.
    std::int32_t mode = 0;
};

// The battle's one camera record.
extern BattleCameraState BattleCamera;

} // namespace Battle

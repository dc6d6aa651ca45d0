// What a script keeps while a board map loads in the background (GameBehaviour::ReadMap with a
// request, polled with ReadMapWait): the "ReadMap" loader thread, which reads the map's files into
// memory and decodes their pictures (none for a kind the store holds), the map already shown (when
// only its sprite layers are wanted), and the files.
#pragma once

#include "graphics/board/FieldMap.h"

#include <cstdint>
#include <memory>

namespace Utility {
class Thread;
}

namespace Game {

struct ReadMapRequest {
    std::shared_ptr<Utility::Thread> thread;
    std::shared_ptr<QX2D::FieldMap> map;
    std::int32_t kind = -1;
    // Written by the loader thread, read on the game thread once the thread has ended; taken
    // from the store at once for a kind held in memory.
    std::shared_ptr<const QX2D::FieldMap::Files> files;
};

} // namespace Game

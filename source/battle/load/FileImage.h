// One data file read whole into memory, by a loader thread: its path and its bytes (an LZ77 block
// already expanded). Reading touches no graphics object, so any thread may do it; the game thread
// builds the textures and buffers from the bytes afterwards.
#pragma once

#include "graphics_core/resource/ResourceFile.h"

#include <string>
#include <string_view>

namespace Battle {

struct FileImage {
    std::string path;
    QX2D::ResourceBytes bytes;

    explicit operator bool() const { return static_cast<bool>(bytes); }

    // Reads the file; a missing, short or damaged file gives empty bytes and an error line naming
    // the file. An empty path reads nothing and reports nothing.
    static FileImage Read(std::string_view path);
};

} // namespace Battle

// One data file read whole into memory, by a loader thread: its path, its bytes (an LZ77 block
// already expanded) and its PNG picture decoded. Reading touches no graphics object, so any thread
// may do it; the game thread builds the textures and buffers from the bytes afterwards, taking the
// decoded pixels of the picture (FileBuilds).
#pragma once

#include "graphics_core/resource/ResourceFile.h"
#include "kernel/graphics/DecodedImages.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Battle {

struct FileImage {
    std::string path;
    QX2D::ResourceBytes bytes;
    // The picture of the file's texture ("Texture" in "TextureParts") when it is a PNG, decoded
    // from bytes; null when the file has none.
    std::shared_ptr<const Kernel::Utility::DecodedImages> pictures;

    explicit operator bool() const { return static_cast<bool>(bytes); }
    // The bytes held: the file's and its decoded pixels.
    std::size_t Bytes() const;

    // Reads the file and decodes its picture; a missing, short or damaged file gives empty bytes and
    // an error line naming the file. An empty path reads nothing and reports nothing.
    static FileImage Read(std::string_view path);
};

} // namespace Battle

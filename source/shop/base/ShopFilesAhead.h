// The scene files of every shop, read and their pictures decoded ahead by the start-up loader. A
// shop opens in one frame: there the game thread only makes the textures of its files, from the
// bytes and the decoded pixels kept here, instead of reading and decoding each file first (the
// decode of a shop's pictures took several milliseconds of that frame). The textures are the same
// either way: a file not read ahead (another language or resolution since the preload, or a visit
// before the preload ended) is read in the frame as before.
#pragma once

#include "battle/load/FileImage.h"

#include <memory>
#include <string_view>

namespace Shop {

class ShopFilesAhead {
public:
    // On the start-up loader thread: reads the files every shop table names (and the wanted posters)
    // at the paths of the current settings, in place of what an earlier call read. A missing file
    // is left out, for the shop to report when it opens.
    static void Read();
    // Drops what was read (at shutdown, with the field resources).
    static void Release();
    // The file read ahead at exactly this path from the current program folder, or null (also for a
    // file the data folder no longer has).
    static std::shared_ptr<const Battle::FileImage> Find(std::string_view path);
};

} // namespace Shop

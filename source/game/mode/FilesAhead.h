// Scene files read and their pictures decoded ahead by the start-up loader: the shops' scenes, the
// god and goddess scenes and the alliance result, which open in one frame. There the game thread only makes
// the textures, from the bytes and the decoded pixels kept here, instead of reading and decoding each file
// first (a decode took milliseconds of that frame). The textures are the same either way: a file not read
// ahead (another language or resolution since the preload, or a scene before the preload ended) is read in
// the frame as before. What is kept is bounded by bytes: a file left out is read in the frame when
// its scene asks for it.
#pragma once

#include "battle/load/FileImage.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class FilesAhead {
public:
    // The bytes kept at most (files and decoded pixels): the placeholder scenes' 65 files take about
    // 12 MB, so art several times larger still fits, and larger art is bounded.
    static constexpr std::size_t kBudget = std::size_t{64} << 20;

    // On the start-up loader thread: reads the files at these paths, in place of what an earlier
    // call read, keeping at most budget bytes of them: the files listed last, as many as fit (a
    // file heavier than the whole budget is not kept). The read stops once the next file does not
    // fit, so the paths before it are not read at all. A missing file is left out, for its scene to
    // report when it opens.
    static void Read(const std::vector<std::string>& paths, std::size_t budget = kBudget);
    // Drops what was read (at shutdown, with the field resources).
    static void Release();
    // The file read ahead at exactly this path from the current program folder, or null (also for a
    // file the data folder no longer has, or one not kept).
    static std::shared_ptr<const Battle::FileImage> Find(std::string_view path);
    // A scene reader's default: the bytes of the file read ahead, else the file read now.
    static QX2D::ResourceBytes ReadOrAhead(const std::string& path);
    // The pictures decoded ahead with these bytes, for Kernel::Utility::DecodedImages::Use: null
    // unless they are the bytes of the file read ahead at path (a test's reader gives others).
    static const Kernel::Utility::DecodedImages* PicturesOf(std::string_view path,
                                                            const QX2D::ResourceBytes& bytes);
    // The files kept and their bytes.
    static std::size_t Size();
    static std::size_t Bytes();
};

} // namespace Game

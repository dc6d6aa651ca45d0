// The file loaders of the board scenes: a worker thread reads one picture or animation file into
// memory beside the game thread, and the scene, once the thread has ended, builds the picture on
// the game thread (where the graphics objects live). A file that cannot be read is reported with its
// path and the scene goes on without it (an empty entry in its list).
#pragma once

#include "graphics_core/resource/ResourceFile.h"

#include <memory>
#include <string>

namespace QX2D {
class BG;
class SpriteAnime;
} // namespace QX2D

namespace Utility {
class Thread;
}

namespace Game::SceneFileLoader {

struct File {
    std::string path;
    QX2D::ResourceBytes bytes;
    // The picture of the file's texture, decoded by the worker after its read: the game thread then
    // only makes the texture.
    std::shared_ptr<const Kernel::Utility::DecodedImages> pictures;
};

// Starts a worker thread under name, one priority level above the calling thread, that reads the
// file at path; thread holds it until the scene drops it. Without the thread system the file is read
// at once and thread stays empty. The file is the scene's only after the thread has ended. body,
// when given, is the thread's work in place of the plain read.
std::shared_ptr<File> Start(const char* name, std::string path, std::shared_ptr<Utility::Thread>& thread,
                            void (*body)(File&) = nullptr);

// The animation or picture built from the file read; null, with the path reported, when the file
// could not be read or is damaged.
std::shared_ptr<QX2D::SpriteAnime> TakeSpriteAnime(File& file);
std::shared_ptr<QX2D::BG> TakeBG(File& file);

} // namespace Game::SceneFileLoader

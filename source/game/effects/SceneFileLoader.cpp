/*
 * Splits loading into two halves: Start reads a file's bytes and decodes its texture picture, and
 * a Take function later builds the graphics object from both. The halves share the File without a
 * lock, so a Take call has to wait until the thread has ended. Taking also empties the File,
 * whether or not the build succeeded.
 */
#include "game/effects/SceneFileLoader.h"

#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/DecodedImages.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"

#include <cstdio>
#include <utility>

namespace Game::SceneFileLoader {

namespace SceneFileLoaderLocal {

void ReportMissing(const File& file) {
    std::fprintf(stderr, "Game: %s could not be read; the scene goes on without it\n", file.path.c_str());
}

} // namespace SceneFileLoaderLocal

std::shared_ptr<File> Start(const char* name, std::string path, std::shared_ptr<Utility::Thread>& thread,
                            void (*body)(File&)) {
    auto file = std::make_shared<File>();
    file->path = std::move(path);
    // The lambda holds its own reference, so the File outlives the read even when the scene drops
    // its pointer first.
    auto read = [file, body] {
        // A custom body has to leave its result in bytes, since the decode below works from there
        // in both cases.
        if (body)
            body(*file);
        else
            file->bytes = QX2D::ReadResource(file->path);
        file->pictures = QX2D::DecodeTexturePicture(file->bytes);
    };
    if (!Kernel::g_Thread) {
        read();
        return file;
    }
    thread = Utility::Thread::Create(std::move(read));
    thread->Start(name, Kernel::CThread::GetCurrentThreadPriority() + 1);
    return file;
}

std::shared_ptr<QX2D::SpriteAnime> TakeSpriteAnime(File& file) {
    std::shared_ptr<QX2D::SpriteAnime> anime;
    if (file.bytes) {
        // Has to stay alive while CreateFromFile runs; its scope ends before the pictures are
        // released below.
        const Kernel::Utility::DecodedImages::Use pictures(file.pictures.get());
        anime = QX2D::SpriteAnime::CreateFromFile(file.bytes.data, file.bytes.size, file.path);
    }
    file.bytes = {};
    file.pictures.reset();
    if (!anime) SceneFileLoaderLocal::ReportMissing(file);
    return anime;
}

std::shared_ptr<QX2D::BG> TakeBG(File& file) {
    std::shared_ptr<QX2D::BG> bg;
    if (file.bytes) {
        const Kernel::Utility::DecodedImages::Use pictures(file.pictures.get());
        bg = QX2D::BG::CreateFromFile(file.bytes.data, file.bytes.size, false, 0, file.path);
    }
    file.bytes = {};
    file.pictures.reset();
    if (!bg) SceneFileLoaderLocal::ReportMissing(file);
    return bg;
}

} // namespace Game::SceneFileLoader

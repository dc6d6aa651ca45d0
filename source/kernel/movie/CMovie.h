// Kernel::CMovie: the kernel's movie player. It keeps the open movies in opening order, each played
// by its own decoder on its own threads, and offers the game thread per-movie operations: open, the
// texture of the frame to show, the picture size, drawing, the end test, close.
#pragma once

#include "kernel/movie/CDecodeMovieBase.h"
#include "kernel/movie/CMovieBase.h"
#include "kernel/thread/CSemaphoreSuper.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Kernel {

class CMovie : public CMovieBase, public CSemaphoreSuper {
public:
    // The cell that holds one decoder; its address identifies the movie.
    struct Handle {
        Utility::CDecodeMovieBase* decoder = nullptr;
    };

    CMovie();
    // Closes every movie still open, in opening order.
    ~CMovie() override;
    CMovie(const CMovie&) = delete;
    CMovie& operator=(const CMovie&) = delete;

    // Opens a movie (data path such as "/Opening.ogv"); it starts playing at once. A non-zero loop
    // starts it again from the beginning whenever it ends.
    virtual Handle* Open(std::string_view path, float volume, std::int32_t loop);
    // Stops the movie, waits for its threads and frees the handle.
    virtual void Close(Handle* handle);
    virtual TextureHandle* GetFrameTexture(Handle* handle);
    virtual Utility::CDecodeMovieBase::Size GetSize(Handle* handle);
    virtual void Draw(Handle* handle, std::int32_t x, std::int32_t y, std::uint32_t width,
                      std::uint32_t height, std::uint32_t colour, float uMax, float vMax);
    virtual bool IsEnd(Handle* handle);

    // The number of open movies (for tests).
    std::size_t OpenCount();

private:
    std::vector<Handle*> m_handles;
};

} // namespace Kernel

/*
 * Keeps a list of heap cells, each owning one decoder, and forwards the per-movie calls to it.
 * Every operation takes the player's lock first, so one caller's work on a movie finishes before
 * the next begins. Close looks its handle up in the list; the forwarding calls dereference theirs
 * directly and need one that is still open.
 */
#include "kernel/movie/CMovie.h"

#include "kernel/movie/CDecodeMovieTheora.h"

#include <algorithm>

namespace Kernel {

CMovie::CMovie() {
    m_handles.reserve(8);
}

CMovie::~CMovie() {
    ScopedLock lock(*this);
    for (Handle* handle : m_handles) {
        delete handle->decoder;
        delete handle;
    }
    m_handles.clear();
}

CMovie::Handle* CMovie::Open(std::string_view path, float volume, std::int32_t loop) {
    ScopedLock lock(*this);
    auto* handle = new Handle;
    handle->decoder = new Utility::CDecodeMovieTheora(path, volume, loop);
    m_handles.push_back(handle);
    return handle;
}

void CMovie::Close(Handle* handle) {
    ScopedLock lock(*this);
    const auto it = std::find(m_handles.begin(), m_handles.end(), handle);
    // A null handle also ends here, since Open never stores one.
    if (it == m_handles.end()) return; // not open (already closed)
    m_handles.erase(it);
    // This waits for the decoder's threads with the lock held, so other calls block meanwhile.
    delete handle->decoder;
    delete handle;
}

TextureHandle* CMovie::GetFrameTexture(Handle* handle) {
    ScopedLock lock(*this);
    return handle->decoder->GetFrameTexture();
}

Utility::CDecodeMovieBase::Size CMovie::GetSize(Handle* handle) {
    ScopedLock lock(*this);
    return handle->decoder->GetSize();
}

void CMovie::Draw(Handle* handle, std::int32_t x, std::int32_t y, std::uint32_t width, std::uint32_t height,
                  std::uint32_t colour, float uMax, float vMax) {
    ScopedLock lock(*this);
    handle->decoder->Draw(x, y, width, height, colour, uMax, vMax);
}

bool CMovie::IsEnd(Handle* handle) {
    ScopedLock lock(*this);
    return handle->decoder->IsEnd();
}

std::size_t CMovie::OpenCount() {
    ScopedLock lock(*this);
    return m_handles.size();
}

} // namespace Kernel

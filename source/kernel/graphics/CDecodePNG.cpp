#include "kernel/graphics/CDecodePNG.h"

#include "kernel/thread/CThread.h"
#include "kernel/memory/GlobalHeap.h"

#include <png.h>

#include <cstring>

namespace Kernel::Utility {

CDecodePNG::CDecodePNG(const void* bytes, std::uint32_t size) : m_bytes(bytes), m_size(size) {
    // Without a scheduler (tools, tests) the decode runs on the calling thread.
    if (g_Thread == nullptr ||
        CreateKernelThread(&m_threadId, &CDecodePNG::_Decode, this, 5, 0x100000, "PNG Decode Thread") == 0)
        _Decode(this);
}

CDecodePNG::~CDecodePNG() {
    Wait();
    QX::HeapFree(m_pixels);
}

void CDecodePNG::Wait() {
    // Until the decode has finished its thread is alive, so its id is still its own: the caller
    // parks until the thread ends instead of polling tick by tick.
    if (m_finished.load() != 1 && m_threadId != 0) CThread::Join(m_threadId);
    while (m_finished.load() != 1)
        SleepTicks(1);
}

void CDecodePNG::_Decode(void* self) {
    auto* decoder = static_cast<CDecodePNG*>(self);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (decoder->m_size != 0 && png_image_begin_read_from_memory(&image, decoder->m_bytes, decoder->m_size)) {
        decoder->m_width = image.width;
        decoder->m_height = image.height;
        decoder->m_colour =
            (image.format & (PNG_FORMAT_FLAG_COLOR | PNG_FORMAT_FLAG_ALPHA | PNG_FORMAT_FLAG_COLORMAP)) != 0;
        const std::size_t bytesPerPixel = decoder->m_colour ? 4 : 1;
        image.format = decoder->m_colour ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY;
        auto* pixels = static_cast<std::uint8_t*>(
            QX::HeapAllocAligned(16, static_cast<std::size_t>(image.width) * image.height * bytesPerPixel));
        if (pixels != nullptr && png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) {
            decoder->m_pixels = pixels;
        } else {
            QX::HeapFree(pixels);
            decoder->m_width = decoder->m_height = 0;
        }
    }
    png_image_free(&image);
    decoder->m_finished.store(1);
}

} // namespace Kernel::Utility

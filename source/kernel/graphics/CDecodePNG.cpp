/*
 * Decodes a PNG from memory with libpng's simplified API, entirely inside the constructor. Size
 * and pixels stand or fall together: a failed decode leaves width and height 0 and the pixel
 * pointer null.
 */
#include "kernel/graphics/CDecodePNG.h"

#include "kernel/memory/GlobalHeap.h"

#include <png.h>

#include <cstring>

namespace Kernel::Utility {

CDecodePNG::CDecodePNG(const void* bytes, std::uint32_t size) {
    _Decode(bytes, size);
}

CDecodePNG::~CDecodePNG() = default;

void CDecodePNG::_Decode(const void* bytes, std::uint32_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (size != 0 && png_image_begin_read_from_memory(&image, bytes, size)) {
        m_width = image.width;
        m_height = image.height;
        // A palette or an alpha channel counts as colour even when the picture looks grey. A 10 x
        // 4 palette image takes 160 bytes, a plain grey one 40.
        m_colour =
            (image.format & (PNG_FORMAT_FLAG_COLOR | PNG_FORMAT_FLAG_ALPHA | PNG_FORMAT_FLAG_COLORMAP)) != 0;
        const std::size_t bytesPerPixel = m_colour ? 4 : 1;
        image.format = m_colour ? PNG_FORMAT_RGBA : PNG_FORMAT_GRAY;
        auto* pixels = static_cast<std::uint8_t*>(
            QX::HeapAllocAligned(16, static_cast<std::size_t>(image.width) * image.height * bytesPerPixel));
        if (pixels != nullptr && png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) {
            m_pixels = std::shared_ptr<std::uint8_t>(pixels, [](std::uint8_t* p) { QX::HeapFree(p); });
        } else {
            QX::HeapFree(pixels);
            m_width = m_height = 0;
        }
    }
    png_image_free(&image);
}

} // namespace Kernel::Utility

/*
 * Hands RGBA pixels to libpng's simplified write API, which does the whole encoding in one call.
 */
#include "support/PngFile.h"

#include <png.h>

namespace TestSupport {

bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, std::uint32_t width,
              std::uint32_t height) {
    // Widening width first keeps the byte count from wrapping at 32 bits.
    if (rgba.empty() || rgba.size() < std::size_t(width) * height * 4) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

} // namespace TestSupport

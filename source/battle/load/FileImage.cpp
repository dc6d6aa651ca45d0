#include "battle/load/FileImage.h"

namespace Battle {

FileImage FileImage::Read(std::string_view path) {
    FileImage image;
    image.path = std::string(path);
    if (path.empty()) return image;
    image.bytes = QX2D::ReadResource(path);
    // The texture makers of the dictionaries, sprite animations and models look the picture up at
    // the same place.
    image.pictures = QX2D::DecodeTexturePicture(image.bytes);
    return image;
}

std::size_t FileImage::Bytes() const {
    return bytes.size + (pictures ? pictures->PixelBytes() : 0);
}

} // namespace Battle

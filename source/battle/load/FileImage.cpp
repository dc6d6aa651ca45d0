#include "battle/load/FileImage.h"

namespace Battle {

FileImage FileImage::Read(std::string_view path) {
    FileImage image;
    image.path = std::string(path);
    if (!path.empty()) image.bytes = QX2D::ReadResource(path);
    return image;
}

} // namespace Battle

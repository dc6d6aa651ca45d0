#include "battle/load/FileImage.h"

#include "graphics_core/resource/CChunk.h"

namespace Battle {

FileImage FileImage::Read(std::string_view path) {
    FileImage image;
    image.path = std::string(path);
    if (path.empty()) return image;
    image.bytes = QX2D::ReadResource(path);
    if (!image.bytes) return image;
    // The texture makers of the dictionaries, sprite animations and models look the picture up at
    // the same place; a damaged list is left for them to report.
    const CChunk::Result parts = CChunk::Find(image.bytes.data, image.bytes.size, "TextureParts");
    if (!parts.found) return image;
    const CChunk::Result picture = CChunk::Find(parts.data, parts.size, "Texture");
    if (!picture.found) return image;
    auto pictures = std::make_shared<Kernel::Utility::DecodedImages>();
    if (pictures->Add(picture.data, picture.size)) image.pictures = std::move(pictures);
    return image;
}

} // namespace Battle

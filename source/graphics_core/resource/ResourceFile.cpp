/*
 * Turns a named file or a block in memory into plain bytes, and picks the texture image out of
 * them so that it can be prepared ahead of use. ReadResource loads a file and hands it to
 * ExpandResource; the result then goes to one of the two picture functions, which find the image
 * through the same nested lookup. Failures of loading and expanding are printed and give an empty
 * result, while an absent picture gives null without a message.
 */
#include "graphics_core/resource/ResourceFile.h"

#include "graphics_core/resource/CChunk.h"
#include "kernel/graphics/DecodedImages.h"

#include "kernel/file/CFile.h"
#include "kernel/file/LZ77.h"
#include "kernel/memory/kstring.h"

#include <cstdio>

namespace QX2D {

void ReportResourceError(std::string_view name, const std::string& message) {
    // A string_view need not end in a zero byte, so the precision limits how much of the name is
    // printed.
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), message.c_str());
}

// Plain input is only borrowed: owner stays empty and data points at the caller's bytes, which
// must outlive the result. Null input gives an empty result without a report.
ResourceBytes ExpandResource(const void* bytes, std::size_t size, std::string_view name) {
    ResourceBytes out;
    if (bytes == nullptr) return out;
    if (Kernel::Utility::IsLZ77(bytes, size)) {
        std::kstring error;
        auto expanded = Kernel::Utility::DecompressLZ77(bytes, size, &error);
        if (expanded.first == nullptr) {
            ReportResourceError(name, std::string("damaged LZ77 block: ") + error.c_str());
            return out;
        }
        out.owner = expanded.first;
        out.data = static_cast<const std::uint8_t*>(expanded.first.get());
        out.size = expanded.second;
        return out;
    }
    out.data = static_cast<const std::uint8_t*>(bytes);
    out.size = size;
    return out;
}

ResourceBytes ReadResource(std::string_view path) {
    if (Kernel::g_File == nullptr) {
        ReportResourceError(path, "the file layer is not running");
        return {};
    }
    if (!Kernel::g_File->Exists(path)) {
        ReportResourceError(path, "no such file");
        return {};
    }
    auto [bytes, size] = Kernel::LoadFile(path);
    if (bytes == nullptr) {
        ReportResourceError(path, "cannot be read");
        return {};
    }
    ResourceBytes out = ExpandResource(bytes.get(), size, path);
    // Plain bytes still lie in the loaded buffer, which this keeps alive past the return; an
    // expanded block already has an owner of its own.
    if (out && out.owner == nullptr) out.owner = bytes;
    return out;
}

namespace ResourceFileLocal {

// The image descriptor of a file's texture ("Texture" in "TextureParts").
CChunk::Result TexturePicture(const ResourceBytes& file) {
    if (!file) return {};
    const CChunk::Result parts = CChunk::Find(file.data, file.size, "TextureParts");
    if (!parts.found) return {};
    return CChunk::Find(parts.data, parts.size, "Texture");
}

} // namespace ResourceFileLocal

std::shared_ptr<const Kernel::Utility::DecodedImages> DecodeTexturePicture(const ResourceBytes& file) {
    const CChunk::Result picture = ResourceFileLocal::TexturePicture(file);
    if (!picture.found) return nullptr;
    auto pictures = std::make_shared<Kernel::Utility::DecodedImages>();
    if (!pictures->Add(picture.data, picture.size)) return nullptr;
    return pictures;
}

std::shared_ptr<const Kernel::Utility::DecodedImages> PrepareTexturePicture(const ResourceBytes& file) {
    const CChunk::Result picture = ResourceFileLocal::TexturePicture(file);
    if (!picture.found) return nullptr;
    auto pictures = std::make_shared<Kernel::Utility::DecodedImages>();
    // The share is tried only after Add has refused the image, and it gets the file's owner
    // because the picture lies inside that buffer.
    if (!pictures->Add(picture.data, picture.size) &&
        !pictures->AddShared(picture.data, picture.size, file.owner))
        return nullptr;
    return pictures;
}

} // namespace QX2D

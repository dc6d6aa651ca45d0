// Reading a whole resource file of the data folder and expanding an LZ77 block, shared by the
// background, model and animation readers. Damage is reported on standard error with the file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Kernel::Utility {
class DecodedImages;
}

namespace QX2D {

struct ResourceBytes {
    std::shared_ptr<void> owner;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};

// The file through the kernel file layer; empty (with a report) when the file layer is not running,
// the file is missing or short, or its LZ77 block is damaged.
ResourceBytes ReadResource(std::string_view path);
// The same for bytes already in memory (tests, embedded data): expands an LZ77 block.
ResourceBytes ExpandResource(const void* bytes, std::size_t size, std::string_view name);
// The PNG picture of a read file's texture ("Texture" in "TextureParts") decoded, for a loader
// thread to hand the game thread with the bytes (Kernel::Utility::DecodedImages::Use); null when the
// file has no such picture. A damaged list is left for the texture maker to report.
std::shared_ptr<const Kernel::Utility::DecodedImages> DecodeTexturePicture(const ResourceBytes& file);
// The same, and for an uncompressed picture a share of the file's bytes (Kernel::Utility::DecodedImages::
// AddShared), so that its texture need not copy them on the game thread: the bytes must stay unchanged.
std::shared_ptr<const Kernel::Utility::DecodedImages> PrepareTexturePicture(const ResourceBytes& file);
// Prints "name: message" on standard error.
void ReportResourceError(std::string_view name, const std::string& message);

} // namespace QX2D

/*
 * Keeps pictures under the pair of descriptor address and byte size, each entry holding either a
 * decoded PNG or a shared pointer to raw pixels. Add and AddShared test the 16-byte head and what
 * follows it, then refuse a key that is already present. Lookups compare addresses and not
 * contents, so an equal copy elsewhere in memory is not found. A Use places a set in a
 * thread-local pointer, through which the static finders reach it without being handed the set.
 */
#include "kernel/graphics/DecodedImages.h"

#include "kernel/file/LZ77.h"
#include "kernel/graphics/PixelFormat.h"

#include <cstring>

namespace Kernel::Utility {
namespace DecodedImagesLocal {

// The set in use on this thread (the game thread while it makes a loader's textures).
thread_local const DecodedImages* t_inUse = nullptr;

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace DecodedImagesLocal

bool DecodedImages::Add(const void* descriptor, std::uint64_t byteSize) {
    // At least 24 bytes are needed, 16 of head and 8 of signature. This also keeps byteSize - 16
    // below from wrapping round.
    if (descriptor == nullptr || byteSize < 16 + sizeof DecodedImagesLocal::kPngSignature) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(descriptor);
    std::uint64_t flags = 0;
    std::uint32_t dataSize = 0;
    std::memcpy(&flags, bytes, 8);
    std::memcpy(&dataSize, bytes + 8, 4);
    // The stated data size must fit behind the head: with a byteSize of 100, at most 84 is
    // accepted.
    if ((flags & FormatFlag::Png) == 0 || dataSize > byteSize - 16 ||
        dataSize < sizeof DecodedImagesLocal::kPngSignature ||
        std::memcmp(bytes + 16, DecodedImagesLocal::kPngSignature,
                    sizeof DecodedImagesLocal::kPngSignature) != 0)
        return false;
    // Tested before the decode, so a duplicate costs no second decoding.
    if (FindEntry(descriptor, byteSize)) return false;
    m_entries.push_back({descriptor, byteSize, std::make_unique<CDecodePNG>(bytes + 16, dataSize), nullptr});
    return true;
}

bool DecodedImages::AddShared(const void* descriptor, std::uint64_t byteSize,
                              std::shared_ptr<const void> owner) {
    if (descriptor == nullptr || owner == nullptr || byteSize <= 16) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(descriptor);
    std::uint64_t flags = 0;
    std::memcpy(&flags, bytes, 8);
    if ((flags & FormatFlag::Png) != 0 || IsLZ77(bytes + 16, byteSize - 16)) return false;
    if (FindEntry(descriptor, byteSize)) return false;
    // The shared pointer points at the pixels but counts as a share of owner, so a copy from
    // FindShared keeps the file's bytes alive even after the set is gone.
    m_entries.push_back(
        {descriptor, byteSize, nullptr, std::shared_ptr<const std::uint8_t>(owner, bytes + 16)});
    return true;
}

const DecodedImages::Entry* DecodedImages::FindEntry(const void* descriptor, std::uint64_t byteSize) const {
    for (const Entry& entry : m_entries)
        if (entry.descriptor == descriptor && entry.byteSize == byteSize) return &entry;
    return nullptr;
}

const CDecodePNG* DecodedImages::Find(const void* descriptor, std::uint64_t byteSize) const {
    const Entry* entry = FindEntry(descriptor, byteSize);
    // An entry made by AddShared has no picture, so it gives null here too.
    return entry ? entry->picture.get() : nullptr;
}

std::shared_ptr<const std::uint8_t> DecodedImages::FindShared(const void* descriptor,
                                                              std::uint64_t byteSize) const {
    const Entry* entry = FindEntry(descriptor, byteSize);
    return entry ? entry->shared : nullptr;
}

std::size_t DecodedImages::PixelBytes() const {
    std::size_t bytes = 0;
    // A colour picture of 100 x 50 counts 20000 bytes, any other 5000. Shared pixels are not
    // counted.
    for (const Entry& entry : m_entries)
        if (entry.picture != nullptr && entry.picture->GetPixels() != nullptr)
            bytes += static_cast<std::size_t>(entry.picture->GetWidth()) * entry.picture->GetHeight() *
                     (entry.picture->IsColour() ? 4 : 1);
    return bytes;
}

DecodedImages::Use::Use(const DecodedImages* set) : m_previous(DecodedImagesLocal::t_inUse) {
    DecodedImagesLocal::t_inUse = set;
}

DecodedImages::Use::~Use() {
    // Puts back the set that was in use before, so nested Uses must end in reverse order.
    DecodedImagesLocal::t_inUse = m_previous;
}

const CDecodePNG* DecodedImages::FindInUse(const void* descriptor, std::uint64_t byteSize) {
    const DecodedImages* set = DecodedImagesLocal::t_inUse;
    return set ? set->Find(descriptor, byteSize) : nullptr;
}

std::shared_ptr<const std::uint8_t> DecodedImages::FindSharedInUse(const void* descriptor,
                                                                   std::uint64_t byteSize) {
    const DecodedImages* set = DecodedImagesLocal::t_inUse;
    return set ? set->FindShared(descriptor, byteSize) : nullptr;
}

} // namespace Kernel::Utility

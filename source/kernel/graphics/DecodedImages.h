// PNG pictures of image descriptors decoded ahead of their textures. A loader thread that has read
// a file decodes its pictures into a set; the game thread, which alone makes device objects, then
// makes the textures while the set is in use and copies the pixels instead of decoding them again.
// The pixels are the decoder's, so a texture is the same whichever thread decoded its picture.
// An uncompressed picture is kept in the set by a share of the file's bytes, so that a device that
// keeps pixels in memory holds them instead of copying megabytes on the game thread.
#pragma once

#include "kernel/graphics/CDecodePNG.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel::Utility {

class DecodedImages {
public:
    // Decodes the PNG picture of the image descriptor at descriptor (its 16-byte head, then the
    // data) when its head says PNG and the data starts like one; any other image is left to the
    // texture maker, which checks it as it always does. The descriptor's bytes are the key: they
    // must stay in memory, unchanged, while this set lives. True when a picture was added.
    bool Add(const void* descriptor, std::uint64_t byteSize);
    // Keeps the uncompressed pixels of the image descriptor at descriptor (neither PNG nor LZ77),
    // which lie in the bytes that owner keeps alive and unchanged; their size is left to the texture
    // maker to check. True when the picture was added.
    bool AddShared(const void* descriptor, std::uint64_t byteSize, std::shared_ptr<const void> owner);
    // The decode of the picture of exactly this descriptor, or null.
    const CDecodePNG* Find(const void* descriptor, std::uint64_t byteSize) const;
    // The shared uncompressed pixels of exactly this descriptor, or null.
    std::shared_ptr<const std::uint8_t> FindShared(const void* descriptor, std::uint64_t byteSize) const;
    std::size_t Size() const { return m_entries.size(); }
    // The bytes of the decoded pixels of all pictures in the set.
    std::size_t PixelBytes() const;

    // While a Use lives, the textures made on the calling thread take the pixels of the pictures in
    // the set (null: none). Uses nest; each thread has its own.
    class Use {
    public:
        explicit Use(const DecodedImages* set);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        const DecodedImages* m_previous;
    };
    // The decode of this descriptor in the set in use on the calling thread, or null.
    static const CDecodePNG* FindInUse(const void* descriptor, std::uint64_t byteSize);
    static std::shared_ptr<const std::uint8_t> FindSharedInUse(const void* descriptor,
                                                               std::uint64_t byteSize);

private:
    struct Entry {
        const void* descriptor;
        std::uint64_t byteSize;
        std::unique_ptr<CDecodePNG> picture; // null for shared pixels
        std::shared_ptr<const std::uint8_t> shared;
    };
    const Entry* FindEntry(const void* descriptor, std::uint64_t byteSize) const;
    std::vector<Entry> m_entries;
};

} // namespace Kernel::Utility

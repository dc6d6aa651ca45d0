/*
 * Walks a chunk list in place, either to look up one payload or to check the list's framing. Both
 * walks step by the same rule and stay at one level, so a nested list needs its own call with the
 * data and size found for it. Find answers damage with an absent result, while Validate says what
 * is wrong and where. Results point into the caller's bytes and live no longer than they do.
 */
#include "graphics_core/resource/CChunk.h"

#include <cstring>

namespace CChunkLocal {

constexpr std::size_t kHeader = 24;
constexpr std::size_t kNameBytes = 20;

// The key has no terminator: a 20-character name fills it, and a longer one is cut to its first 20
// characters.
void MakeKey(const char* name, char key[kNameBytes]) {
    std::memset(key, ' ', kNameBytes);
    for (std::size_t i = 0; i < kNameBytes && name[i] != '\0'; ++i)
        key[i] = name[i];
}

std::uint32_t LengthAt(const std::uint8_t* p) {
    std::uint32_t length;
    std::memcpy(&length, p + kNameBytes, 4);
    return length;
}

} // namespace CChunkLocal

CChunk::CChunk(const void* list, std::size_t size, std::shared_ptr<void> owned)
    : m_list(static_cast<const std::uint8_t*>(list)), m_size(size), m_owned(std::move(owned)) {}

CChunk::Result CChunk::Find(const char* name) const {
    return Find(m_list, m_size, name);
}

CChunk::Result CChunk::Find(const void* list, std::size_t size, const char* name) {
    if (list == nullptr || name == nullptr) return {};
    char key[CChunkLocal::kNameBytes];
    CChunkLocal::MakeKey(name, key);
    const auto* bytes = static_cast<const std::uint8_t*>(list);
    std::size_t pos = 0;
    // The position is tested before the byte is read, because rounding can carry it past size: a
    // 30-byte chunk ending a 30-byte list leads to position 32.
    while (pos < size && bytes[pos] != 0) {
        if (size - pos < CChunkLocal::kHeader) return {};
        const std::uint32_t length = CChunkLocal::LengthAt(bytes + pos);
        // A length of at least 24 keeps the payload size from wrapping below zero and the walk
        // moving; a length of 0 would stay on the same chunk forever. Exactly 24 is a valid empty
        // payload, so callers test found, not size.
        if (length < CChunkLocal::kHeader || length > size - pos) return {};
        if (std::memcmp(bytes + pos, key, CChunkLocal::kNameBytes) == 0)
            return {static_cast<std::uint32_t>(length - CChunkLocal::kHeader), bytes + pos + CChunkLocal::kHeader, true};
        pos += (static_cast<std::size_t>(length) + 7) & ~static_cast<std::size_t>(7);
    }
    return {};
}

bool CChunk::Validate(const void* list, std::size_t size, std::string* error) {
    const auto fail = [&](std::size_t pos, const char* what) {
        if (error) *error = std::string(what) + " at byte " + std::to_string(pos);
        return false;
    };
    if (list == nullptr) return fail(0, "no data");
    const auto* bytes = static_cast<const std::uint8_t*>(list);
    std::size_t pos = 0;
    while (true) {
        if (pos >= size) return fail(pos, "chunk list without end marker");
        if (bytes[pos] == 0) return true;
        if (size - pos < CChunkLocal::kHeader) return fail(pos, "chunk header runs past the end");
        const std::uint32_t length = CChunkLocal::LengthAt(bytes + pos);
        if (length < CChunkLocal::kHeader) return fail(pos, "chunk length below 24");
        if (length > size - pos) return fail(pos, "chunk runs past the end");
        pos += (static_cast<std::size_t>(length) + 7) & ~static_cast<std::size_t>(7);
    }
}

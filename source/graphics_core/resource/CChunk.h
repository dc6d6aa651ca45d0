// A view over a chunk list, the container of the graphics resources: named chunks of a 20-byte
// space-padded name and a u32 length (header included), each next chunk at the length rounded up to
// 8, the list ended by a chunk position whose first byte is 0. Payloads of container chunks are
// chunk lists of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CChunk {
public:
    struct Result {
        std::uint32_t size = 0;
        const std::uint8_t* data = nullptr;
        bool found = false;
    };

    CChunk() = default;
    // A view over size bytes at list; owned, when given, keeps the bytes alive with the view.
    CChunk(const void* list, std::size_t size, std::shared_ptr<void> owned = {});

    // The first chunk of the name in this list (never in payloads); absent when the walk meets the
    // end marker or a damaged chunk.
    Result Find(const char* name) const;
    // The same lookup on any list start.
    static Result Find(const void* list, std::size_t size, const char* name);
    // Walks the list and reports the first damage: a header or payload past the end, a length below
    // 24, a missing end marker. The message names the byte offset from the list start.
    static bool Validate(const void* list, std::size_t size, std::string* error);

    const std::uint8_t* Data() const { return m_list; }
    std::size_t Size() const { return m_size; }

private:
    const std::uint8_t* m_list = nullptr;
    std::size_t m_size = 0;
    std::shared_ptr<void> m_owned;
};

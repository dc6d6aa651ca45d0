/*
 * Indexes a pack by reading only its chunk headers and the two index payloads, then fetches each
 * entry from the open file on request. The base class keeps the ranges and names and does the
 * searching; this class replaces the way bytes are obtained. A returned buffer owns its own memory
 * and depends on neither the pack nor the file.
 */
#include "foundation/sound/CPackOffMemory.h"

#include <cstring>

namespace CPackOffMemoryLocal {

std::uint32_t ReadU32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace CPackOffMemoryLocal

// The NoData constructor of the base stores just the path, so the file is not loaded whole. The
// index is built here once the file is open and its size is known.
CPackOffMemory::CPackOffMemory(std::string_view path) : CPack(NoData{}, path) {
    m_file = std::make_shared<Kernel::Platform::OsFile>();
    if (!m_file->Open(ResolvePath(path), false)) {
        Report("the pack cannot be opened", 0);
        // A null file marks a pack that failed to open; the index stays empty and GetDataAt
        // returns an empty buffer.
        m_file.reset();
        return;
    }
    const std::int64_t size = m_file->Size();
    m_fileSize = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    BuildIndex();
}

CPackOffMemory::~CPackOffMemory() = default;

void CPackOffMemory::BuildIndex() {
    // Walks the chunk headers on disk; every header and payload is checked against the file size,
    // so a damaged pack ends the walk instead of running past the file.
    auto payload = [this](const char* name, std::vector<std::uint8_t>& out) {
        char padded[20];
        std::memset(padded, ' ', sizeof padded);
        std::memcpy(padded, name, std::strlen(name));
        // Each call starts again at the first header, so the two chunks may come in either order.
        std::uint64_t at = 0;
        std::uint8_t header[24];
        while (at + 24 <= m_fileSize) {
            if (m_file->ReadAt(header, 24, at) != 24 || header[0] == 0) return false;
            const std::uint32_t length = CPackOffMemoryLocal::ReadU32(header + 20);
            if (length < 24 || at + length > m_fileSize) {
                Report("a chunk runs past the end of the file", at);
                return false;
            }
            if (std::memcmp(header, padded, 20) == 0) {
                // The length was checked against the file size just above, so a damaged header
                // cannot ask for more memory than the file is long.
                out.resize(length - 24);
                return m_file->ReadAt(out.data(), length - 24, at + 24) ==
                       static_cast<std::int64_t>(length - 24);
            }
            at += (std::uint64_t{length} + 7) & ~std::uint64_t{7};
        }
        return false;
    };
    std::vector<std::uint8_t> table, names;
    if (!payload("Pack", table) || !payload("Filename", names)) {
        Report("no \"Pack\" or \"Filename\" chunk", 0);
        return;
    }
    BuildFromPayloads(table.data(), static_cast<std::uint32_t>(table.size()), names.data(),
                      static_cast<std::uint32_t>(names.size()), m_fileSize);
}

PackBuffer CPackOffMemory::GetData(std::string_view name, bool sorted) {
    const auto [found, index] = Find(name, sorted);
    return found ? GetDataAt(index) : PackBuffer{};
}

PackBuffer CPackOffMemory::GetDataAt(std::uint32_t index) {
    const auto [offset, size] = Range(index);
    // Range gives size 0 for a bad index or a damaged entry, so this one test covers them together
    // with entries that are really empty.
    if (!m_file || size == 0) return {};
    // Held until the function returns, so reads requested here by several threads run one after
    // another.
    Kernel::ScopedLock lock(*this);
    // The block comes from new[], so the pointer is given the matching array deleter.
    std::shared_ptr<std::uint8_t> block(new std::uint8_t[size], std::default_delete<std::uint8_t[]>());
    if (m_file->ReadAt(block.get(), size, offset) != static_cast<std::int64_t>(size)) {
        Report("an entry cannot be read", offset);
        return {};
    }
    return {std::move(block), size};
}

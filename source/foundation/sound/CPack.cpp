/*
 * Loads a pack file into one shared block of memory and serves its entries by name or by index.
 * Construction runs in one direction: read the bytes, find the two chunks, then build two parallel
 * arrays of byte ranges and names. Lookups afterwards only read those arrays, and entry data is
 * handed out as pointers into the block. Damage does not throw: the first problem is printed, and
 * whatever could not be checked is left empty or marked invalid.
 */
#include "foundation/sound/CPack.h"

#include "kernel/file/CFile.h"
#include "kernel/platform/OsFile.h"

#include <cstdio>
#include <cstring>

namespace CPackLocal {

// Reads a little-endian number byte by byte, so p needs no alignment: 10 02 00 00 (hex) gives
// 0x210, or 528. The top byte is made unsigned before the shift, as a value from 0x80 up would
// otherwise reach the sign bit of an int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The 20-byte blank-padded chunk name.
bool NameIs(const std::uint8_t* header, const char* name) {
    // name may have at most 20 characters, or the copy below would overrun the buffer. "Pack" is
    // compared as its four letters followed by 16 blanks, so a longer chunk name that starts the
    // same way does not match.
    char padded[20];
    std::memset(padded, ' ', sizeof padded);
    std::memcpy(padded, name, std::strlen(name));
    return std::memcmp(header, padded, sizeof padded) == 0;
}

// Finds a top-level chunk in a file block; {payload offset, payload size} or {0, 0}.
std::pair<std::uint32_t, std::uint32_t> FindChunk(const std::vector<std::uint8_t>& block, const char* name) {
    // A chunk is a 24-byte header, made of the name and a length at byte 20, followed by its
    // payload. The length counts the header too. A found payload starts at byte 24 or later, which
    // is why offset 0 can stand for "not found".
    std::uint64_t at = 0;
    while (at + 24 <= block.size() && block[at] != 0) {
        const std::uint32_t length = ReadU32(block.data() + at + 20);
        // A length below 24 could not even hold the header, and a length of 0 would keep the walk
        // on the same chunk for ever. The position is 64 bits wide, so adding the length cannot
        // wrap.
        if (length < 24 || at + length > block.size()) return {0, 0};
        if (NameIs(block.data() + at, name)) return {static_cast<std::uint32_t>(at + 24), length - 24};
        // Chunks start at multiples of 8 from the start of the block: a length of 30 advances by
        // 32, a length of 32 by exactly 32.
        at += (static_cast<std::uint64_t>(length) + 7) & ~std::uint64_t{7};
    }
    return {0, 0};
}

} // namespace CPackLocal

std::string CPack::ResolvePath(std::string_view path) {
    if (Kernel::g_File) return Kernel::g_File->GetFullPath(path).str();
    return std::string(path);
}

CPack::CPack(std::string_view path) : m_path(path) {
    auto block = std::make_shared<std::vector<std::uint8_t>>();
    Kernel::Platform::OsFile file;
    const std::string full = ResolvePath(path);
    const std::int64_t size = file.Open(full, false) ? file.Size() : -1;
    // After any of these failures the block stays empty, and BuildIndex returns at once on an
    // empty block. The pack then has no entries and its lookups find nothing.
    if (size < 0) {
        Report("the pack cannot be opened", 0);
    } else if (size > 0x7FFFFFFF) {
        Report("the pack is too large", 0);
    } else {
        block->resize(static_cast<std::size_t>(size));
        if (file.ReadAt(block->data(), static_cast<std::uint32_t>(size), 0) != size) {
            Report("the pack cannot be read", 0);
            // Drops a partly filled block, so that no index is built from bytes that were never
            // read.
            block->clear();
        }
    }
    m_block = std::move(block);
    BuildIndex();
}

CPack::CPack(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string_view name)
    : m_path(name), m_block(std::move(bytes)) {
    BuildIndex();
}

CPack::~CPack() = default;

// Only the first problem of a pack is printed; later calls return silently. The flag is mutable
// because const methods may report too.
void CPack::Report(const char* what, std::uint64_t position) const {
    if (m_reported) return;
    m_reported = true;
    std::fprintf(stderr, "Pack \"%s\": %s (byte %llu).\n", m_path.c_str(), what,
                 static_cast<unsigned long long>(position));
}

void CPack::BuildIndex() {
    if (!m_block || m_block->empty()) return;
    const auto table = CPackLocal::FindChunk(*m_block, "Pack");
    const auto names = CPackLocal::FindChunk(*m_block, "Filename");
    if (!table.first || !names.first) {
        Report("no \"Pack\" or \"Filename\" chunk", 0);
        return;
    }
    BuildFromPayloads(m_block->data() + table.first, table.second, m_block->data() + names.first,
                      names.second, m_block->size());
}

// The table payload holds a count and then 8 bytes per entry, offset and size, with offsets
// counted from the start of the file. The names payload begins with one 4-byte offset per entry,
// counted from the start of that payload, each leading to a zero-terminated name.
void CPack::BuildFromPayloads(const std::uint8_t* table, std::uint32_t tableSize, const std::uint8_t* names,
                              std::uint32_t namesSize, std::uint64_t fileSize) {
    if (tableSize < 4) {
        Report("the \"Pack\" chunk is too short", 0);
        return;
    }
    std::uint32_t count = CPackLocal::ReadU32(table);
    // Dividing the space avoids multiplying an unchecked count, which could wrap in 32 bits. A
    // 20-byte table has room for (20 - 4) / 8 = 2 entries, so a larger count is cut to 2 and those
    // two stay usable.
    if (count > (tableSize - 4) / 8) {
        Report("the \"Pack\" table runs past its chunk", 0);
        count = (tableSize - 4) / 8;
    }
    if (count > namesSize / 4) {
        Report("the \"Filename\" table runs past its chunk", 0);
        count = namesSize / 4;
    }
    // Both arrays get the same length, so one index serves for range and name. A damaged entry
    // keeps its slot, and the entries after it keep their indices.
    m_entries.resize(count);
    m_names.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry& e = m_entries[i];
        e.offset = CPackLocal::ReadU32(table + 4 + 8 * i);
        e.size = CPackLocal::ReadU32(table + 8 + 8 * i);
        // The sum is taken in 64 bits: in 32 bits, offset 0xFFFFFFF0 plus size 0x20 would wrap to
        // 0x10 and pass.
        e.valid = std::uint64_t{e.offset} + e.size <= fileSize;
        if (!e.valid) Report("an entry lies past the end of the file", e.offset);
        const std::uint32_t at = CPackLocal::ReadU32(names + 4 * i);
        // The offset is tested first so that namesSize - at cannot wrap. The search for the
        // closing zero stops at the end of the payload, and a name without one is refused.
        const void* end = at < namesSize ? std::memchr(names + at, 0, namesSize - at) : nullptr;
        if (!end) {
            Report("an entry name lies outside its chunk", at);
            // The name stays empty, but the entry's data can still be reached by index.
            continue;
        }
        m_names[i].assign(reinterpret_cast<const char*>(names + at),
                          static_cast<const std::uint8_t*>(end) - (names + at));
    }
}

std::kstring CPack::GetName(std::uint32_t index) const {
    return index < m_names.size() ? std::kstring(m_names[index]) : std::kstring();
}

PackBuffer CPack::GetData(std::string_view name, bool sorted) {
    const auto [found, index] = Find(name, sorted);
    return found ? GetDataAt(index) : PackBuffer{};
}

PackBuffer CPack::GetDataAt(std::uint32_t index) {
    // The range of a valid entry was checked against the block's size when the index was built, so
    // the pointer made below stays inside the block. The returned buffer shares ownership of the
    // block and may outlive this pack.
    if (index >= m_entries.size() || !m_entries[index].valid || !m_block) return {};
    const Entry& e = m_entries[index];
    // A view that keeps the file block alive.
    return {std::shared_ptr<const std::uint8_t>(m_block, m_block->data() + e.offset), e.size};
}

std::uint32_t CPack::GetSize(std::string_view name, bool sorted) const {
    const auto [found, index] = Find(name, sorted);
    return found ? GetSizeAt(index) : 0;
}

std::uint32_t CPack::GetSizeAt(std::uint32_t index) const {
    // A result of 0 can mean a bad index, a damaged entry or an entry that is really empty.
    return index < m_entries.size() && m_entries[index].valid ? m_entries[index].size : 0;
}

std::pair<std::uint32_t, std::uint32_t> CPack::Range(std::uint32_t index) const {
    if (index >= m_entries.size() || !m_entries[index].valid) return {0, 0};
    return {m_entries[index].offset, m_entries[index].size};
}

std::pair<bool, std::uint32_t> CPack::Find(std::string_view name, bool sorted) const {
    const std::uint32_t count = Count();
    if (sorted && count > 0) {
        // Probe search: names compare bytewise, a name ranking after every name it begins.
        std::uint32_t hi = count, p = 0;
        // hi stays above the wanted name while p jumps up to the middle of p and hi, or down to
        // half of p. With 8 sorted names and the wanted one at 5, p runs 0, 4, 6, 3, 4, 5. Each
        // step down lowers hi and each step up stays below it, so the loop ends.
        for (;;) {
            const int order = name.compare(m_names[p]);
            if (order == 0) return {true, p};
            std::uint32_t next;
            if (order > 0) {
                next = (p + hi) / 2;
            } else {
                hi = p;
                next = p / 2;
            }
            if (next == p) break;
            p = next;
        }
    }
    // Reached for unsorted requests and after every failed probe, so a missing name costs a full
    // scan even when sorted is set. Among equal names the scan returns the first.
    for (std::uint32_t i = 0; i < count; ++i)
        if (m_names[i] == name) return {true, i};
    return {false, 0};
}

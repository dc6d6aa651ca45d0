// Writes pack archives: a chunk file with the "Pack" table of entry ranges, the "Filename" names
// and a "Data" chunk that holds the entries. Entries are stored sorted by name so that the
// reader's sorted search finds them. Used by the data generator and by tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace DataGen {

namespace PackDetail {

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void AppendChunk(std::vector<std::uint8_t>& out, const char* name,
                        const std::vector<std::uint8_t>& payload) {
    char header[20];
    std::memset(header, ' ', sizeof header);
    std::memcpy(header, name, std::strlen(name));
    out.insert(out.end(), header, header + 20);
    PutU32(out, static_cast<std::uint32_t>(24 + payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    while (out.size() % 8)
        out.push_back(0);
}

} // namespace PackDetail

// entries: {name, bytes}; `sort` false keeps the given order (for tests of unsorted packs).
inline std::vector<std::uint8_t>
BuildPack(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries, bool sort = true) {
    if (sort)
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
    std::vector<std::uint8_t> names;
    std::vector<std::uint32_t> namePositions;
    for (const auto& e : entries) {
        namePositions.push_back(static_cast<std::uint32_t>(4 * count + names.size()));
        names.insert(names.end(), e.first.begin(), e.first.end());
        names.push_back(0);
    }
    std::vector<std::uint8_t> filenames;
    for (std::uint32_t p : namePositions)
        PackDetail::PutU32(filenames, p);
    filenames.insert(filenames.end(), names.begin(), names.end());

    const std::size_t tableSize = 4 + 8 * std::size_t{count};
    auto padded = [](std::size_t n) { return (24 + n + 7) / 8 * 8; };
    std::size_t dataStart = padded(tableSize) + padded(filenames.size()) + 24;
    std::vector<std::uint8_t> table;
    PackDetail::PutU32(table, count);
    std::vector<std::uint8_t> data;
    for (const auto& e : entries) {
        PackDetail::PutU32(table, static_cast<std::uint32_t>(dataStart + data.size()));
        PackDetail::PutU32(table, static_cast<std::uint32_t>(e.second.size()));
        data.insert(data.end(), e.second.begin(), e.second.end());
        while (data.size() % 8)
            data.push_back(0);
    }
    std::vector<std::uint8_t> out;
    PackDetail::AppendChunk(out, "Pack", table);
    PackDetail::AppendChunk(out, "Filename", filenames);
    PackDetail::AppendChunk(out, "Data", data);
    return out;
}

} // namespace DataGen

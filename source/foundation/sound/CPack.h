// CPack: a pack archive read whole into memory. A pack is a chunk file whose "Pack" chunk lists
// the byte ranges of its entries and whose "Filename" chunk names them; reads hand out views of
// the file block. CPackOffMemory (its subclass) keeps the file on disk instead.
#pragma once

#include "kernel/memory/kstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The bytes of one entry: a view into a CPack's block, or an owned block from CPackOffMemory.
struct PackBuffer {
    std::shared_ptr<const std::uint8_t> data;
    std::uint32_t size = 0;
};

class CPack {
public:
    // Reads the pack at a data path ("/SE.pck"; resolved by the file layer when it runs, used as
    // it stands otherwise). A missing or damaged pack is reported once and has no entries.
    explicit CPack(std::string_view path);
    // A pack over bytes already in memory; `name` names it in reports.
    CPack(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string_view name);
    virtual ~CPack();
    CPack(const CPack&) = delete;
    CPack& operator=(const CPack&) = delete;

    virtual std::kstring GetName(std::uint32_t index) const;
    virtual PackBuffer GetData(std::string_view name, bool sorted);
    virtual PackBuffer GetDataAt(std::uint32_t index);
    virtual std::uint32_t GetSize(std::string_view name, bool sorted) const;
    virtual std::uint32_t GetSizeAt(std::uint32_t index) const;
    // {true, index} for the entry of that name, else {false, 0}. The sorted search probes first and
    // falls back to a scan when the names are not in order.
    virtual std::pair<bool, std::uint32_t> Find(std::string_view name, bool sorted) const;

    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_entries.size()); }
    // Byte range of an entry in the pack file ({0, 0} for an index out of range or a damaged entry).
    std::pair<std::uint32_t, std::uint32_t> Range(std::uint32_t index) const;
    const std::string& Path() const { return m_path; }

    // Resolves a data path through the file layer (program and data folder) when it runs.
    static std::string ResolvePath(std::string_view path);

protected:
    struct Entry {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        bool valid = false; // lies inside the file
    };
    // Data-less construction for the on-disk reader.
    struct NoData {};
    CPack(NoData, std::string_view path) : m_path(path) {}

    // Builds the entry table and names from the two chunks' payloads; entries are checked against
    // the file size. Reports (once per pack) what it had to leave out.
    void BuildFromPayloads(const std::uint8_t* table, std::uint32_t tableSize, const std::uint8_t* names,
                           std::uint32_t namesSize, std::uint64_t fileSize);
    void Report(const char* what, std::uint64_t position) const;

    std::string m_path;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_names;

private:
    void BuildIndex();

    std::shared_ptr<const std::vector<std::uint8_t>> m_block;
    mutable bool m_reported = false;
};

#pragma once

#include "kernel/memory/KernelMemory.h"
#include "kernel/memory/kstring.h"

#include <cstddef>
#include <map>
#include <vector>

namespace Kernel::Utility {

// One INI text in memory: sections in the order they were first made, each with its keys sorted by
// byte order and the comment lines found with it. Values are always text; the typed item tables
// convert them to and from program variables. Unless opened read-only, the destructor writes the
// whole text back to the file it was read from.
class CDAT {
public:
    enum Type_e { Text = 0, Int = 1, Hex = 2, Float = 3 };

    // One row of a binding table: the key (in section, or the table's default section when empty)
    // bound to the variable at target, converted by type. A Text target is a character buffer of
    // capacity bytes; a value that does not fit is cut, and a capacity of 0 reads nothing.
    struct Item {
        std::kstring section;
        std::kstring key;
        void* target;
        int type;
        std::size_t capacity = 0;
    };

    // Keys compare as unsigned bytes over the common length, then the shorter first.
    struct KeyLess {
        bool operator()(const std::kstring& a, const std::kstring& b) const;
    };
    using ValueMap = std::map<std::kstring, std::kstring, KeyLess,
                              CAllocator<std::pair<const std::kstring, std::kstring>>>;

    struct Section {
        std::kstring leadingComment; // comment lines before the first header of the text
        std::kstring bodyComment;    // comment lines after this section's header
        std::kstring name;
        ValueMap values;
    };

    // Reads the file at path (the default text when path is empty or the file cannot be read; an
    // empty file gives no sections).
    CDAT(const std::kstring& path, const void* defaultText, std::size_t defaultLength, bool readOnly);
    virtual ~CDAT();
    CDAT(const CDAT&) = delete;
    CDAT& operator=(const CDAT&) = delete;

    bool GetValue(std::kstring& value, const std::kstring& section, const std::kstring& key) const;
    // Sets key in section to value (and the section's leading comment, when comment is not empty).
    // False, with the document unchanged, when the text would not read back as written: a line feed
    // or zero byte anywhere, a "#" outside a comment, blanks or quotes that reading would change, a
    // comment line that does not begin with "#".
    bool SetValue(const std::kstring& comment, const std::kstring& section, const std::kstring& key,
                  const std::kstring& value);
    void ToText(std::kstring& text) const;
    void Clear();
    void ReadItems(const std::kstring& defaultSection, const std::vector<Item>& items) const;
    void WriteItems(const std::kstring& defaultSection, const std::kstring& comment,
                    const std::vector<Item>& items);

    // Writes the text to the file now, through a temporary file that replaces the old one only once
    // it is complete. True when written, or when there is nothing to write (no path, read-only, no
    // sections); the destructor then does not write it again unless the document changes.
    bool WriteFile();

private:
    void Parse(const char* text, std::size_t length);
    Section* FindSection(const std::kstring& name);
    const Section* FindSection(const std::kstring& name) const;

    std::kstring m_path;
    bool m_readOnly;
    bool m_written = false;
    std::vector<Section, CAllocator<Section>> m_sections;
};

} // namespace Kernel::Utility

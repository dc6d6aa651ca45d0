#include "kernel/file/CDAT.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace Kernel::Utility {

namespace CDATLocal {

// Reads the whole file; false when it cannot be opened or read completely.
bool ReadWholeFile(const std::kstring& path, std::kstring& bytes) {
    // Only a file is read: a folder of that name opens, but has no size to read.
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path.c_str()), error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(std::size_t(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

std::int32_t ReadInt(const std::kstring& text) {
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Saturates at the 32-bit range instead of overflowing.
    std::int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = std::min<std::int64_t>(value * 10 + (*p - '0'), std::int64_t(INT32_MAX) + 1);
    if (negative) return std::int32_t(-value);
    return std::int32_t(std::min<std::int64_t>(value, INT32_MAX));
}

std::uint32_t ReadHex(const std::kstring& text) {
    std::uint32_t value = 0;
    for (char c : text) {
        std::uint32_t digit = std::uint8_t(std::toupper(static_cast<unsigned char>(c)));
        if (digit >= 'A') digit -= 7;
        digit -= '0';
        if (digit >= 16) return 0;
        value = value * 16 + digit;
    }
    return value;
}

float ReadFloat(const std::kstring& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    // Finite values beyond the float range stop at its largest value rather than overflow.
    if (value > FLT_MAX && value <= DBL_MAX) return FLT_MAX;
    if (value < -FLT_MAX && value >= -DBL_MAX) return -FLT_MAX;
    return float(value);
}

void Assign(std::kstring& to, const char* p, std::size_t n) {
    to.assign(p, n);
}

// One line as the reader sees it (without its line feed): the carriage returns that end it go (so
// CR LF and LF read alike; one inside the line stays), the comment from the first "#" is cut off into
// comment (empty when there is none), and the blanks outside brackets and double quotes are removed
// into clean.
void ReadLine(std::kstring& line, std::kstring& comment, std::kstring& clean) {
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    comment.clear();
    const std::size_t hash = line.find('#');
    if (hash != std::kstring::npos) {
        comment.assign(line.data() + hash, line.size() - hash);
        line.erase(hash);
    }
    clean.clear();
    bool inBrackets = false;
    bool inQuotes = false;
    for (char c : line) {
        if (c == '[')
            inBrackets = true;
        else if (c == ']')
            inBrackets = false;
        else if (c == '"')
            inQuotes = !inQuotes;
        if ((c == ' ' || c == '\t') && !inBrackets && !inQuotes) continue;
        clean.push_back(c);
    }
}

// The key and value of a clean key line: the text before the first "=", and the text after it
// without one leading and one trailing double quote.
void SplitKeyLine(const std::kstring& clean, std::kstring& key, std::kstring& value) {
    value.clear();
    const std::size_t eq = clean.find('=');
    if (eq == std::kstring::npos) {
        key = clean;
        return;
    }
    Assign(key, clean.data(), eq);
    Assign(value, clean.data() + eq + 1, clean.size() - eq - 1);
    if (!value.empty() && value.front() == '"') value.erase(0, 1);
    if (!value.empty() && value.back() == '"') value.pop_back();
}

// True when text holds no byte that would end or split the line it is written on.
bool StaysOnOneLine(const std::kstring& text) {
    return std::memchr(text.data(), '\n', text.size()) == nullptr &&
           std::memchr(text.data(), '\0', text.size()) == nullptr;
}

// True when the line key="value" reads back as this key and value.
bool KeyLineReadsBack(const std::kstring& key, const std::kstring& value) {
    if (!StaysOnOneLine(key) || !StaysOnOneLine(value)) return false;
    std::kstring line, comment, clean, readKey, readValue;
    line.append(key);
    line.append("=\"", 2);
    line.append(value);
    line.push_back('"');
    ReadLine(line, comment, clean);
    if (!comment.empty() || clean.empty() || clean[0] == '[') return false;
    SplitKeyLine(clean, readKey, readValue);
    return readKey == key && readValue == value;
}

// True when the header line [name] reads back as this name.
bool HeaderReadsBack(const std::kstring& name) {
    if (!StaysOnOneLine(name)) return false;
    std::kstring line, comment, clean;
    line.push_back('[');
    line.append(name);
    line.push_back(']');
    ReadLine(line, comment, clean);
    if (!comment.empty() || clean.empty() || clean[0] != '[') return false;
    const std::size_t close = clean.rfind(']');
    return close != std::kstring::npos && close == clean.size() - 1 && close - 1 == name.size() &&
           std::memcmp(clean.data() + 1, name.data(), name.size()) == 0;
}

// True when a comment reads back as itself: whole lines, each beginning with "#", ended by a line
// feed, with no carriage return at a line end and no zero byte.
bool CommentReadsBack(const std::kstring& comment) {
    if (comment.empty()) return true;
    if (comment.back() != '\n' || std::memchr(comment.data(), '\0', comment.size()) != nullptr) return false;
    for (std::size_t pos = 0; pos < comment.size();) {
        const std::size_t end = comment.find('\n', pos);
        if (comment[pos] != '#' || comment[end - 1] == '\r') return false;
        pos = end + 1;
    }
    return true;
}

} // namespace CDATLocal

bool CDAT::KeyLess::operator()(const std::kstring& a, const std::kstring& b) const {
    const std::size_t n = std::min(a.size(), b.size());
    if (n) {
        const int c = std::memcmp(a.data(), b.data(), n);
        if (c != 0) return c < 0;
    }
    return a.size() < b.size();
}

CDAT::CDAT(const std::kstring& path, const void* defaultText, std::size_t defaultLength, bool readOnly)
    : m_path(path), m_readOnly(readOnly) {
    std::kstring bytes;
    if (!m_path.empty() && CDATLocal::ReadWholeFile(m_path, bytes)) {
        Parse(bytes.data(), bytes.size());
    } else if (defaultText) {
        Parse(static_cast<const char*>(defaultText), defaultLength);
    }
}

CDAT::~CDAT() {
    if (!m_written) WriteFile();
}

void CDAT::Parse(const char* text, std::size_t length) {
    // A zero byte ends the text (default texts are handed over with their terminator).
    if (const void* zero = std::memchr(text, 0, length))
        length = std::size_t(static_cast<const char*>(zero) - text);

    Section building;
    bool inSection = false;
    std::kstring line;
    std::kstring comment;
    std::kstring clean;
    for (std::size_t pos = 0; pos < length;) {
        const void* lf = std::memchr(text + pos, '\n', length - pos);
        const std::size_t end = lf ? std::size_t(static_cast<const char*>(lf) - text) + 1 : length;
        CDATLocal::Assign(line, text + pos, end - pos);
        pos = end;

        if (!line.empty() && line.back() == '\n') line.pop_back();
        CDATLocal::ReadLine(line, comment, clean);
        if (!comment.empty()) {
            std::kstring& to = inSection ? building.bodyComment : building.leadingComment;
            to.append(comment);
            to.push_back('\n');
        }
        if (clean.empty()) continue;

        if (clean[0] == '[') {
            if (inSection) {
                m_sections.push_back(std::move(building));
                building = Section{};
            }
            const std::size_t close = clean.rfind(']');
            const std::size_t nameEnd = close == std::kstring::npos ? clean.size() : close;
            CDATLocal::Assign(building.name, clean.data() + 1, nameEnd - 1);
            building.values.clear();
            inSection = true;
            continue;
        }
        if (!inSection) continue;

        std::kstring key;
        std::kstring value;
        CDATLocal::SplitKeyLine(clean, key, value);
        // The first occurrence of a key in a section wins.
        building.values.emplace(key, value);
    }
    if (inSection) m_sections.push_back(std::move(building));
}

CDAT::Section* CDAT::FindSection(const std::kstring& name) {
    for (Section& s : m_sections)
        if (s.name.size() == name.size() && std::memcmp(s.name.data(), name.data(), name.size()) == 0)
            return &s;
    return nullptr;
}

const CDAT::Section* CDAT::FindSection(const std::kstring& name) const {
    return const_cast<CDAT*>(this)->FindSection(name);
}

bool CDAT::GetValue(std::kstring& value, const std::kstring& section, const std::kstring& key) const {
    const Section* s = FindSection(section);
    if (!s) return false;
    const auto it = s->values.find(key);
    if (it == s->values.end()) return false;
    value = it->second;
    return true;
}

bool CDAT::SetValue(const std::kstring& comment, const std::kstring& section, const std::kstring& key,
                    const std::kstring& value) {
    // What would not read back as written is refused, and the document stays as it was.
    if (!CDATLocal::HeaderReadsBack(section) || !CDATLocal::KeyLineReadsBack(key, value) || !CDATLocal::CommentReadsBack(comment)) return false;
    Section* s = FindSection(section);
    if (!s) {
        m_sections.emplace_back();
        s = &m_sections.back();
        s->name = section;
    }
    if (!comment.empty()) s->leadingComment = comment;
    s->values.insert_or_assign(key, value);
    m_written = false;
    return true;
}

void CDAT::ToText(std::kstring& text) const {
    text.clear();
    for (const Section& s : m_sections) {
        text.append(s.leadingComment);
        text.append("\n[", 2);
        text.append(s.name);
        text.append("]\n", 2);
        text.append(s.bodyComment);
        for (const auto& [key, value] : s.values) {
            // A value read from a text that would not read back the same (quotes that leave blanks
            // outside them) is left out, so that the text reads back to itself.
            if (!CDATLocal::KeyLineReadsBack(key, value)) continue;
            text.append(key);
            text.append("=\"", 2);
            text.append(value);
            text.append("\"\n", 2);
        }
    }
}

void CDAT::Clear() {
    m_sections.clear();
    m_written = false;
}

void CDAT::ReadItems(const std::kstring& defaultSection, const std::vector<Item>& items) const {
    std::kstring value;
    for (const Item& item : items) {
        if (!GetValue(value, item.section.empty() ? defaultSection : item.section, item.key)) continue;
        switch (item.type) {
        case Text:
            if (item.capacity > 0) {
                const std::size_t n = std::min(value.size(), item.capacity - 1);
                std::memcpy(item.target, value.data(), n);
                static_cast<char*>(item.target)[n] = '\0';
            }
            break;
        case Int:
            *static_cast<std::int32_t*>(item.target) = CDATLocal::ReadInt(value);
            break;
        case Hex:
            *static_cast<std::int32_t*>(item.target) = std::int32_t(CDATLocal::ReadHex(value));
            break;
        case Float:
            *static_cast<float*>(item.target) = CDATLocal::ReadFloat(value);
            break;
        default:
            break;
        }
    }
}

void CDAT::WriteItems(const std::kstring& defaultSection, const std::kstring& comment,
                      const std::vector<Item>& items) {
    for (const Item& item : items) {
        std::kstring value;
        switch (item.type) {
        case Text: {
            const char* text = static_cast<const char*>(item.target);
            CDATLocal::Assign(value, text, item.capacity ? strnlen(text, item.capacity) : std::strlen(text));
            break;
        }
        case Int:
            value.printf("%d", *static_cast<const std::int32_t*>(item.target));
            break;
        case Hex:
            value.printf("%x", unsigned(*static_cast<const std::int32_t*>(item.target)));
            break;
        case Float:
            value.printf("%.2f", double(*static_cast<const float*>(item.target)));
            break;
        default:
            break;
        }
        const std::kstring& section = item.section.empty() ? defaultSection : item.section;
        if (!SetValue(comment, section, item.key, value))
            std::fprintf(stderr, "[Error] Kernel::Utility::CDAT::WriteItems: [%s] %s: the value would not read "
                                 "back as written; it is not written.\n",
                         section.c_str(), item.key.c_str());
    }
}

bool CDAT::WriteFile() {
    if (m_readOnly || m_path.empty() || m_sections.empty()) return true;
    std::kstring text;
    ToText(text);

    // The old file stays until the new text is completely on disk.
    std::kstring temp(m_path);
    temp.append(".tmp", 4);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), m_path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    m_written = true;
    return true;
}

} // namespace Kernel::Utility

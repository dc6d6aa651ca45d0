/*
 * Turns records into text and back. Writing walks a record's elements in registration order;
 * reading moves one cursor through the text, finds the element for each key and hands it that
 * cursor, so an element must leave the cursor behind its own value. Nested records come back into
 * the same Write and Read. The views handed out point into the text being read, so that text must
 * outlive them.
 */
#include "foundation/save/Serializer.h"

#include "foundation/core/Utf8.h"

#include <cctype>
#include <istream>
#include <iterator>
#include <ostream>

namespace Utility {

namespace SerializerLocal {

bool IsSpace(char c) {
    // std::isspace is undefined for negative values other than EOF, and a plain char can be
    // negative for UTF-8 bytes, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Longest length prefix a reader accepts; far above any record the game writes.
constexpr std::size_t kMaxValueBytes = std::size_t(1) << 30;

} // namespace SerializerLocal

void Serializer::Reader::SkipWhitespace() {
    while (m_pos < m_text.size() && SerializerLocal::IsSpace(m_text[m_pos]))
        ++m_pos;
}

std::string_view Serializer::Reader::NextWord() {
    SkipWhitespace();
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && !SerializerLocal::IsSpace(m_text[m_pos]))
        ++m_pos;
    return m_text.substr(start, m_pos - start);
}

bool Serializer::Reader::Skip(std::size_t count) {
    // Comparing with the bytes left, rather than adding count to m_pos, cannot overflow, since
    // m_pos never passes the size.
    if (count > m_text.size() - m_pos) {
        m_pos = m_text.size();
        return false;
    }
    m_pos += count;
    return true;
}

void Serializer::Reader::SkipPastBlank() {
    const std::size_t blank = m_text.find(' ', m_pos);
    m_pos = blank == std::string_view::npos ? m_text.size() : blank + 1;
}

bool Serializer::Reader::Take(std::size_t count, std::string_view& out) {
    if (count > m_text.size() - m_pos) return false;
    out = m_text.substr(m_pos, count);
    m_pos += count;
    return true;
}

void Serializer::Reader::SkipOptionalBlank() {
    if (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
}

bool Serializer::Reader::ReadFloat(float& value) {
    SkipWhitespace();
    const char* first = m_text.data() + m_pos;
    const char* last = m_text.data() + m_text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr == first) return false;
    m_pos += std::size_t(result.ptr - first);
    return true;
}

bool Serializer::Reader::ReadPrefixed(std::string_view& content) {
    std::size_t length = 0;
    if (!ReadInteger(length) || length > SerializerLocal::kMaxValueBytes) return false;
    // Exactly one character is dropped after the length, so content may begin with a blank: "3  ab
    // " gives " ab".
    if (!Skip(1) || !Take(length, content)) return false;
    SkipOptionalBlank();
    return true;
}

void Serializer::RegisterElement(const std::string& name, std::shared_ptr<ElementBase> element, bool prefix) {
    std::string key = prefix ? ":" + name : name;
    if (m_index.count(key)) return;
    // The index must be taken before the element is appended, while size() is still its future
    // position.
    m_index.emplace(key, m_elements.size());
    m_elements.emplace_back(std::move(key), std::move(element));
}

void Serializer::Write(std::string& out) {
    EnsureRegistered();
    for (auto& [key, element] : m_elements) {
        out += key;
        out += ' ';
        element->Write(out);
    }
    // Every value closes with a blank, so ";" stands as a word of its own: a field hp of 5 gives
    // "hp 5 ;".
    out += ';';
}

std::string Serializer::Write() {
    std::string text;
    Write(text);
    return text;
}

void Serializer::Write(std::ostream& out) {
    const std::string text = Write();
    out.write(text.data(), std::streamsize(text.size()));
}

bool Serializer::Read(Reader& in) {
    EnsureRegistered();
    for (;;) {
        const std::string_view word = in.NextWord();
        if (word.empty()) return false; // the text ended before the record's ";"
        // Drops the blank after the key, so a value starts at its first byte. After the closing
        // ";" the text may end, so the result is ignored.
        in.Skip(1);
        if (word == ";") return true;
        const auto found = m_index.find(std::string(word));
        if (found != m_index.end()) {
            if (!m_elements[found->second].second->Read(in)) return false;
        } else if (word[0] == ':') {
            // The length lets the cursor jump over content that itself holds blanks or a ";", such
            // as a nested record.
            std::string_view skipped;
            if (!in.ReadPrefixed(skipped)) return false;
        } else {
            in.SkipPastBlank();
        }
    }
}

bool Serializer::Read(std::string_view text) {
    Reader in(text);
    return Read(in);
}

bool Serializer::Read(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Read(std::string_view(text));
}

namespace SerializerDetail {

void WriteRecordValue(std::string& out, Serializer& record) {
    const std::string text = record.Write();
    AppendNumber(out, text.size());
    out += ' ';
    out += text;
    out += ' ';
}

bool ReadRecordValue(Serializer::Reader& in, Serializer& record) {
    std::string_view text;
    if (!in.ReadPrefixed(text)) return false;
    // A reader of its own keeps the nested record from running past its slice into the outer
    // pairs.
    Serializer::Reader nested(text);
    return record.Read(nested);
}

void WriteStringValue(std::string& out, const std::string& value) {
    // The prefix counts the bytes left after the cut; with the full length a reader would take in
    // part of what follows.
    const std::string_view kept = Utf8Prefix(value, Serializer::kMaxStringBytes);
    AppendNumber(out, kept.size());
    out += ' ';
    out += kept;
    out += ' ';
}

bool ReadStringValue(Serializer::Reader& in, std::string& value) {
    std::string_view bytes;
    if (!in.ReadPrefixed(bytes)) return false;
    value.assign(Utf8Prefix(bytes, Serializer::kMaxStringBytes));
    return true;
}

} // namespace SerializerDetail

} // namespace Utility

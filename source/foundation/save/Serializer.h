#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Utility {

// A saved record: its fields register once as named elements, and each element writes its field as
// text and reads it back. The text of a record is a flat run of "key value " pairs ended by ";".
// Values whose text has a length prefix (strings, arrays, nested records) carry a ":" in front of
// their key, so that a reader that does not know the key can skip the value by its length.
//
// A copy of a record copies its field values only; its name map starts empty and fills on first use,
// because the elements point into the record that registered them.
class Serializer {
public:
    // A cursor over the text being read. Every read checks the bytes it has before it takes them.
    class Reader {
    public:
        explicit Reader(std::string_view text) : m_text(text) {}

        bool AtEnd() const { return m_pos >= m_text.size(); }
        std::size_t Position() const { return m_pos; }
        // The next word after any whitespace; empty at the end of the text.
        std::string_view NextWord();
        // Skips count bytes; false (and at the end) when fewer are left.
        bool Skip(std::size_t count);
        // Skips up to and including the next blank.
        void SkipPastBlank();
        // Takes count bytes; false when fewer are left.
        bool Take(std::size_t count, std::string_view& out);
        // Consumes one blank when one follows.
        void SkipOptionalBlank();
        // Formatted integer extraction: leading whitespace, an optional sign, decimal digits. Fails on
        // no digits or a value that does not fit; an unsigned type takes a negative value modulo.
        template <class T> bool ReadInteger(T& value);
        bool ReadFloat(float& value);
        // A length-prefixed value: L, one character, L bytes of content, then an optional blank.
        bool ReadPrefixed(std::string_view& content);
        void SkipWhitespace();

    private:
        std::string_view m_text;
        std::size_t m_pos = 0;
    };

    class ElementBase {
    public:
        virtual ~ElementBase() = default;
        // Appends the value text of the bound field.
        virtual void Write(std::string& out) = 0;
        // Reads the value text that follows the key and its blank; false when it is malformed.
        virtual bool Read(Reader& in) = 0;
    };

    template <class T> class Element;

    // Longest stored string; longer strings are cut at a character boundary when written or read.
    static constexpr std::size_t kMaxStringBytes = 63;

    Serializer() = default;
    Serializer(const Serializer&) {}
    Serializer& operator=(const Serializer&) { return *this; }
    virtual ~Serializer() = default;

    // Appends the record's text.
    void Write(std::string& out);
    std::string Write();
    void Write(std::ostream& out);

    // Reads pairs up to the record's ";". Fields whose keys are missing keep their values; unknown
    // keys are skipped. Returns false when the text ends before the ";" or a value is malformed; the
    // fields read before that point keep their new values.
    bool Read(Reader& in);
    bool Read(std::string_view text);
    bool Read(std::istream& in);

protected:
    virtual void Register() = 0;

    // Adds element under name (":" + name with prefix); a key already present keeps its first element.
    void RegisterElement(const std::string& name, std::shared_ptr<ElementBase> element, bool prefix);

    // Binds a field of this record; the key gets the prefix when the value text is length-prefixed.
    template <class T> void AddElement(const std::string& name, T& field);

private:
    struct Fnv1a {
        std::size_t operator()(const std::string& key) const {
            std::uint64_t hash = 0xcbf29ce484222325ull;
            for (unsigned char c : key) {
                hash ^= c;
                hash *= 0x100000001b3ull;
            }
            return static_cast<std::size_t>(hash);
        }
    };

    void EnsureRegistered() {
        if (m_elements.empty()) Register();
    }

    // Registration order, which is also the order of the written pairs.
    std::vector<std::pair<std::string, std::shared_ptr<ElementBase>>> m_elements;
    std::unordered_map<std::string, std::size_t, Fnv1a> m_index;
};

namespace SerializerDetail {

template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T> constexpr bool kIsRecord = std::is_base_of_v<Serializer, T>;

// Values written as a plain scalar, without a length prefix.
template <class T> constexpr bool kIsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T> void AppendNumber(std::string& out, T value) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

inline void AppendFloat(std::string& out, float value) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    out.append(buf, result.ptr);
}

// One scalar as its decimal text, without the blank.
template <class T> void WriteScalar(std::string& out, const T& value) {
    if constexpr (std::is_enum_v<T>) {
        AppendNumber(out, static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? '1' : '0';
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, char>) {
        AppendNumber(out, static_cast<int>(value));
    } else {
        AppendNumber(out, value);
    }
}

template <class T> bool ReadScalar(Serializer::Reader& in, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int raw = 0;
        if (!in.ReadInteger(raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        int raw = 0;
        if (!in.ReadInteger(raw) || (raw != 0 && raw != 1)) return false;
        value = raw != 0;
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return in.ReadFloat(value);
    } else if constexpr (sizeof(T) == 1) {
        // Bytes are read as a wider integer and keep their low byte.
        using Wide = std::conditional_t<std::is_signed_v<T>, int, unsigned int>;
        Wide raw = 0;
        if (!in.ReadInteger(raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else {
        return in.ReadInteger(value);
    }
}

// The item type of a (possibly multi-dimensional) built-in or std::array.
template <class T> struct ItemType { using type = T; };
template <class T, std::size_t N> struct ItemType<T[N]> { using type = typename ItemType<T>::type; };
template <class T, std::size_t N> struct ItemType<std::array<T, N>> {
    using type = typename ItemType<T>::type;
};

// Calls f on every item of an array, rows one after another.
template <class T, class F> bool ForEachItem(T& value, F&& f) {
    if constexpr (std::is_array_v<T> || IsStdArray<T>::value) {
        for (auto& item : value) {
            if (!ForEachItem(item, f)) return false;
        }
        return true;
    } else {
        return f(value);
    }
}

void WriteRecordValue(std::string& out, Serializer& record);
bool ReadRecordValue(Serializer::Reader& in, Serializer& record);
void WriteStringValue(std::string& out, const std::string& value);
bool ReadStringValue(Serializer::Reader& in, std::string& value);

template <class T> void WriteValue(std::string& out, T& field) {
    if constexpr (kIsRecord<T>) {
        WriteRecordValue(out, field);
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteStringValue(out, field);
    } else if constexpr (kIsScalar<T>) {
        WriteScalar(out, field);
        out += ' ';
    } else {
        using Item = typename ItemType<T>::type;
        std::string content;
        if constexpr (kIsRecord<Item>) {
            // Every record as its text length, a blank, its text and a blank.
            ForEachItem(field, [&](Item& record) {
                const std::string text = record.Write();
                AppendNumber(content, text.size());
                content += ' ';
                content += text;
                content += ' ';
                return true;
            });
        } else if constexpr (std::is_same_v<Item, char>) {
            // Text bytes stand as they are, each followed by a blank.
            ForEachItem(field, [&](char c) {
                content += c;
                content += ' ';
                return true;
            });
        } else {
            static_assert(kIsScalar<Item>, "unsupported serializer element type");
            ForEachItem(field, [&](const Item& item) {
                WriteScalar(content, item);
                content += ' ';
                return true;
            });
        }
        // The length does not count the content's final blank, which closes the value.
        AppendNumber(out, content.empty() ? 0 : content.size() - 1);
        out += ' ';
        out += content;
        if (content.empty()) out += ' ';
    }
}

template <class T> bool ReadValue(Serializer::Reader& in, T& field) {
    if constexpr (kIsRecord<T>) {
        return ReadRecordValue(in, field);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadStringValue(in, field);
    } else if constexpr (kIsScalar<T>) {
        return ReadScalar(in, field);
    } else {
        using Item = typename ItemType<T>::type;
        std::string_view content;
        if (!in.ReadPrefixed(content)) return false;
        Serializer::Reader items(content);
        // A list shorter than the array leaves the remaining items as they were; a longer one is cut.
        bool ok = true;
        if constexpr (kIsRecord<Item>) {
            ForEachItem(field, [&](Item& record) {
                if (items.AtEnd()) return false;
                std::string_view text;
                if (!items.ReadPrefixed(text)) return ok = false;
                Serializer::Reader recordText(text);
                if (!record.Read(recordText)) return ok = false;
                return true;
            });
        } else if constexpr (std::is_same_v<Item, char>) {
            std::size_t at = 0;
            ForEachItem(field, [&](char& c) {
                if (at >= content.size()) return false;
                c = content[at];
                at += 2;
                return true;
            });
        } else {
            ForEachItem(field, [&](Item& item) {
                items.SkipWhitespace();
                if (items.AtEnd()) return false;
                if (!ReadScalar(items, item)) return ok = false;
                return true;
            });
        }
        return ok;
    }
}

template <class T> constexpr bool kNeedsPrefix = !kIsScalar<T>;

} // namespace SerializerDetail

template <class T> class Serializer::Element : public Serializer::ElementBase {
public:
    explicit Element(T* field) : m_field(field) {}
    void Write(std::string& out) override { SerializerDetail::WriteValue(out, *m_field); }
    bool Read(Reader& in) override { return SerializerDetail::ReadValue(in, *m_field); }

private:
    T* m_field;
};

template <class T> void Serializer::AddElement(const std::string& name, T& field) {
    RegisterElement(name, std::make_shared<Element<T>>(&field), SerializerDetail::kNeedsPrefix<T>);
}

template <class T> bool Serializer::Reader::ReadInteger(T& value) {
    SkipWhitespace();
    bool negative = false;
    if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) {
        negative = m_text[m_pos] == '-';
        ++m_pos;
    }
    const char* first = m_text.data() + m_pos;
    const char* last = m_text.data() + m_text.size();
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(first, last, magnitude);
    if (result.ec != std::errc() || result.ptr == first) return false;
    m_pos += std::size_t(result.ptr - first);
    if constexpr (std::is_signed_v<T>) {
        using Limits = std::numeric_limits<T>;
        const unsigned long long limit =
            negative ? static_cast<unsigned long long>(Limits::max()) + 1 : Limits::max();
        if (magnitude > limit) return false;
        value = negative ? static_cast<T>(0ull - magnitude) : static_cast<T>(magnitude);
    } else {
        if (magnitude > std::numeric_limits<T>::max()) return false;
        value = negative ? static_cast<T>(0ull - magnitude) : static_cast<T>(magnitude);
    }
    return true;
}

} // namespace Utility

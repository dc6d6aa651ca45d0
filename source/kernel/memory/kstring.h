// std::kstring: the program's string, a byte string (UTF-8 text, no conversions) whose storage
// comes from the kernel allocator, with printf-style formatting built in.
#pragma once

#include "kernel/memory/KernelMemory.h"

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

namespace std {

class kstring : public basic_string<char, char_traits<char>, Kernel::CAllocator<char>> {
    using Base = basic_string<char, char_traits<char>, Kernel::CAllocator<char>>;

public:
    kstring() = default;
    kstring(const kstring&) = default;
    kstring(kstring&&) noexcept = default;
    kstring(std::string_view text) : Base(text.data(), text.size()) {}
    kstring(const Base& text) : Base(text) {}
    // An empty string, then the formatted text. (No (pointer, length) constructor: it would take
    // the place of this one for a single integer argument.)
    explicit kstring(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual ~kstring() = default;

    kstring& operator=(const kstring&) = default;
    kstring& operator=(kstring&&) noexcept = default;
    kstring& operator=(const char* text) {
        Base::assign(text);
        return *this;
    }
    kstring& operator=(std::string_view text) {
        Base::assign(text.data(), text.size());
        return *this;
    }

    // Formats and assigns (replace) or appends the result.
    void _printf(const char* format, va_list args, bool replace);
    kstring& printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    kstring& appendf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Appends the bytes of a character packed into 32 bits, high byte first, without leading zeros.
    void AppendPackedChar(std::uint32_t value);

    operator std::string_view() const { return std::string_view(data(), size()); }
    std::string str() const { return std::string(data(), size()); }
};

} // namespace std

/*
 * Builds text in a string from printf-style formats or from packed characters. The constructor,
 * printf and appendf differ only in whether the result replaces or extends the string; the
 * formatting itself is done in _printf.
 */
#include "kernel/memory/kstring.h"

#include "kernel/memory/GlobalHeap.h"

#include <cstdio>
#include <cstdlib>

namespace std {

kstring::kstring(const char* format, ...) {
    va_list args;
    va_start(args, format);
    _printf(format, args, true);
    va_end(args);
}

// The text is complete in a separate buffer before the string changes, so an argument may point
// into this very string.
void kstring::_printf(const char* format, va_list args, bool replace) {
    char small[128];
    va_list copy;
    // A va_list can be walked only once, and a long text needs the second walk below.
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    if (needed < 0) {
        std::printf("%s error.\n", "std::kstring::_printf");
        std::fflush(stdout);
        std::abort();
    }
    // The length excludes the closing zero: 127 characters fit here, 128 need 129 bytes and get a
    // 384-byte buffer.
    if (static_cast<std::size_t>(needed) < sizeof(small)) {
        if (replace) Base::assign(small, static_cast<size_type>(needed));
        else Base::append(small, static_cast<size_type>(needed));
        return;
    }
    // Grown buffers come from the global heap, in steps of 256 bytes.
    std::size_t size = sizeof(small);
    while (static_cast<std::size_t>(needed) >= size) size += 256;
    auto* grown = static_cast<char*>(QX::HeapAlloc(size));
    if (!grown) throw std::bad_alloc();
    std::vsnprintf(grown, size, format, args);
    if (replace) Base::assign(grown, static_cast<size_type>(needed));
    else Base::append(grown, static_cast<size_type>(needed));
    QX::HeapFree(grown);
}

kstring& kstring::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    _printf(format, args, true);
    va_end(args);
    return *this;
}

kstring& kstring::appendf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    _printf(format, args, false);
    va_end(args);
    return *this;
}

// 0x0000E382 appends E3 82; the value 0 still appends one zero byte.
void kstring::AppendPackedChar(std::uint32_t value) {
    bool started = false;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<char>((value >> shift) & 0xFF);
        if (byte == 0 && !started && shift != 0) continue;
        started = true;
        push_back(byte);
    }
}

} // namespace std

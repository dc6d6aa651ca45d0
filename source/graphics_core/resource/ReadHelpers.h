// Small helpers of the file readers: little-endian values at unaligned places, and the error text of
// a refused file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace ReadHelpers {

// Stores the message (when asked for) and reports the failure.
inline bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// A value of type T at p, which need not be aligned.
template <class T> T Read(const std::uint8_t* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

} // namespace ReadHelpers

#pragma once

#include <cstdint>

// The MD5 message digest (RFC 1321) of length bytes at data, written as 16 bytes to out.
// Keeps no state between calls.
void Md5Digest(std::uint8_t* out, const void* data, std::uint64_t length);

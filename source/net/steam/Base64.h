// Base64 with the standard alphabet and "=" padding: the coding of the room data blob in the
// lobby metadata.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace net::STEAM {

// Appends the coding of the bytes to the text.
void EncodeBase64(const void* bytes, std::size_t count, std::string& text);
// Decodes into the buffer, writing at most `capacity` bytes; bytes beyond those decoded keep their
// contents. Returns the number of bytes written. Characters outside the alphabet count as 0.
std::size_t DecodeBase64(const std::string& text, void* buffer, std::size_t capacity);

} // namespace net::STEAM

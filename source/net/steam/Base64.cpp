/*
 * Converts bytes to base64 text and back, three bytes to four characters at a time, by way of a
 * 24-bit group held in one integer. The encoder cuts the group into four 6-bit indices, first byte
 * highest, and the decoder rebuilds the same group from the characters' values. Neither keeps
 * state between calls.
 */
#include "net/steam/Base64.h"

namespace net::STEAM {

namespace Base64Local {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::uint32_t ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint32_t>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<std::uint32_t>(c - 'a' + 26);
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return 0;
}
} // namespace Base64Local

// The single byte 0x4D gives group 0x4D0000, whose top indices are 19 and 16, so "TQ==" is
// appended; zero bytes append nothing.
void EncodeBase64(const void* bytes, std::size_t count, std::string& text) {
    auto* in = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < count; i += 3) {
        std::uint32_t group = static_cast<std::uint32_t>(in[i]) << 16;
        if (i + 1 < count) group |= static_cast<std::uint32_t>(in[i + 1]) << 8;
        if (i + 2 < count) group |= in[i + 2];
        text.push_back(Base64Local::kAlphabet[(group >> 18) & 63]);
        text.push_back(Base64Local::kAlphabet[(group >> 12) & 63]);
        text.push_back(i + 1 < count ? Base64Local::kAlphabet[(group >> 6) & 63] : '=');
        text.push_back(i + 2 < count ? Base64Local::kAlphabet[group & 63] : '=');
    }
}

// Only whole groups of four characters are read, so one to three left over at the end are ignored.
// The first padding or a full buffer ends decoding.
std::size_t DecodeBase64(const std::string& text, void* buffer, std::size_t capacity) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t written = 0;
    auto put = [&](std::uint32_t byte) {
        if (written >= capacity) return false;
        out[written++] = static_cast<std::uint8_t>(byte);
        return true;
    };
    for (std::size_t i = 0; i + 4 <= text.size(); i += 4) {
        std::uint32_t group = Base64Local::ValueOf(text[i]) << 18 | Base64Local::ValueOf(text[i + 1]) << 12;
        if (text[i + 2] == '=') {
            put(group >> 16);
            break;
        }
        group |= Base64Local::ValueOf(text[i + 2]) << 6;
        if (text[i + 3] == '=') {
            if (put(group >> 16)) put((group >> 8) & 0xFF);
            break;
        }
        group |= Base64Local::ValueOf(text[i + 3]);
        if (!put(group >> 16) || !put((group >> 8) & 0xFF) || !put(group & 0xFF)) break;
    }
    return written;
}

} // namespace net::STEAM

#include "net/steam/LobbyData.h"

#include "net/steam/Base64.h"

#include <cstdio>

namespace net::STEAM::LobbyData {

std::uint64_t ParseHex(const std::string& text) {
    if (text.empty() || text.size() > 16) return 0;
    std::uint64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::int64_t ParseDecimal(const std::string& text) {
    if (text.empty() || text.size() > 18) return 0;
    std::int64_t value = 0;
    std::size_t i = 0;
    bool negative = text[0] == '-';
    if (negative) i = 1;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

std::int32_t GameMode(const Service& service, std::uint64_t lobby) {
    // Written in hexadecimal, so read back in hexadecimal as well.
    return static_cast<std::int32_t>(ParseHex(service.GetLobbyData(lobby, kGameMode)));
}

void BinData(const Service& service, std::uint64_t lobby, void* buffer, std::int32_t capacity) {
    if (capacity <= 0) return;
    DecodeBase64(service.GetLobbyData(lobby, kBinData), buffer, static_cast<std::size_t>(capacity));
}

std::int32_t BinSize(const Service& service, std::uint64_t lobby) {
    return static_cast<std::int32_t>(ParseHex(service.GetLobbyData(lobby, kBinSize)));
}

} // namespace net::STEAM::LobbyData

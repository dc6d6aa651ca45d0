// Reading the published description of a lobby: the metadata keys and how their texts parse.
#pragma once

#include "net/steam/Service.h"

#include <cstdint>
#include <string>

namespace net::STEAM::LobbyData {

// Keys of the published description.
inline constexpr const char* kGameMode = "GameMode";
inline constexpr const char* kParticipantMin = "ParticipantMin";
inline constexpr const char* kParticipantMax = "ParticipantMax";
inline constexpr const char* kOwnerId = "OwnerId";
inline constexpr const char* kRestricted = "IsRestrictedByPassword";
inline constexpr const char* kBinSize = "BinSize";
inline constexpr const char* kBinData = "BinData";

// A missing or malformed text reads as 0.
std::uint64_t ParseHex(const std::string& text);
std::int64_t ParseDecimal(const std::string& text);
std::string Hex(std::uint64_t value);

std::int32_t GameMode(const Service& service, std::uint64_t lobby);
void BinData(const Service& service, std::uint64_t lobby, void* buffer, std::int32_t capacity);
std::int32_t BinSize(const Service& service, std::uint64_t lobby);

} // namespace net::STEAM::LobbyData

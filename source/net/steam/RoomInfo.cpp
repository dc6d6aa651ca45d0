/*
 * Reads a found lobby's description from the service on every call and caches nothing, so the
 * answers follow each new snapshot.
 */
#include "net/steam/RoomInfo.h"

#include "net/steam/LobbyData.h"

namespace net::STEAM {

std::uint64_t RoomInfo::GetOwnerId() const {
    std::uint64_t owner = m_service->GetLobbyOwner(m_lobby);
    // Helps when the view exists but names no owner; without a view the metadata is empty as well.
    if (owner == 0) owner = LobbyData::ParseHex(m_service->GetLobbyData(m_lobby, LobbyData::kOwnerId));
    return owner;
}

std::int32_t RoomInfo::GetGameMode() const {
    return LobbyData::GameMode(*m_service, m_lobby);
}

void RoomInfo::GetBinData(void* buffer, std::int32_t capacity) const {
    LobbyData::BinData(*m_service, m_lobby, buffer, capacity);
}

std::int32_t RoomInfo::GetBinSize() const {
    return LobbyData::BinSize(*m_service, m_lobby);
}

bool RoomInfo::HasPassword() const {
    // Exactly "1" counts; a missing key reads as no password.
    return m_service->GetLobbyData(m_lobby, LobbyData::kRestricted) == "1";
}

} // namespace net::STEAM

// One lobby found by a search.
#pragma once

#include "net/IRoomInfo.h"
#include "net/steam/Service.h"

namespace net::STEAM {

class RoomInfo : public IRoomInfo {
public:
    RoomInfo(std::shared_ptr<Service> service, std::uint64_t lobby)
        : m_service(std::move(service)), m_lobby(lobby) {}
    std::uint64_t GetId() const override { return m_lobby; }
    std::uint64_t GetOwnerId() const override;
    std::int32_t GetGameMode() const override;
    std::int32_t GetMemberCount() const override { return m_service->GetNumLobbyMembers(m_lobby); }
    std::int32_t GetMemberLimit() const override { return m_service->GetLobbyMemberLimit(m_lobby); }
    void GetBinData(void* buffer, std::int32_t capacity) const override;
    std::int32_t GetBinSize() const override;
    // Only the fact that a password is needed is published; the password itself stays with the
    // lobby's owner side.
    bool HasPassword() const override;

private:
    std::shared_ptr<Service> m_service;
    std::uint64_t m_lobby;
};

} // namespace net::STEAM

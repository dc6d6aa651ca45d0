// The lobby the local user is in, seen through the room interface.
#pragma once

#include "net/IRoom.h"
#include "net/steam/Member.h"
#include "net/steam/Service.h"

namespace net::STEAM {

class Room : public IRoom {
public:
    Room(std::shared_ptr<Service> service, std::uint64_t lobby)
        : m_service(std::move(service)), m_lobby(lobby) {}
    std::vector<std::shared_ptr<IMember>> GetMembers() const override { return m_members; }
    std::uint64_t GetOwnerId() const override { return m_service->GetLobbyOwner(m_lobby); }
    std::uint64_t GetId() const override { return m_lobby; }
    std::int32_t GetGameMode() const override;
    std::int32_t GetMemberCount() const override { return m_service->GetNumLobbyMembers(m_lobby); }
    std::int32_t GetMemberLimit() const override { return m_service->GetLobbyMemberLimit(m_lobby); }
    void GetBinData(void* buffer, std::int32_t capacity) const override;
    std::int32_t GetBinSize() const override;

    // Rebuilds the member list from the lobby; `owner` and `self` are the ids the matching object
    // holds.
    void BuildMembers(std::uint64_t owner, std::uint64_t self, const std::kstring& selfName);

private:
    std::shared_ptr<Service> m_service;
    std::uint64_t m_lobby;
    std::vector<std::shared_ptr<IMember>> m_members;
};

} // namespace net::STEAM

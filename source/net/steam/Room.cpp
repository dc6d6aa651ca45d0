/*
 * Answers from the service's current view of the lobby, except for the member list, which stays a
 * copy until BuildMembers runs again. The count and the list can therefore differ in between.
 */
#include "net/steam/Room.h"

#include "net/steam/LobbyData.h"

namespace net::STEAM {

std::int32_t Room::GetGameMode() const {
    return LobbyData::GameMode(*m_service, m_lobby);
}

void Room::GetBinData(void* buffer, std::int32_t capacity) const {
    LobbyData::BinData(*m_service, m_lobby, buffer, capacity);
}

std::int32_t Room::GetBinSize() const {
    return LobbyData::BinSize(*m_service, m_lobby);
}

void Room::BuildMembers(std::uint64_t owner, std::uint64_t self, const std::kstring& selfName) {
    m_members.clear();
    int count = m_service->GetNumLobbyMembers(m_lobby);
    for (int i = 0; i < count; ++i) {
        std::uint64_t id = m_service->GetLobbyMemberByIndex(m_lobby, i);
        // The position still counts: if index 1 of three has no id, the members get indices 0 and
        // 2.
        if (id == 0) continue;
        // The own name comes from the caller; the others are looked up in the service's lobby
        // views.
        std::kstring name = id == self ? selfName : std::kstring(m_service->GetFriendPersonaName(id));
        m_members.push_back(std::make_shared<Member>(id == owner, id == self, id, std::move(name), i));
    }
}

} // namespace net::STEAM

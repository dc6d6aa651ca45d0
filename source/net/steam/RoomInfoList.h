// The lobbies of one search.
#pragma once

#include "net/IRoomInfoList.h"

namespace net::STEAM {

class RoomInfoList : public IRoomInfoList {
public:
    explicit RoomInfoList(std::vector<std::shared_ptr<IRoomInfo>> rooms) : m_rooms(std::move(rooms)) {}
    // The cast loses nothing for a list from Service, whose count arrives as 16 bits.
    std::uint16_t GetCount() const override { return static_cast<std::uint16_t>(m_rooms.size()); }
    // An index past the end gives null, so callers test the result.
    std::shared_ptr<IRoomInfo> GetItem(std::uint16_t index) const override {
        return index < m_rooms.size() ? m_rooms[index] : nullptr;
    }

private:
    std::vector<std::shared_ptr<IRoomInfo>> m_rooms;
};

} // namespace net::STEAM

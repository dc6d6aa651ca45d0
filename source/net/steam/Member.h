// One member of the current lobby, as the member list was built.
#pragma once

#include "net/IMember.h"

namespace net::STEAM {

// Has no setters: Room::BuildMembers makes new objects instead of updating old ones, so a member a
// caller kept goes on showing the earlier owner and name.
class Member : public IMember {
public:
    // Both indices take the same value, the position in the lobby. It can have gaps, since
    // BuildMembers skips members with id 0.
    Member(bool owner, bool self, NetworkAccountId id, std::kstring name, std::int32_t index)
        : m_owner(owner), m_self(self), m_id(id), m_name(std::move(name)), m_index(index),
          m_listIndex(index) {}
    bool IsOwner() const override { return m_owner; }
    bool IsSelf() const override { return m_self; }
    const std::kstring& GetName() const override { return m_name; }
    NetworkAccountId GetAccountId() const override { return m_id; }
    std::int32_t GetIndex() const override { return m_index; }
    std::int32_t GetListIndex() const override { return m_listIndex; }

private:
    bool m_owner;
    bool m_self;
    NetworkAccountId m_id;
    std::kstring m_name;
    std::int32_t m_index;
    std::int32_t m_listIndex;
};

} // namespace net::STEAM

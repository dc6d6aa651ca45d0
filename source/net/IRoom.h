// The room the local user is in.
#pragma once

#include "net/IMember.h"

namespace net {

class IRoom {
public:
    virtual ~IRoom() = default;
    // The list is returned by value, so a caller walks its own copy, and a member taken from it
    // lives on through its shared pointer.
    virtual std::vector<std::shared_ptr<IMember>> GetMembers() const = 0;
    virtual std::uint64_t GetOwnerId() const = 0;
    virtual std::uint64_t GetId() const = 0;
    virtual std::int32_t GetGameMode() const = 0;
    virtual std::int32_t GetMemberCount() const = 0;
    virtual std::int32_t GetMemberLimit() const = 0;
    virtual void GetBinData(void* buffer, std::int32_t capacity) const = 0;
    virtual std::int32_t GetBinSize() const = 0;
};

} // namespace net

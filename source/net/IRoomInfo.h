// One room found by a search.
#pragma once

#include "net/MatchingTypes.h"

namespace net {

class IRoomInfo {
public:
    virtual ~IRoomInfo() = default;
    virtual std::uint64_t GetId() const = 0;
    virtual std::uint64_t GetOwnerId() const = 0;
    virtual std::int32_t GetGameMode() const = 0;
    virtual std::int32_t GetMemberCount() const = 0;
    virtual std::int32_t GetMemberLimit() const = 0;
    // QXMatching::ReadGroupInfo passes 104 zeroed bytes as the buffer, so whatever part a shorter
    // record leaves unwritten reads as zero there.
    virtual void GetBinData(void* buffer, std::int32_t capacity) const = 0;
    virtual std::int32_t GetBinSize() const = 0;
    virtual bool HasPassword() const = 0;
};

} // namespace net

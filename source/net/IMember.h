// One member of the current room.
#pragma once

#include "net/MatchingTypes.h"

namespace net {

class IMember {
public:
    virtual ~IMember() = default;
    virtual bool IsOwner() const = 0;
    virtual bool IsSelf() const = 0;
    virtual const std::kstring& GetName() const = 0;
    // Stored member lists, message senders and player records are matched by this id, so it must
    // be unique within the room.
    virtual NetworkAccountId GetAccountId() const = 0;
    virtual std::int32_t GetIndex() const = 0;
    virtual std::int32_t GetListIndex() const = 0;
};

} // namespace net

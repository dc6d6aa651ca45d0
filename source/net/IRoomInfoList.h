// The rooms of one search, in the order the service gave them.
#pragma once

#include "net/IRoomInfo.h"

namespace net {

class IRoomInfoList {
public:
    virtual ~IRoomInfoList() = default;
    virtual std::uint16_t GetCount() const = 0;
    // The index must be below GetCount().
    virtual std::shared_ptr<IRoomInfo> GetItem(std::uint16_t index) const = 0;
};

} // namespace net

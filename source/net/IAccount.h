// The local user of the matching service.
#pragma once

#include "net/MatchingTypes.h"

namespace net {

class IAccount {
public:
    virtual NetworkAccountId GetNullId() const { return 0; }
    virtual NetworkAccountId GetAccountId() const = 0;
    virtual std::kstring GetName() const = 0;
    virtual ~IAccount() = default;
};

} // namespace net

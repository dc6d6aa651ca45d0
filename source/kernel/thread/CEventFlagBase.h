#pragma once

#include "kernel/thread/CSemaphoreSuper.h"

#include <memory>
#include <vector>

namespace Kernel {

// The kernel-wide table of event flags. No part of the program adds a flag, so it stays empty
// from the kernel start to the kernel exit.
class CEventFlagBase : public CSemaphoreSuper {
public:
    struct EventFlag {
        std::uint32_t value = 0;
        std::uint64_t firstWaiter = 0;
    };
    CEventFlagBase() { m_flags.reserve(128); }
    std::size_t Count() const { return m_flags.size(); }

private:
    std::vector<std::unique_ptr<EventFlag>> m_flags;
};

} // namespace Kernel

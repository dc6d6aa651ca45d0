#pragma once

#include "kernel/thread/CSemaphoreSuper.h"

#include <memory>
#include <vector>

namespace Kernel {

// The kernel-wide table of event queues. No part of the program adds a queue, so it stays empty
// from the kernel start to the kernel exit.
class CEventQueueBase : public CSemaphoreSuper {
public:
    struct EventQueue {
        std::vector<std::uint32_t> entries;
        std::uint64_t firstWaiter = 0;
    };
    CEventQueueBase() { m_queues.reserve(128); }
    std::size_t Count() const { return m_queues.size(); }

private:
    std::vector<std::unique_ptr<EventQueue>> m_queues;
};

} // namespace Kernel

// The link between one lobby client and its lobby core: whole frames out, frame bodies in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace net::STEAM {

class Transport {
public:
    enum class Status { Connecting, Up, Failed, Lost };
    virtual ~Transport() = default;
    // Queues one whole frame (length prefix included).
    virtual void Send(std::vector<std::uint8_t> frame) = 0;
    // Moves the frame bodies that arrived into the list.
    virtual void Poll(std::vector<std::vector<std::uint8_t>>& bodies) = 0;
    virtual Status GetStatus() const = 0;
    // Bytes given to Send that have not left this process yet.
    virtual std::size_t PendingBytes() const = 0;
};

} // namespace net::STEAM

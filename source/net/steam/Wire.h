// The frames exchanged between a lobby client and the lobby core: a 32-bit little-endian body
// length, then the body, which starts with a one-byte frame type. Every reader checks each length
// against what it has; a frame that does not parse is refused whole.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace net::STEAM::Wire {

// Bounds of everything a client or the core accepts.
constexpr std::size_t kMaxFrame = 70 * 1024;             // one frame body
constexpr std::size_t kMaxMessage = 64 * 1024;           // one peer message payload
constexpr std::size_t kMaxChat = 256;                    // one lobby chat entry
constexpr std::size_t kMaxName = 64;                     // a display name
constexpr std::size_t kMaxKey = 64;                      // a lobby metadata key
constexpr std::size_t kMaxValue = 1024;                  // a lobby metadata value
constexpr std::size_t kMaxKeys = 64;                     // metadata keys of one lobby
constexpr std::size_t kMaxLobbyData = 8 * 1024;          // keys and values of one lobby together
constexpr std::size_t kMaxPassword = 64;                 // a room password
constexpr std::size_t kMaxMembers = 8;                   // members of one lobby
constexpr std::size_t kMaxLobbies = 256;                 // lobbies held by one core
constexpr std::size_t kMaxClients = 64;                  // clients of one core
constexpr std::size_t kMaxResults = 100;                 // lobbies of one search answer
constexpr std::size_t kMaxAnswer = 256 * 1024;           // frames of one search answer together
constexpr std::size_t kMaxFilters = 16;                  // filters of one search request
constexpr std::size_t kMaxConnections = 32;              // peer connections of one client
constexpr std::size_t kMaxQueuedBytes = 4 * 1024 * 1024; // frames waiting for one client

// A client sends a keep-alive at least this often, so that a server that drops silent connections
// keeps it however long it sits in a lobby.
constexpr std::chrono::milliseconds kKeepAliveInterval{20000};

// The flags byte that ends a lobby list: more lobbies matched than the answer carries, which
// kMaxResults and kMaxAnswer bound.
constexpr std::uint8_t kListCut = 1;

enum Request : std::uint8_t {
    Hello = 1,
    CreateLobby = 2,
    JoinLobby = 3,
    LeaveLobby = 4,
    SetLobbyData = 5,
    SetJoinable = 6,
    RequestLobbyList = 7,
    SendChat = 8,
    Listen = 9,
    Connect = 10,
    Accept = 11,
    Close = 12,
    Send = 13,
    KeepAlive = 14,
};

enum Event : std::uint8_t {
    Welcome = 101,
    LobbySnapshot = 102,
    LobbyCreated = 103,
    LobbyEnter = 104,
    LobbyMatchList = 105,
    ChatUpdate = 106,
    ChatMsg = 107,
    ConnStatus = 108,
    Message = 109,
};

class Writer {
public:
    explicit Writer(std::uint8_t type);
    Writer& U8(std::uint8_t value);
    Writer& U16(std::uint16_t value);
    Writer& U32(std::uint32_t value);
    Writer& U64(std::uint64_t value);
    Writer& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    Writer& I64(std::int64_t value) { return U64(static_cast<std::uint64_t>(value)); }
    Writer& Bytes(const void* data, std::size_t size); // 32-bit length, then the bytes
    Writer& Text(std::string_view text) { return Bytes(text.data(), text.size()); }
    // The whole frame, length prefix included.
    std::vector<std::uint8_t> Finish();

private:
    std::vector<std::uint8_t> m_bytes;
};

// Reads one frame body. Each read past the end, or of a length above its bound, sets the failure
// flag and yields zero; the caller checks Ok() once it has read everything.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    std::vector<std::uint8_t> Bytes(std::size_t bound);
    std::string Text(std::size_t bound);
    bool Ok() const { return !m_failed; }
    bool AtEnd() const { return m_position == m_size; }
    // True when every byte was read and nothing failed.
    bool Done() const { return Ok() && AtEnd(); }
    std::size_t Position() const { return m_position; }

private:
    const std::uint8_t* Take(std::size_t count);
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    bool m_failed = false;
};

// Splits a byte stream into frames. Append what arrived, then take frames while Next() is true. A
// length above kMaxFrame marks the stream broken for good.
class FrameBuffer {
public:
    void Append(const std::uint8_t* data, std::size_t size);
    bool Next(std::vector<std::uint8_t>& body);
    // True when Next() has a frame to give, or would find the stream broken.
    bool Ready() const;
    bool Broken() const { return m_broken; }
    std::size_t Pending() const { return m_bytes.size() - m_start; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_start = 0;
    bool m_broken = false;
};

} // namespace net::STEAM::Wire

// The lobby service itself, without any transport: accounts, lobbies with their metadata, chat and
// relayed peer-to-peer connections. A client's requests come in as frame bodies (Wire.h); what the
// core tells a client goes out through the sink as whole frames. The in-process hub and the TCP
// lobby server both drive one of these, so both speak exactly the same protocol.
#pragma once

#include "net/steam/LobbyConfig.h"
#include "net/steam/Wire.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace net::STEAM {

class LobbyCore {
public:
    using ClientId = std::uint32_t;
    using Sink = std::function<void(ClientId client, std::vector<std::uint8_t> frame)>;

    // Lobby chat states reported with a member change.
    static constexpr std::uint32_t kEntered = 1;
    static constexpr std::uint32_t kLeft = 2;
    static constexpr std::uint32_t kDisconnected = 4;
    // Join responses; 9 is the refusal of a wrong password, and 5 that of any password while the
    // lobby is locked after too many wrong ones.
    static constexpr std::uint32_t kEnterSuccess = 1;
    static constexpr std::uint32_t kEnterDoesNotExist = 2;
    static constexpr std::uint32_t kEnterNotAllowed = 3;
    static constexpr std::uint32_t kEnterFull = 4;
    static constexpr std::uint32_t kEnterError = 5;
    static constexpr std::uint32_t kEnterWrongPassword = 9;

    // Of the configuration the core keeps the password limits and the clock.
    explicit LobbyCore(Sink sink, LobbyConfig config = {});

    // A new client; 0 when the core holds as many clients as it may.
    ClientId AddClient();
    // The client is gone: it leaves its lobby as disconnected and its connections close.
    void RemoveClient(ClientId client);
    // One request of a client. False when the request broke the protocol: the caller drops the
    // client (RemoveClient).
    bool Handle(ClientId client, const std::uint8_t* body, std::size_t size);

    // True once the client has said hello.
    bool IsWelcomed(ClientId client) const;
    // The wrong passwords the client has given so far (refusals of a locked lobby included).
    std::uint32_t WrongPasswords(ClientId client) const;

    std::size_t ClientCount() const { return m_clients.size(); }
    std::size_t LobbyCount() const { return m_lobbies.size(); }

private:
    struct Connection {
        ClientId a = 0, b = 0;
        std::uint32_t handleA = 0, handleB = 0;
        bool accepted = false;
    };
    struct Client {
        std::uint64_t account = 0;
        std::string name;
        bool welcomed = false;
        bool listening = false;
        std::uint64_t lobby = 0;
        std::uint32_t nextHandle = 2;
        std::uint32_t wrongPasswords = 0;
        std::map<std::uint32_t, std::uint64_t> handles; // own handle -> connection key
    };
    struct Lobby {
        std::uint64_t id = 0;
        std::uint8_t type = 2;
        std::uint16_t limit = 2;
        bool joinable = true;
        std::string password;
        std::vector<ClientId> members; // join order; the owner is members[ownerIndex]
        ClientId owner = 0;
        std::vector<std::pair<std::string, std::string>> data;
        std::size_t dataBytes = 0; // keys and values together
        // Wrong passwords counted from windowStart; while lockedUntil lies ahead, every password
        // is refused.
        std::uint32_t wrongPasswords = 0;
        LobbyConfig::TimePoint windowStart{}, lockedUntil{};
    };

    bool Hello(ClientId id, Client& client, Wire::Reader& in);
    bool Create(ClientId id, Client& client, Wire::Reader& in);
    bool Join(ClientId id, Client& client, Wire::Reader& in);
    bool SetData(ClientId id, Client& client, Wire::Reader& in);
    bool Search(ClientId id, Wire::Reader& in);
    // Counts a wrong password for the client and, unless the lobby is locked already, for the
    // lobby; false when the client has given as many as it may.
    bool WrongPassword(Client& client, Lobby& lobby, bool locked);
    bool Chat(ClientId id, Client& client, Wire::Reader& in);
    bool Connect(ClientId id, Client& client, Wire::Reader& in);
    bool Accept(ClientId id, Client& client, Wire::Reader& in);
    bool Send(ClientId id, Client& client, Wire::Reader& in);
    void CloseConnection(ClientId id, std::uint32_t handle);
    void LeaveLobby(ClientId id, std::uint32_t state);

    std::vector<std::uint8_t> Snapshot(const Lobby& lobby) const;
    void SendSnapshotToMembers(const Lobby& lobby);
    void Emit(ClientId client, std::vector<std::uint8_t> frame) { m_sink(client, std::move(frame)); }
    Client* FindAccount(std::uint64_t account, ClientId* id);

    Sink m_sink;
    LobbyConfig m_config;
    std::map<ClientId, Client> m_clients;
    std::map<std::uint64_t, Lobby> m_lobbies;
    std::map<std::uint64_t, Connection> m_connections;
    ClientId m_nextClient = 1;
    std::uint64_t m_nextAccount = 1;
    std::uint64_t m_nextLobby = 1;
    std::uint64_t m_nextConnection = 1;
};

} // namespace net::STEAM

// The client side of the project's own lobby service: the lobby, lobby metadata, lobby chat,
// peer-to-peer, identity and friends operations that the matching layer uses. Results and
// callbacks reach the listener only from RunCallbacks(), on the thread that calls it; peer messages
// are reliable and in order between each pair of clients.
#pragma once

#include "net/steam/Transport.h"
#include "net/steam/Wire.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace net::STEAM {

// Connection states as reported with a status change.
enum ConnectionState : std::int32_t {
    kConnNone = 0,
    kConnConnecting = 1,
    kConnFindingRoute = 2,
    kConnConnected = 3,
    kConnClosedByPeer = 4,
    kConnProblemDetectedLocally = 5,
};

// Results of SendMessageToConnection.
enum SendResult : std::int32_t {
    kResultOK = 1,
    kResultFail = 2,
    kResultNoConnection = 3,
    kResultInvalidParam = 8,
    kResultLimitExceeded = 25,
};

constexpr std::int32_t kRelayCurrent = 100;
constexpr std::int32_t kRelayFailed = -101;
constexpr std::int32_t kRelayCannotTry = -102;
constexpr std::int32_t kRelayWaiting = 0;

constexpr int kFriendFlagImmediate = 4;
constexpr int kFriendFlagBlocked = 0x601;

struct ConnectionStatusChange {
    std::uint32_t connection = 0;
    std::uint64_t remote = 0;
    bool fromListenSocket = false;
    std::int32_t oldState = 0;
    std::int32_t newState = 0;
};

struct PeerMessage {
    std::uint64_t sender = 0;
    std::uint32_t connection = 0;
    std::shared_ptr<std::vector<std::uint8_t>> payload;
};

class ServiceListener {
public:
    virtual ~ServiceListener() = default;
    virtual void OnLobbyCreated(std::uint32_t result, std::uint64_t lobby, bool ioFailure) = 0;
    virtual void OnLobbyEnter(std::uint64_t lobby, std::uint32_t response, bool ioFailure) = 0;
    // `cut`: more lobbies matched than the service's answer could carry.
    virtual void OnLobbyMatchList(const std::vector<std::uint64_t>& lobbies, bool cut, bool ioFailure) = 0;
    virtual void OnLobbyChatUpdate(std::uint64_t lobby, std::uint64_t changed, std::uint64_t makingChange,
                                   std::uint32_t state) = 0;
    virtual void OnLobbyChatMsg(std::uint64_t lobby, std::uint64_t sender,
                                const std::vector<std::uint8_t>& bytes) = 0;
    virtual void OnServersDisconnected() = 0;
    virtual void OnConnectionStatusChanged(const ConnectionStatusChange& change) = 0;
};

class Service {
public:
    using TransportFactory = std::function<std::unique_ptr<Transport>()>;

    // A client on one link, for good.
    Service(std::unique_ptr<Transport> transport, std::string name);
    // A client that makes a new link whenever EnsureConnected() finds none that works; with
    // connectNow false the first link waits for that call.
    Service(TransportFactory factory, std::string name, bool connectNow);
    ~Service();

    // Makes a new link (a new session, with a new account id) when there is none or it broke,
    // including one that the server closed while nobody read it. False when there is no way to make
    // one.
    bool EnsureConnected();
    // Makes its links through another factory from now on, the first one at once (a new session;
    // the old link goes), and gives back the factory it used before. Tests put the process-wide
    // client into an in-process lobby with it.
    TransportFactory Reconnect(TransportFactory factory);
    // Goes back to a factory without linking now: the link goes, and the next use makes a new one.
    void Relink(TransportFactory factory);
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    void SetListener(ServiceListener* listener) { m_listener = listener; }
    // Reads what arrived and runs the listener's callbacks for it; keeps the link alive while it is
    // called (the server drops a silent client).
    void RunCallbacks();
    void SetKeepAliveInterval(std::chrono::milliseconds interval) { m_keepAliveInterval = interval; }

    // Identity and friends.
    std::uint64_t GetSteamID() const { return m_account; }
    const std::string& GetPersonaName() const { return m_name; }
    std::string GetFriendPersonaName(std::uint64_t id) const;
    void SetFriends(std::vector<std::uint64_t> friends) { m_friends = std::move(friends); }
    void SetBlocked(std::vector<std::uint64_t> blocked) { m_blocked = std::move(blocked); }
    // Friends and blocked players by the names they go by: each names every account of that name
    // this client knows of (the members of the lobbies it has seen), besides the accounts set above.
    void SetFriendNames(std::vector<std::string> names) { m_friendNames = std::move(names); }
    void SetBlockedNames(std::vector<std::string> names) { m_blockedNames = std::move(names); }
    int GetFriendCount(int flags) const;
    std::uint64_t GetFriendByIndex(int index, int flags) const;

    // Lobbies.
    void CreateLobby(std::uint8_t type, std::uint16_t maxMembers, const std::string& password);
    void JoinLobby(std::uint64_t lobby, const std::string& password);
    void LeaveLobby(std::uint64_t lobby);
    bool SetLobbyJoinable(std::uint64_t lobby, bool joinable);
    void AddRequestLobbyListStringFilter(const std::string& key, const std::string& value, int comparison);
    void AddRequestLobbyListNumericalFilter(const std::string& key, std::int64_t value, int comparison);
    void AddRequestLobbyListDistanceFilter(int) {}
    void AddRequestLobbyListResultCountFilter(int count) { m_resultCount = count; }
    void RequestLobbyList();
    bool RequestLobbyData(std::uint64_t lobby) const { return m_lobbies.count(lobby) != 0; }
    bool SetLobbyData(std::uint64_t lobby, const std::string& key, const std::string& value);
    std::string GetLobbyData(std::uint64_t lobby, const std::string& key) const;
    int GetNumLobbyMembers(std::uint64_t lobby) const;
    std::uint64_t GetLobbyMemberByIndex(std::uint64_t lobby, int index) const;
    int GetLobbyMemberLimit(std::uint64_t lobby) const;
    std::uint64_t GetLobbyOwner(std::uint64_t lobby) const;
    bool SendLobbyChatMsg(std::uint64_t lobby, const void* data, std::size_t size);

    // Peer-to-peer.
    std::uint32_t CreateListenSocketP2P();
    void CloseListenSocket(std::uint32_t socket);
    std::uint32_t ConnectP2P(std::uint64_t remote);
    int AcceptConnection(std::uint32_t connection);
    void CloseConnection(std::uint32_t connection, int reason);
    std::uint32_t CreatePollGroup();
    void DestroyPollGroup(std::uint32_t group);
    bool SetConnectionPollGroup(std::uint32_t connection, std::uint32_t group);
    // At most one message of a connection attached to the group.
    bool ReceiveMessageOnPollGroup(std::uint32_t group, PeerMessage& message);
    int SendMessageToConnection(std::uint32_t connection, const void* data, std::uint32_t size, int flags);
    int GetRelayNetworkStatus() const;
    void SetSendBufferSize(std::uint32_t bytes) { m_sendBuffer = bytes; }
    void SetConfigValue(int, std::int32_t) {}

    // Test faults: after `skip` more sends, the next `count` sends answer `result` without sending
    // anything.
    void InjectSendResult(int result, int count, int skip = 0) {
        m_injectedResult = result;
        m_injectedCount = count;
        m_injectedSkip = skip;
    }

private:
    struct LobbyView {
        std::uint64_t owner = 0;
        std::uint16_t limit = 0;
        bool joinable = true;
        std::vector<std::pair<std::uint64_t, std::string>> members;
        std::vector<std::pair<std::string, std::string>> data;
    };
    struct ConnectionView {
        std::uint64_t remote = 0;
        std::int32_t state = 0;
        std::uint32_t group = 0;
        // Messages sent while the connection is still being set up, sent once it is up.
        std::vector<std::vector<std::uint8_t>> waiting;
        std::size_t waitingBytes = 0;
    };
    void Dispatch(const std::vector<std::uint8_t>& body);
    void Violation();
    const LobbyView* FindLobby(std::uint64_t lobby) const;
    // The accounts of a friend flag: those set by id, then those known by a listed name (each once,
    // never this client's own).
    std::vector<std::uint64_t> Listed(int flags) const;

    void Attach(std::unique_ptr<Transport> transport);

    TransportFactory m_factory;
    std::unique_ptr<Transport> m_transport;
    // Frames read by EnsureConnected(), handed on by the next RunCallbacks().
    std::vector<std::vector<std::uint8_t>> m_early;
    std::chrono::milliseconds m_keepAliveInterval = Wire::kKeepAliveInterval;
    std::chrono::steady_clock::time_point m_lastKeepAlive{};
    ServiceListener* m_listener = nullptr;
    std::string m_name;
    std::uint64_t m_account = 0;
    bool m_disconnected = false;
    std::vector<std::uint64_t> m_friends, m_blocked;
    std::vector<std::string> m_friendNames, m_blockedNames;
    std::map<std::uint64_t, LobbyView> m_lobbies;
    std::vector<std::uint8_t> m_filters;
    int m_stringFilters = 0, m_numberFilters = 0;
    std::vector<std::uint8_t> m_numberFilterBytes;
    int m_resultCount = 50;
    std::uint32_t m_listenSocket = 0;
    std::uint32_t m_nextHandle = 1;
    std::uint32_t m_nextGroup = 1;
    std::map<std::uint32_t, ConnectionView> m_connections;
    std::deque<PeerMessage> m_messages;
    std::size_t m_messageBytes = 0;
    std::uint32_t m_sendBuffer = 524288;
    int m_injectedResult = 0, m_injectedCount = 0, m_injectedSkip = 0;
};

} // namespace net::STEAM

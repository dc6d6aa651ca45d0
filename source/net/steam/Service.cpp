/*
 * Keeps a local picture of the lobby server over one framed link: requests go out as frames, and
 * RunCallbacks reads the answers, updates the lobby, connection and message tables and then calls
 * the listener. Queries read those tables and do not wait for the server. Attach starts each link
 * with empty tables and a Hello, and the account id stays 0 until the Welcome arrives. Peer
 * messages wait in one queue until ReceiveMessageOnPollGroup takes them by group. When the link
 * breaks, dispatch stops until EnsureConnected, Reconnect or Relink replaces the transport.
 */
#include "net/steam/Service.h"

#include "net/steam/Wire.h"

#include <algorithm>
#include <utility>

namespace net::STEAM {

using namespace Wire;

namespace ServiceLocal {
// Together with kMaxQueuedBytes this bounds the messages nobody has read yet; crossing either
// limit closes the connection that sent the last one.
constexpr std::size_t kMaxQueuedMessages = 4096;
// A threshold for clearing out old views, not a hard cap: views of lobbies this account is in are
// kept even beyond it.
constexpr std::size_t kMaxLobbyViews = 1024;
} // namespace ServiceLocal

namespace ServiceLocal {

// The link of a client that has not connected yet.
class NoTransport : public Transport {
public:
    void Send(std::vector<std::uint8_t>) override {}
    void Poll(std::vector<std::vector<std::uint8_t>>&) override {}
    // Failed makes EnsureConnected treat the placeholder as a broken link and ask the factory for
    // a real one. The placeholder also keeps m_transport non-null, so requests made before
    // connecting are simply dropped.
    Status GetStatus() const override { return Status::Failed; }
    std::size_t PendingBytes() const override { return 0; }
};

} // namespace ServiceLocal

// Sets no factory, so once this link is lost EnsureConnected returns false until Reconnect or
// Relink supplies one.
Service::Service(std::unique_ptr<Transport> transport, std::string name) : m_name(std::move(name)) {
    if (m_name.size() > kMaxName) m_name.resize(kMaxName);
    Attach(std::move(transport));
}

// With connectNow false nothing is sent yet; the first EnsureConnected call makes the link.
Service::Service(TransportFactory factory, std::string name, bool connectNow)
    : m_factory(std::move(factory)), m_transport(std::make_unique<ServiceLocal::NoTransport>()), m_name(std::move(name)) {
    if (m_name.size() > kMaxName) m_name.resize(kMaxName);
    if (connectNow) EnsureConnected();
}

// Everything learned over the previous link is dropped without telling the listener. The listener,
// the factory, the friend lists and the handle counter stay; the counter goes on, so new handles
// do not repeat old ones.
void Service::Attach(std::unique_ptr<Transport> transport) {
    m_transport = transport ? std::move(transport) : std::make_unique<ServiceLocal::NoTransport>();
    // Must be 0 before the new link's Welcome, because a Welcome that finds an account already set
    // counts as a violation.
    m_account = 0;
    m_disconnected = false;
    m_lobbies.clear();
    m_connections.clear();
    m_messages.clear();
    m_messageBytes = 0;
    m_listenSocket = 0;
    // Bodies read early came from the old link and must not be dispatched as events of the new
    // one.
    m_early.clear();
    m_lastKeepAlive = std::chrono::steady_clock::now();
    m_transport->Send(Writer(Request::Hello).Text(m_name).Finish());
}

// True means that a link exists or has just been started, not that the server has answered; the
// account may still be 0. False means the link is broken and there is no factory to replace it.
bool Service::EnsureConnected() {
    auto status = m_transport->GetStatus();
    if (!m_disconnected && status == Transport::Status::Up) {
        // A link left unread for a while (no online play running) may have been closed by the
        // server as idle; only reading it tells. What arrived waits for RunCallbacks().
        m_transport->Poll(m_early);
        status = m_transport->GetStatus();
    }
    bool broken = m_disconnected || status == Transport::Status::Lost || status == Transport::Status::Failed;
    if (!broken) return true;
    if (!m_factory) return false;
    Attach(m_factory());
    return true;
}

// Replaces the link even if the current one works, and hands back the old factory so that the
// caller can restore it. An empty factory leaves the client on the placeholder.
Service::TransportFactory Service::Reconnect(TransportFactory factory) {
    TransportFactory previous = std::exchange(m_factory, std::move(factory));
    Attach(m_factory ? m_factory() : nullptr);
    return previous;
}

// Drops the current link at once but makes no new one; the placeholder's Failed status lets the
// next EnsureConnected use the factory.
void Service::Relink(TransportFactory factory) {
    m_factory = std::move(factory);
    Attach(nullptr);
}

Service::~Service() = default;

void Service::RunCallbacks() {
    if (m_disconnected) return;
    std::vector<std::vector<std::uint8_t>> bodies;
    // Bodies that EnsureConnected read early go first, which keeps the order of arrival. The loop
    // runs over a local vector, so a listener that calls EnsureConnected fills m_early and not the
    // vector being walked.
    bodies.swap(m_early);
    m_transport->Poll(bodies);
    for (auto& body : bodies) {
        // An earlier body in this batch may have ended the session; the rest is then dropped.
        if (m_disconnected) return;
        Dispatch(body);
    }
    auto now = std::chrono::steady_clock::now();
    // The interval runs from the last keep-alive, whatever else was sent meanwhile, and nothing
    // goes out before the Welcome.
    if (m_account != 0 && !m_disconnected && now - m_lastKeepAlive >= m_keepAliveInterval) {
        m_transport->Send(Writer(Request::KeepAlive).Finish());
        m_lastKeepAlive = now;
    }
    // Checked after the dispatch, so what arrived before the break is still delivered. A link that
    // fails before the Welcome is not reported here; GetRelayNetworkStatus shows it as failed.
    auto status = m_transport->GetStatus();
    if (!m_disconnected && m_account != 0 &&
        (status == Transport::Status::Lost || status == Transport::Status::Failed)) {
        // Set before the call, so the loss is reported once and a listener that calls
        // EnsureConnected already finds the link broken.
        m_disconnected = true;
        if (m_listener) m_listener->OnServersDisconnected();
    }
}

// Leaves the transport and the tables as they are. The flag alone stops RunCallbacks and makes
// EnsureConnected replace the link.
void Service::Violation() {
    // A service that sends what does not parse cannot be trusted any more.
    m_disconnected = true;
    if (m_listener) m_listener->OnServersDisconnected();
}

// Each known event is read into locals and checked with Done() before it changes a table or
// reaches the listener, so a malformed body leaves no half-applied state. A new event should keep
// that order.
void Service::Dispatch(const std::vector<std::uint8_t>& body) {
    Reader in(body.data(), body.size());
    std::uint8_t type = in.U8();
    switch (type) {
    case Event::Welcome: {
        std::uint64_t account = in.U64();
        if (!in.Done() || m_account != 0 || account == 0) return Violation();
        m_account = account;
        return;
    }
    case Event::LobbySnapshot: {
        std::uint64_t lobby = in.U64();
        LobbyView view;
        view.owner = in.U64();
        view.limit = in.U16();
        view.joinable = in.U8() != 0;
        // This byte is not kept, but it has to be read: without it every later field would shift
        // by one.
        in.U8();
        std::uint8_t members = in.U8();
        // Checked before the loop, so a wrong count cannot make it build a huge list.
        if (members > kMaxMembers) return Violation();
        for (int i = 0; i < members; ++i) {
            std::uint64_t id = in.U64();
            view.members.emplace_back(id, in.Text(kMaxName));
        }
        std::uint8_t keys = in.U8();
        if (keys > kMaxKeys) return Violation();
        for (int i = 0; i < keys; ++i) {
            std::string key = in.Text(kMaxKey);
            view.data.emplace_back(key, in.Text(kMaxValue));
        }
        if (!in.Done()) return Violation();
        // Runs only when the table is full and the lobby is new. With 1024 views of which 2
        // contain this account, 1022 go and the new view becomes the third.
        if (m_lobbies.size() >= ServiceLocal::kMaxLobbyViews && !m_lobbies.count(lobby)) {
            std::erase_if(m_lobbies, [&](auto& entry) {
                auto& list = entry.second.members;
                return std::none_of(list.begin(), list.end(), [&](auto& m) { return m.first == m_account; });
            });
        }
        // A snapshot is complete, not a difference, so it replaces the whole view, including
        // values SetLobbyData wrote locally.
        m_lobbies[lobby] = std::move(view);
        return;
    }
    case Event::LobbyCreated: {
        std::uint32_t result = in.U32();
        std::uint64_t lobby = in.U64();
        if (!in.Done()) return Violation();
        if (m_listener) m_listener->OnLobbyCreated(result, lobby, false);
        return;
    }
    case Event::LobbyEnter: {
        std::uint64_t lobby = in.U64();
        std::uint32_t response = in.U32();
        if (!in.Done()) return Violation();
        if (m_listener) m_listener->OnLobbyEnter(lobby, response, false);
        return;
    }
    case Event::LobbyMatchList: {
        std::uint16_t count = in.U16();
        if (count > kMaxResults) return Violation();
        std::vector<std::uint64_t> lobbies;
        for (int i = 0; i < count; ++i)
            lobbies.push_back(in.U64());
        std::uint8_t flags = in.U8();
        // Flag bits other than kListCut are refused, not ignored.
        if (!in.Done() || (flags & ~kListCut) != 0) return Violation();
        if (m_listener) m_listener->OnLobbyMatchList(lobbies, (flags & kListCut) != 0, false);
        return;
    }
    case Event::ChatUpdate: {
        std::uint64_t lobby = in.U64();
        std::uint64_t changed = in.U64();
        std::uint64_t making = in.U64();
        std::uint32_t state = in.U32();
        if (!in.Done()) return Violation();
        if (m_listener) m_listener->OnLobbyChatUpdate(lobby, changed, making, state);
        return;
    }
    case Event::ChatMsg: {
        std::uint64_t lobby = in.U64();
        std::uint64_t sender = in.U64();
        std::vector<std::uint8_t> bytes = in.Bytes(kMaxChat);
        if (!in.Done()) return Violation();
        if (m_listener) m_listener->OnLobbyChatMsg(lobby, sender, bytes);
        return;
    }
    case Event::ConnStatus: {
        ConnectionStatusChange change;
        change.connection = in.U32();
        change.remote = in.U64();
        change.fromListenSocket = in.U8() != 0;
        change.oldState = in.I32();
        change.newState = in.I32();
        if (!in.Done()) return Violation();
        // The step from none to connecting creates an entry. Any other step needs an existing one,
        // so a late status for a connection already closed here is dropped.
        if (change.newState == kConnConnecting && change.oldState == kConnNone) {
            if (m_connections.size() >= kMaxConnections) return;
            m_connections[change.connection] = ConnectionView{change.remote, kConnConnecting, 0, {}, 0};
        } else {
            auto it = m_connections.find(change.connection);
            if (it == m_connections.end()) return;
            it->second.state = change.newState;
            if (change.newState == kConnConnected) {
                // Frames queued while connecting go out before the listener hears of the
                // connection, so whatever it sends from the callback follows them in order.
                for (auto& frame : it->second.waiting)
                    m_transport->Send(std::move(frame));
                it->second.waiting.clear();
                it->second.waitingBytes = 0;
            } else if (change.newState != kConnConnecting) {
                // The connection ended, so its unsent frames are discarded. The entry itself stays
                // and counts against kMaxConnections until CloseConnection removes it.
                it->second.waiting.clear();
                it->second.waitingBytes = 0;
            }
        }
        if (m_listener) m_listener->OnConnectionStatusChanged(change);
        return;
    }
    case Event::Message: {
        PeerMessage message;
        message.connection = in.U32();
        message.sender = in.U64();
        message.payload = std::make_shared<std::vector<std::uint8_t>>(in.Bytes(kMaxMessage));
        if (!in.Done()) return Violation();
        // Messages for an unknown or unconnected handle, or with a sender other than its remote,
        // are dropped quietly. They can still be under way after a local close, so this is no
        // violation.
        auto it = m_connections.find(message.connection);
        if (it == m_connections.end() || it->second.state != kConnConnected ||
            it->second.remote != message.sender)
            return;
        if (m_messages.size() >= ServiceLocal::kMaxQueuedMessages ||
            m_messageBytes + message.payload->size() > kMaxQueuedBytes) {
            // The peer floods faster than this machine reads: give the connection up.
            std::uint32_t handle = message.connection;
            // Copied first, because CloseConnection erases the entry that the iterator points to.
            std::uint64_t remote = it->second.remote;
            CloseConnection(handle, 0);
            if (m_listener)
                m_listener->OnConnectionStatusChanged(
                    {handle, remote, false, kConnConnected, kConnProblemDetectedLocally});
            return;
        }
        // m_messageBytes equals the sum of the payload sizes in m_messages; each place that adds
        // or removes a message adjusts it too.
        m_messageBytes += message.payload->size();
        m_messages.push_back(std::move(message));
        return;
    }
    default:
        return Violation();
    }
}

// The pointer goes into the table and lasts until that view is erased; do not keep it across
// RunCallbacks or Attach.
const Service::LobbyView* Service::FindLobby(std::uint64_t lobby) const {
    auto it = m_lobbies.find(lobby);
    return it == m_lobbies.end() ? nullptr : &it->second;
}

// Names are known only through lobby views. The first view that lists the user wins, and a user in
// none of them gets an empty name.
std::string Service::GetFriendPersonaName(std::uint64_t id) const {
    for (auto& [lobby, view] : m_lobbies)
        for (auto& [member, name] : view.members)
            if (member == id) return name;
    return {};
}

// Starts with the listed ids and adds lobby members whose name is on the name list, leaving out id
// 0, this account and duplicates. With ids {7}, names {"x"} and a lobby where 7 and 9 are both
// called "x", the result is {7, 9}.
std::vector<std::uint64_t> Service::Listed(int flags) const {
    if (flags != kFriendFlagImmediate && flags != kFriendFlagBlocked) return {};
    const bool friends = flags == kFriendFlagImmediate;
    std::vector<std::uint64_t> ids = friends ? m_friends : m_blocked;
    const std::vector<std::string>& names = friends ? m_friendNames : m_blockedNames;
    if (names.empty()) return ids;
    // Lobbies in the order of their ids, members in the lobby's order: the same list every time.
    for (const auto& [lobby, view] : m_lobbies)
        for (const auto& [member, name] : view.members)
            if (member != 0 && member != m_account &&
                std::find(names.begin(), names.end(), name) != names.end() &&
                std::find(ids.begin(), ids.end(), member) == ids.end())
                ids.push_back(member);
    return ids;
}

int Service::GetFriendCount(int flags) const {
    return static_cast<int>(Listed(flags).size());
}

// Builds the list anew on each call, so an index fits the count only while no callbacks or list
// changes come in between. Past the end it returns 0.
std::uint64_t Service::GetFriendByIndex(int index, int flags) const {
    const std::vector<std::uint64_t> list = Listed(flags);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return 0;
    return list[static_cast<std::size_t>(index)];
}

// Only sends the request; the outcome arrives later through OnLobbyCreated.
void Service::CreateLobby(std::uint8_t type, std::uint16_t maxMembers, const std::string& password) {
    m_transport->Send(Writer(Request::CreateLobby).U8(type).U16(maxMembers).Text(password).Finish());
}

void Service::JoinLobby(std::uint64_t lobby, const std::string& password) {
    m_transport->Send(Writer(Request::JoinLobby).U64(lobby).Text(password).Finish());
}

void Service::LeaveLobby(std::uint64_t lobby) {
    m_transport->Send(Writer(Request::LeaveLobby).U64(lobby).Finish());
    // Takes this account out of the view at once instead of waiting for the server. The metadata
    // stays readable, and the view may now be cleared when the table is full.
    auto it = m_lobbies.find(lobby);
    if (it != m_lobbies.end())
        std::erase_if(it->second.members, [&](auto& m) { return m.first == m_account; });
}

bool Service::SetLobbyJoinable(std::uint64_t lobby, bool joinable) {
    // An unknown lobby has owner 0 and the account is 0 before the Welcome. Without the second
    // test those two zeros would pass as ownership.
    if (GetLobbyOwner(lobby) != m_account || m_account == 0) return false;
    m_transport->Send(Writer(Request::SetJoinable).U64(lobby).U8(joinable ? 1 : 0).Finish());
    return true;
}

void Service::AddRequestLobbyListStringFilter(const std::string& key, const std::string& value,
                                              int comparison) {
    Writer w(0);
    w.Text(key).Text(value).U8(static_cast<std::uint8_t>(comparison));
    auto bytes = w.Finish();
    // The Writer is used only to encode the fields. The first 5 bytes, a 4-byte length and the
    // type, are cut off because the filter becomes part of a larger frame.
    m_filters.insert(m_filters.end(), bytes.begin() + 5, bytes.end());
    ++m_stringFilters;
}

void Service::AddRequestLobbyListNumericalFilter(const std::string& key, std::int64_t value, int comparison) {
    Writer w(0);
    w.Text(key).I64(value).U8(static_cast<std::uint8_t>(comparison));
    auto bytes = w.Finish();
    m_numberFilterBytes.insert(m_numberFilterBytes.end(), bytes.begin() + 5, bytes.end());
    ++m_numberFilters;
}

void Service::RequestLobbyList() {
    // More filters than the service takes are left out rather than sent.
    if (m_stringFilters > static_cast<int>(kMaxFilters) || m_numberFilters > static_cast<int>(kMaxFilters)) {
        m_stringFilters = m_numberFilters = 0;
        m_filters.clear();
        m_numberFilterBytes.clear();
    }
    Writer head(Request::RequestLobbyList);
    // A negative result count is sent as 0.
    head.U32(static_cast<std::uint32_t>(std::max(0, m_resultCount)));
    head.U8(static_cast<std::uint8_t>(m_stringFilters));
    auto out = head.Finish();
    out.insert(out.end(), m_filters.begin(), m_filters.end());
    out.push_back(static_cast<std::uint8_t>(m_numberFilters));
    out.insert(out.end(), m_numberFilterBytes.begin(), m_numberFilterBytes.end());
    // Finish() wrote the length of the head alone, so it is written again after the filters are
    // appended. It leaves out its own 4 bytes and goes low byte first: a frame of 300 bytes gives
    // 296, stored as 28 01 00 00 in hex.
    auto length = static_cast<std::uint32_t>(out.size() - 4);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(length >> (8 * i));
    m_transport->Send(std::move(out));
    // Filters and the result count hold for one request; the next search starts with no filters
    // and a count of 50.
    m_filters.clear();
    m_numberFilterBytes.clear();
    m_stringFilters = m_numberFilters = 0;
    m_resultCount = 50;
}

// All checks come before the first change, so a false result means that neither the view nor the
// server got the value.
bool Service::SetLobbyData(std::uint64_t lobby, const std::string& key, const std::string& value) {
    auto it = m_lobbies.find(lobby);
    if (it == m_lobbies.end() || it->second.owner != m_account || key.empty() || key.size() > kMaxKey ||
        value.size() > kMaxValue)
        return false;
    auto& data = it->second.data;
    auto entry = std::find_if(data.begin(), data.end(), [&](auto& pair) { return pair.first == key; });
    // The service keeps at most kMaxLobbyData bytes of keys and values for a lobby.
    std::size_t bytes = key.size() + value.size();
    // Counts the lobby as it would be after the write: the new pair plus all other keys. The old
    // value of the same key is left out, so replacing 10 bytes by 4 lowers the total by 6.
    for (auto& [k, v] : data)
        if (k != key) bytes += k.size() + v.size();
    if (bytes > kMaxLobbyData) return false;
    // The local view changes right away, so GetLobbyData returns the new value before any snapshot
    // confirms it.
    if (entry != data.end())
        entry->second = value;
    else if (data.size() < kMaxKeys)
        data.emplace_back(key, value);
    else
        return false;
    m_transport->Send(Writer(Request::SetLobbyData).U64(lobby).Text(key).Text(value).Finish());
    return true;
}

// A missing key, an unknown lobby and an empty value look the same to the caller.
std::string Service::GetLobbyData(std::uint64_t lobby, const std::string& key) const {
    if (auto* view = FindLobby(lobby))
        for (auto& [k, v] : view->data)
            if (k == key) return v;
    return {};
}

int Service::GetNumLobbyMembers(std::uint64_t lobby) const {
    auto* view = FindLobby(lobby);
    return view ? static_cast<int>(view->members.size()) : 0;
}

std::uint64_t Service::GetLobbyMemberByIndex(std::uint64_t lobby, int index) const {
    auto* view = FindLobby(lobby);
    if (!view || index < 0 || static_cast<std::size_t>(index) >= view->members.size()) return 0;
    return view->members[static_cast<std::size_t>(index)].first;
}

int Service::GetLobbyMemberLimit(std::uint64_t lobby) const {
    auto* view = FindLobby(lobby);
    return view ? view->limit : 0;
}

std::uint64_t Service::GetLobbyOwner(std::uint64_t lobby) const {
    auto* view = FindLobby(lobby);
    return view ? view->owner : 0;
}

bool Service::SendLobbyChatMsg(std::uint64_t lobby, const void* data, std::size_t size) {
    if (size > kMaxChat) return false;
    m_transport->Send(Writer(Request::SendChat).U64(lobby).Bytes(data, size).Finish());
    return true;
}

// There is one listen socket, numbered 1; calling again repeats the request and returns the same
// number.
std::uint32_t Service::CreateListenSocketP2P() {
    m_transport->Send(Writer(Request::Listen).U8(1).Finish());
    m_listenSocket = 1;
    return m_listenSocket;
}

void Service::CloseListenSocket(std::uint32_t socket) {
    if (socket == 0 || socket != m_listenSocket) return;
    m_transport->Send(Writer(Request::Listen).U8(0).Finish());
    m_listenSocket = 0;
}

std::uint32_t Service::ConnectP2P(std::uint64_t remote) {
    if (m_connections.size() >= kMaxConnections) return 0;
    // Handles made here advance by two, so they keep to one parity. A full table returned 0 above,
    // with nothing sent.
    std::uint32_t handle = m_nextHandle;
    m_nextHandle += 2;
    // Entered before any answer, so the caller can send at once; SendMessageToConnection queues
    // the frames until the connection is up.
    m_connections[handle] = ConnectionView{remote, kConnConnecting, 0, {}, 0};
    m_transport->Send(Writer(Request::Connect).U32(handle).U64(remote).Finish());
    return handle;
}

// Needs a connection that is still connecting. The state does not change here but when the
// server's status event arrives, so sends are queued until then.
int Service::AcceptConnection(std::uint32_t connection) {
    auto it = m_connections.find(connection);
    if (it == m_connections.end() || it->second.state != kConnConnecting) return kResultInvalidParam;
    m_transport->Send(Writer(Request::Accept).U32(connection).Finish());
    return kResultOK;
}

// Forgets the connection without calling the listener. Frames still waiting go with the entry, and
// its unread messages are removed below, so nothing from this handle is delivered afterwards.
void Service::CloseConnection(std::uint32_t connection, int reason) {
    auto it = m_connections.find(connection);
    if (it == m_connections.end()) return;
    m_connections.erase(it);
    m_transport->Send(Writer(Request::Close).U32(connection).I32(reason).Finish());
    for (auto msg = m_messages.begin(); msg != m_messages.end();) {
        if (msg->connection == connection) {
            m_messageBytes -= msg->payload->size();
            msg = m_messages.erase(msg);
        } else {
            ++msg;
        }
    }
}

std::uint32_t Service::CreatePollGroup() {
    return m_nextGroup++;
}

// Groups are plain numbers on the connections and unknown to the server. The connections stay
// open, but their messages wait until they get a group again.
void Service::DestroyPollGroup(std::uint32_t group) {
    for (auto& [handle, view] : m_connections)
        if (view.group == group) view.group = 0;
}

bool Service::SetConnectionPollGroup(std::uint32_t connection, std::uint32_t group) {
    auto it = m_connections.find(connection);
    if (it == m_connections.end()) return false;
    it->second.group = group;
    return true;
}

// Takes the oldest message whose connection is in the group now, not when it arrived. Messages
// received before the group was assigned therefore become readable afterwards, and those of other
// groups stay queued in order.
bool Service::ReceiveMessageOnPollGroup(std::uint32_t group, PeerMessage& message) {
    if (group == 0) return false;
    for (auto it = m_messages.begin(); it != m_messages.end(); ++it) {
        auto view = m_connections.find(it->connection);
        if (view == m_connections.end() || view->second.group != group) continue;
        message = std::move(*it);
        // The size is read from the caller's message, since the move left the queued entry without
        // its payload.
        m_messageBytes -= message.payload->size();
        m_messages.erase(it);
        return true;
    }
    return false;
}

int Service::SendMessageToConnection(std::uint32_t connection, const void* data, std::uint32_t size,
                                     int flags) {
    // Injected results come after the skipped calls. With a skip of 2 and a count of 1, two calls
    // run normally, the third returns m_injectedResult and the fourth is normal again.
    if (m_injectedCount > 0 && m_injectedSkip > 0) {
        --m_injectedSkip;
    } else if (m_injectedCount > 0) {
        --m_injectedCount;
        return m_injectedResult;
    }
    if (size > kMaxMessage) return kResultInvalidParam;
    auto it = m_connections.find(connection);
    if (it == m_connections.end()) return kResultNoConnection;
    auto& view = it->second;
    auto frame =
        Writer(Request::Send).U32(connection).U8(static_cast<std::uint8_t>(flags)).Bytes(data, size).Finish();
    if (view.state == kConnConnecting) {
        // While connecting, the limit applies to this connection's own queue and counts whole
        // frames, headers included. With a limit of 1000 and 900 waiting, a frame of 120 is
        // refused and nothing is queued.
        if (view.waitingBytes + frame.size() > m_sendBuffer) return kResultLimitExceeded;
        view.waitingBytes += frame.size();
        view.waiting.push_back(std::move(frame));
        return kResultOK;
    }
    if (view.state != kConnConnected) return kResultNoConnection;
    // Once connected, the pending bytes are those of the whole link, so traffic to one peer can
    // cause a refusal for another.
    if (m_transport->PendingBytes() + frame.size() > m_sendBuffer) return kResultLimitExceeded;
    m_transport->Send(std::move(frame));
    return kResultOK;
}

// Before the Welcome the link's status decides between failed and waiting. A client that has not
// connected yet reads as failed, because the placeholder reports Failed.
int Service::GetRelayNetworkStatus() const {
    auto status = m_transport->GetStatus();
    if (m_account != 0) return kRelayCurrent;
    if (status == Transport::Status::Failed || status == Transport::Status::Lost) return kRelayFailed;
    return kRelayWaiting;
}

} // namespace net::STEAM

/*
 * Runs the lobbies and relays messages between clients, without touching sockets: Handle decodes
 * one request body, changes the tables of clients, lobbies and connections, and replies with
 * frames passed to Emit. The tables refer to each other by number, so every removal has to clear
 * both sides. A client is added first, must then say hello, and may only afterwards use the other
 * requests. False from a request handler means a malformed or forbidden request, or too many wrong
 * passwords; a request that merely comes too late or from the wrong member is ignored or answered,
 * and gives true.
 */
#include "net/steam/LobbyCore.h"

#include <algorithm>
#include <cstdlib>

namespace net::STEAM {

using namespace Wire;

namespace LobbyCoreLocal {

constexpr std::uint64_t kAccountBase = 0x0110000100000000ull;
constexpr std::uint64_t kLobbyBase = 0x0186000000000000ull;

// Gives a pointer into the lobby's own data, null when the key is absent; it holds only until that
// data changes.
const std::string* FindValue(const std::vector<std::pair<std::string, std::string>>& data,
                             const std::string& key) {
    for (auto& [k, v] : data)
        if (k == key) return &v;
    return nullptr;
}

// The lobby's value stands on the left: with comparison -1, a lobby value of 3 passes a filter of
// 5. An unknown comparison matches nothing, so such a filter empties the search result.
bool Compare(std::int64_t lobbyValue, std::int64_t filter, std::int8_t comparison) {
    switch (comparison) {
    case -2:
        return lobbyValue <= filter;
    case -1:
        return lobbyValue < filter;
    case 0:
        return lobbyValue == filter;
    case 1:
        return lobbyValue > filter;
    case 2:
        return lobbyValue >= filter;
    case 3:
        return lobbyValue != filter;
    default:
        return false;
    }
}

} // namespace LobbyCoreLocal

LobbyCore::LobbyCore(Sink sink, LobbyConfig config) : m_sink(std::move(sink)), m_config(std::move(config)) {
    // Filled in once here so that the password checks can call the clock without testing for an
    // empty function.
    if (!m_config.clock) m_config.clock = [] { return std::chrono::steady_clock::now(); };
}

bool LobbyCore::IsWelcomed(ClientId id) const {
    auto it = m_clients.find(id);
    return it != m_clients.end() && it->second.welcomed;
}

std::uint32_t LobbyCore::WrongPasswords(ClientId id) const {
    auto it = m_clients.find(id);
    return it == m_clients.end() ? 0 : it->second.wrongPasswords;
}

// Returns 0 when all places are taken. The new entry starts unwelcomed, so it counts against
// kMaxClients even before its hello.
LobbyCore::ClientId LobbyCore::AddClient() {
    if (m_clients.size() >= kMaxClients) return 0;
    ClientId id = m_nextClient++;
    m_clients[id];
    return id;
}

// The client's entry is erased last, because leaving the lobby and closing connections both look
// it up to tell the others its account.
void LobbyCore::RemoveClient(ClientId id) {
    auto it = m_clients.find(id);
    if (it == m_clients.end()) return;
    LeaveLobby(id, kDisconnected);
    // The handles are copied first: CloseConnection erases from the same map, which would upset a
    // loop running over it.
    std::vector<std::uint32_t> handles;
    for (auto& [handle, key] : it->second.handles)
        handles.push_back(handle);
    for (auto handle : handles)
        CloseConnection(id, handle);
    m_clients.erase(id);
}

// Clients that have not said hello are passed over, as they have no account yet. The id is written
// only on success.
LobbyCore::Client* LobbyCore::FindAccount(std::uint64_t account, ClientId* id) {
    for (auto& [clientId, client] : m_clients) {
        if (client.welcomed && client.account == account) {
            if (id) *id = clientId;
            return &client;
        }
    }
    return nullptr;
}

bool LobbyCore::Handle(ClientId id, const std::uint8_t* body, std::size_t size) {
    auto it = m_clients.find(id);
    if (it == m_clients.end()) return false;
    Client& client = it->second;
    Reader in(body, size);
    std::uint8_t type = in.U8();
    // This one test guards every other request, so the handlers below may rely on a welcomed
    // client with an account.
    if (type != Request::Hello && !client.welcomed) return false;
    switch (type) {
    case Request::Hello:
        return Hello(id, client, in);
    case Request::CreateLobby:
        return Create(id, client, in);
    case Request::JoinLobby:
        return Join(id, client, in);
    case Request::LeaveLobby: {
        std::uint64_t lobby = in.U64();
        if (!in.Done()) return false;
        // Naming a lobby the client is not in is no error; it may already have left it or moved
        // on.
        if (client.lobby == lobby) LeaveLobby(id, kLeft);
        return true;
    }
    case Request::SetLobbyData:
        return SetData(id, client, in);
    case Request::SetJoinable: {
        std::uint64_t lobby = in.U64();
        std::uint8_t joinable = in.U8();
        if (!in.Done()) return false;
        auto found = m_lobbies.find(lobby);
        // Only the owner's request takes effect. Others are ignored without a reply, and the
        // client stays connected.
        if (found != m_lobbies.end() && found->second.owner == id) {
            found->second.joinable = joinable != 0;
            SendSnapshotToMembers(found->second);
        }
        return true;
    }
    case Request::RequestLobbyList:
        return Search(id, in);
    case Request::SendChat:
        return Chat(id, client, in);
    case Request::Listen: {
        std::uint8_t on = in.U8();
        if (!in.Done()) return false;
        client.listening = on != 0;
        return true;
    }
    case Request::Connect:
        return Connect(id, client, in);
    case Request::Accept:
        return Accept(id, client, in);
    case Request::Close: {
        std::uint32_t handle = in.U32();
        // The number is not used, but it has to be read for Done to find the end of the request.
        in.I32();
        if (!in.Done()) return false;
        CloseConnection(id, handle);
        return true;
    }
    case Request::Send:
        return Send(id, client, in);
    case Request::KeepAlive:
        return in.Done();
    default:
        return false;
    }
}

// A second hello is refused, so the account stays the same for the life of the connection.
bool LobbyCore::Hello(ClientId id, Client& client, Reader& in) {
    std::string name = in.Text(kMaxName);
    if (!in.Done() || client.welcomed) return false;
    client.name = name;
    client.account = LobbyCoreLocal::kAccountBase + m_nextAccount++;
    client.welcomed = true;
    Emit(id, Writer(Event::Welcome).U64(client.account).Finish());
    return true;
}

bool LobbyCore::Create(ClientId id, Client& client, Reader& in) {
    std::uint8_t type = in.U8();
    std::uint16_t limit = in.U16();
    std::string password = in.Text(kMaxPassword);
    if (!in.Done()) return false;
    // Checked before the client leaves its present lobby, so a failed creation does not cost it
    // its place there. The reply carries result 2 and lobby 0.
    if (m_lobbies.size() >= kMaxLobbies) {
        Emit(id, Writer(Event::LobbyCreated).U32(2).U64(0).Finish());
        return true;
    }
    if (client.lobby) LeaveLobby(id, kLeft);
    Lobby lobby;
    lobby.id = LobbyCoreLocal::kLobbyBase + m_nextLobby++;
    // Every type other than 1 is stored as 2, and a limit of 0 becomes 1, since the creator takes
    // a place at once.
    lobby.type = type == 1 ? 1 : 2;
    lobby.limit = static_cast<std::uint16_t>(std::clamp<std::size_t>(limit, 1, kMaxMembers));
    lobby.password = password;
    lobby.members.push_back(id);
    lobby.owner = id;
    client.lobby = lobby.id;
    auto& stored = m_lobbies[lobby.id] = std::move(lobby);
    // The snapshot goes out ahead of the result, so the client already has the lobby's contents
    // when it learns that the creation succeeded.
    Emit(id, Snapshot(stored));
    Emit(id, Writer(Event::LobbyCreated).U32(1).U64(stored.id).Finish());
    return true;
}

bool LobbyCore::Join(ClientId id, Client& client, Reader& in) {
    std::uint64_t lobbyId = in.U64();
    std::string password = in.Text(kMaxPassword);
    if (!in.Done()) return false;
    // Also used for success, as the reply differs only in its response code. It returns true
    // because a refused join does not end the connection.
    auto refuse = [&](std::uint32_t response) {
        Emit(id, Writer(Event::LobbyEnter).U64(lobbyId).U32(response).Finish());
        return true;
    };
    auto found = m_lobbies.find(lobbyId);
    if (found == m_lobbies.end()) return refuse(kEnterDoesNotExist);
    Lobby& lobby = found->second;
    // Joining the lobby one is already in succeeds again with a fresh snapshot. It comes before
    // the other tests, so a full or closed lobby or a password does not turn away its own member.
    if (client.lobby == lobbyId) {
        Emit(id, Snapshot(lobby));
        return refuse(kEnterSuccess);
    }
    if (!lobby.joinable) return refuse(kEnterNotAllowed);
    if (lobby.members.size() >= lobby.limit) return refuse(kEnterFull);
    // The owner side checks the password; the joiner never sees it. A lobby that has seen too many
    // wrong passwords takes none for a while, not even the right one, so that guessing there learns
    // nothing.
    if (!lobby.password.empty()) {
        // An attempt during the lockout counts against the client but not against the lobby, so it
        // does not extend the lockout.
        if (m_config.clock() < lobby.lockedUntil) {
            refuse(kEnterError);
            return WrongPassword(client, lobby, true);
        }
        if (lobby.password != password) {
            refuse(kEnterWrongPassword);
            return WrongPassword(client, lobby, false);
        }
    }
    // The old lobby is left only once nothing can refuse the join any more; a failed attempt
    // leaves the membership as it was.
    if (client.lobby) LeaveLobby(id, kLeft);
    lobby.members.push_back(id);
    client.lobby = lobbyId;
    // All members, the newcomer included, get the new member list before the others are told who
    // entered, so the account in that notice is already known to them.
    SendSnapshotToMembers(lobby);
    for (ClientId member : lobby.members)
        if (member != id)
            Emit(member, Writer(Event::ChatUpdate)
                             .U64(lobbyId)
                             .U64(client.account)
                             .U64(client.account)
                             .U32(kEntered)
                             .Finish());
    return refuse(kEnterSuccess);
}

// Counts one failed attempt and returns whether the client may stay. With the default limit of 5,
// the first four calls for a client return true and the fifth returns false. The client's count is
// not reset by a successful join.
bool LobbyCore::WrongPassword(Client& client, Lobby& lobby, bool locked) {
    ++client.wrongPasswords;
    if (!locked) {
        auto now = m_config.clock();
        // A count of 0 means that no window is open, so the stored start time is stale. The window
        // runs from its first wrong password and does not slide: with the default 60 seconds, a
        // failure at second 60 opens a new one.
        if (lobby.wrongPasswords == 0 || now - lobby.windowStart >= m_config.lobbyPasswordWindow) {
            lobby.windowStart = now;
            lobby.wrongPasswords = 0;
        }
        // With the default of 20, the twentieth failure in one window starts the lockout. The
        // count returns to 0 so that counting begins afresh once the lockout is over.
        if (++lobby.wrongPasswords >= m_config.wrongPasswordsPerLobby) {
            lobby.lockedUntil = now + m_config.lobbyLockout;
            lobby.wrongPasswords = 0;
        }
    }
    return client.wrongPasswords < m_config.wrongPasswordsPerClient;
}

// Harmless for a client in no lobby: its lobby number is 0, which no lobby has, since the ids
// start at kLobbyBase. The id itself must belong to a known client, because the lookup would
// otherwise create an entry.
void LobbyCore::LeaveLobby(ClientId id, std::uint32_t state) {
    Client& client = m_clients[id];
    auto found = m_lobbies.find(client.lobby);
    client.lobby = 0;
    if (found == m_lobbies.end()) return;
    Lobby& lobby = found->second;
    std::erase(lobby.members, id);
    // A lobby lives only as long as it has members, so members.front() below always exists.
    if (lobby.members.empty()) {
        m_lobbies.erase(found);
        return;
    }
    // Ownership passes to the member who joined earliest.
    if (lobby.owner == id) lobby.owner = lobby.members.front();
    // Sent after the owner is settled, so the snapshot names the new one. The leaver is already
    // out of the list and receives neither the snapshot nor the notice.
    SendSnapshotToMembers(lobby);
    for (ClientId member : lobby.members)
        Emit(member, Writer(Event::ChatUpdate)
                         .U64(lobby.id)
                         .U64(client.account)
                         .U64(client.account)
                         .U32(state)
                         .Finish());
}

bool LobbyCore::SetData(ClientId id, Client& client, Reader& in) {
    std::uint64_t lobbyId = in.U64();
    std::string key = in.Text(kMaxKey);
    std::string value = in.Text(kMaxValue);
    // An empty key counts as malformed, whereas a request from someone who is not the owner is
    // merely ignored.
    if (!in.Done() || key.empty()) return false;
    auto found = m_lobbies.find(lobbyId);
    if (found == m_lobbies.end() || found->second.owner != id) return true;
    // What would pass the lobby's bounds is left out; the client checks the same bounds first.
    Lobby& lobby = found->second;
    auto& data = lobby.data;
    auto it = std::find_if(data.begin(), data.end(), [&](auto& pair) { return pair.first == key; });
    if (it != data.end()) {
        // The key's bytes are already counted, so only the value is exchanged: 100 bytes in all
        // with a 10-byte value replaced by one of 30 gives 120. Subtracting first cannot go below
        // zero, as the old value is part of the sum.
        if (lobby.dataBytes - it->second.size() + value.size() > kMaxLobbyData) return true;
        lobby.dataBytes = lobby.dataBytes - it->second.size() + value.size();
        it->second = value;
    } else {
        // A new key adds its own length as well as the value's, and must also fit the number of
        // keys.
        if (data.size() >= kMaxKeys || lobby.dataBytes + key.size() + value.size() > kMaxLobbyData)
            return true;
        lobby.dataBytes += key.size() + value.size();
        data.emplace_back(key, value);
    }
    SendSnapshotToMembers(found->second);
    return true;
}

// Reads the string filters, then the number filters, and returns the lobbies that pass all of
// them. Nothing is sent until the whole request has proved well formed.
bool LobbyCore::Search(ClientId id, Reader& in) {
    std::uint32_t maxResults = in.U32();
    struct StringFilter {
        std::string key, value;
        std::int8_t comparison;
    };
    struct NumberFilter {
        std::string key;
        std::int64_t value;
        std::int8_t comparison;
    };
    std::vector<StringFilter> strings;
    std::vector<NumberFilter> numbers;
    std::uint8_t count = in.U8();
    // The count is checked before the loop, which bounds the work and memory a single request can
    // ask for.
    if (count > kMaxFilters) return false;
    for (int i = 0; i < count; ++i) {
        StringFilter filter;
        filter.key = in.Text(kMaxKey);
        filter.value = in.Text(kMaxValue);
        filter.comparison = static_cast<std::int8_t>(in.U8());
        strings.push_back(std::move(filter));
    }
    count = in.U8();
    if (count > kMaxFilters) return false;
    for (int i = 0; i < count; ++i) {
        NumberFilter filter;
        filter.key = in.Text(kMaxKey);
        filter.value = in.I64();
        filter.comparison = static_cast<std::int8_t>(in.U8());
        numbers.push_back(std::move(filter));
    }
    if (!in.Done()) return false;
    // The answer is a snapshot of each lobby found, then the list. It is cut, and says so, where the
    // service's own bounds end it: kMaxResults lobbies, or kMaxAnswer bytes in all.
    std::size_t limit = std::min<std::size_t>(maxResults, kMaxResults);
    std::vector<std::uint64_t> found;
    std::vector<std::vector<std::uint8_t>> snapshots;
    std::size_t answer = 4 + 1 + 2 + 1; // the list frame without its ids
    bool cut = false;
    for (auto& [lobbyId, lobby] : m_lobbies) {
        // Lobbies that nobody could enter now are left out before any filter is tried.
        if (!lobby.joinable || lobby.members.size() >= lobby.limit) continue;
        bool match = true;
        for (auto& filter : strings) {
            const std::string* value = LobbyCoreLocal::FindValue(lobby.data, filter.key);
            // A key the lobby lacks is compared as an empty value. For strings, comparison 3 means
            // different and every other code means equal; there is no ordering.
            bool equal = (value ? *value : std::string()) == filter.value;
            match = match && (filter.comparison == 3 ? !equal : equal);
        }
        for (auto& filter : numbers) {
            const std::string* value = LobbyCoreLocal::FindValue(lobby.data, filter.key);
            // A missing key counts as 0, as does text that does not begin with a number; "12abc"
            // counts as 12.
            std::int64_t number = value ? std::strtoll(value->c_str(), nullptr, 10) : 0;
            match = match && LobbyCoreLocal::Compare(number, filter.value, filter.comparison);
        }
        if (!match) continue;
        // Tested only after a match, so reaching this point proves that one more lobby would have
        // fitted the filters. The answer is marked as cut only if the service's bound was the
        // smaller one, not when the client got as many as it asked for.
        if (found.size() >= limit) {
            cut = limit < maxResults;
            break;
        }
        auto snapshot = Snapshot(lobby);
        // Each lobby costs its snapshot plus 8 bytes for its id in the list. The one that would
        // pass the bound is left out whole, and the search ends there.
        if (answer + snapshot.size() + 8 > kMaxAnswer) {
            cut = true;
            break;
        }
        answer += snapshot.size() + 8;
        found.push_back(lobbyId);
        snapshots.push_back(std::move(snapshot));
    }
    // The snapshots precede the list, so the client knows each lobby's contents by the time the
    // list names it.
    for (auto& snapshot : snapshots)
        Emit(id, std::move(snapshot));
    Writer list(Event::LobbyMatchList);
    list.U16(static_cast<std::uint16_t>(found.size()));
    for (auto lobbyId : found)
        list.U64(lobbyId);
    list.U8(cut ? kListCut : 0);
    Emit(id, list.Finish());
    return true;
}

bool LobbyCore::Chat(ClientId id, Client& client, Reader& in) {
    std::uint64_t lobbyId = in.U64();
    std::vector<std::uint8_t> bytes = in.Bytes(kMaxChat);
    if (!in.Done()) return false;
    auto found = m_lobbies.find(lobbyId);
    // Only members may speak in a lobby. The message goes to all of them, the sender included.
    if (found == m_lobbies.end() || client.lobby != lobbyId) return true;
    for (ClientId member : found->second.members)
        Emit(member, Writer(Event::ChatMsg)
                         .U64(lobbyId)
                         .U64(client.account)
                         .Bytes(bytes.data(), bytes.size())
                         .Finish());
    return true;
}

// Opens a connection that the target has yet to accept. Each side gets its own handle for it, and
// both handles lead to the same key in m_connections.
bool LobbyCore::Connect(ClientId id, Client& client, Reader& in) {
    std::uint32_t handle = in.U32();
    std::uint64_t target = in.U64();
    if (!in.Done()) return false;
    // Clients number their own connections with odd handles; the core numbers incoming ones even.
    if ((handle & 1) == 0 || client.handles.count(handle) || client.handles.size() >= kMaxConnections)
        return false;
    ClientId targetId = 0;
    Client* other = FindAccount(target, &targetId);
    // A target that is unknown, not listening, the caller itself or out of connections is reported
    // as a failed connection under the caller's handle, and nothing is stored.
    if (!other || !other->listening || targetId == id || other->handles.size() >= kMaxConnections) {
        Emit(id, Writer(Event::ConnStatus).U32(handle).U64(target).U8(0).I32(1).I32(5).Finish());
        return true;
    }
    std::uint64_t key = m_nextConnection++;
    Connection connection;
    connection.a = id;
    connection.handleA = handle;
    connection.b = targetId;
    connection.handleB = other->nextHandle;
    // Steps of two keep the handle's parity, so incoming handles never meet the odd ones the
    // client picks itself.
    other->nextHandle += 2;
    m_connections[key] = connection;
    client.handles[handle] = key;
    other->handles[connection.handleB] = key;
    // In these status frames the byte after the account is 1 for the side that was called, and the
    // last two numbers are the state before and after. The caller hears nothing until the target
    // accepts.
    Emit(targetId,
         Writer(Event::ConnStatus).U32(connection.handleB).U64(client.account).U8(1).I32(0).I32(1).Finish());
    return true;
}

bool LobbyCore::Accept(ClientId id, Client& client, Reader& in) {
    std::uint32_t handle = in.U32();
    if (!in.Done()) return false;
    auto it = client.handles.find(handle);
    // The other side may have closed the connection in the meantime, so an unknown handle is not
    // an error.
    if (it == client.handles.end()) return true;
    Connection& connection = m_connections[it->second];
    // Only the called side can accept, and only once; a repeat would otherwise announce the
    // connection to both sides again.
    if (connection.b != id || connection.accepted) return true;
    connection.accepted = true;
    Client& a = m_clients[connection.a];
    Emit(connection.a,
         Writer(Event::ConnStatus).U32(connection.handleA).U64(client.account).U8(0).I32(1).I32(3).Finish());
    Emit(id, Writer(Event::ConnStatus).U32(handle).U64(a.account).U8(1).I32(1).I32(3).Finish());
    return true;
}

// Removes the connection from the table and from both clients' handles, then tells the other side.
// The side that closes gets no event, and an unknown handle does nothing, so closing twice does no
// harm.
void LobbyCore::CloseConnection(ClientId id, std::uint32_t handle) {
    auto& client = m_clients[id];
    auto it = client.handles.find(handle);
    if (it == client.handles.end()) return;
    std::uint64_t key = it->second;
    // Copied, because the entry is erased on the next line while its handles are still needed
    // below.
    Connection connection = m_connections[key];
    m_connections.erase(key);
    bool isA = connection.a == id;
    ClientId otherId = isA ? connection.b : connection.a;
    std::uint32_t otherHandle = isA ? connection.handleB : connection.handleA;
    client.handles.erase(it);
    auto other = m_clients.find(otherId);
    if (other == m_clients.end()) return;
    other->second.handles.erase(otherHandle);
    // The status is written from the receiver's view: its own handle, the closer's account, and 1
    // if the receiver was the called side. The state before is 3 if the connection had been
    // accepted, otherwise 1.
    Emit(otherId, Writer(Event::ConnStatus)
                      .U32(otherHandle)
                      .U64(client.account)
                      .U8(isA ? 1 : 0)
                      .I32(connection.accepted ? 3 : 1)
                      .I32(4)
                      .Finish());
}

bool LobbyCore::Send(ClientId id, Client& client, Reader& in) {
    std::uint32_t handle = in.U32();
    in.U8(); // flags: every relayed message is reliable and in order
    std::vector<std::uint8_t> bytes = in.Bytes(kMaxMessage);
    if (!in.Done()) return false;
    auto it = client.handles.find(handle);
    if (it == client.handles.end()) return true;
    Connection& connection = m_connections[it->second];
    // Messages sent before the target has accepted are dropped without notice, not kept for later.
    if (!connection.accepted) return true;
    bool isA = connection.a == id;
    ClientId otherId = isA ? connection.b : connection.a;
    // The two sides know the connection by different handles, so the sender's handle is replaced
    // by the receiver's.
    std::uint32_t otherHandle = isA ? connection.handleB : connection.handleA;
    Emit(otherId, Writer(Event::Message)
                      .U32(otherHandle)
                      .U64(client.account)
                      .Bytes(bytes.data(), bytes.size())
                      .Finish());
    return true;
}

std::vector<std::uint8_t> LobbyCore::Snapshot(const Lobby& lobby) const {
    Writer out(Event::LobbySnapshot);
    std::uint64_t owner = 0;
    if (auto it = m_clients.find(lobby.owner); it != m_clients.end()) owner = it->second.account;
    out.U64(lobby.id).U64(owner).U16(lobby.limit).U8(lobby.joinable ? 1 : 0).U8(lobby.type);
    // The member and key counts are each written as a single byte, so kMaxMembers and kMaxKeys
    // must not exceed 255.
    out.U8(static_cast<std::uint8_t>(lobby.members.size()));
    for (ClientId member : lobby.members) {
        // at() throws for an unknown client, so a client has to be out of its lobby before its
        // entry is erased.
        const Client& client = m_clients.at(member);
        out.U64(client.account).Text(client.name);
    }
    out.U8(static_cast<std::uint8_t>(lobby.data.size()));
    for (auto& [key, value] : lobby.data)
        out.Text(key).Text(value);
    return out.Finish();
}

void LobbyCore::SendSnapshotToMembers(const Lobby& lobby) {
    // The frame is the same for every member, so it is encoded once.
    auto frame = Snapshot(lobby);
    for (ClientId member : lobby.members)
        Emit(member, frame);
}

} // namespace net::STEAM

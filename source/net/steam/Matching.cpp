/*
 * Runs online play as a state machine that Update() advances, normally once per frame. Creating,
 * searching and joining set a waiting state and ask the service; its answer arrives in an On...
 * callback, which stores a result in m_pendingResult and sets the state in which Update() reports
 * the room event. Casts send at once and leave only their completion to Update(). m_peers holds
 * the connections to the other members: entries are added on joining or when a member enters,
 * become usable through OnConnectionStatusChanged(), and go when the member leaves, the link
 * breaks or the room is cleaned up.
 */
#include "net/steam/Matching.h"

#include "kernel/app/Application.h"
#include "net/steam/Base64.h"
#include "net/steam/FriendList.h"
#include "net/steam/LobbyData.h"
#include "net/steam/RoomInfo.h"
#include "net/steam/RoomInfoList.h"
#include "net/steam/TcpTransport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace net::STEAM {

namespace MatchingLocal {

// Given when a single peer or connection is turned away or dropped; closing all the peers of a
// room at once passes 0 instead.
constexpr int kCloseReasonApp = 10;
constexpr int kSendReliable = 8;

bool Contains(const std::vector<std::uint64_t>& list, std::uint64_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Translates a refused entry; the caller handles 1, the success code, before coming here. Several
// codes share a result: 3, 6 and 8 all become RoomIsClosed, so the handler cannot tell them apart,
// and a code without a case, such as 5, becomes Failure.
RoomResult MapEnterResponse(std::uint32_t response) {
    switch (response) {
    case 2:
        return RoomResult::RoomNotExist;
    case 3:
        return RoomResult::RoomIsClosed;
    case 4:
        return RoomResult::RoomIsFull;
    case 6:
        return RoomResult::RoomIsClosed;
    case 7:
        return RoomResult::PlayerNotExist;
    case 8:
        return RoomResult::RoomIsClosed;
    case 9:
        return RoomResult::PasswordUnmatch;
    default:
        return RoomResult::Failure;
    }
}

} // namespace MatchingLocal

const char* MatchingStateName(MatchingState state) {
    static const char* const names[] = {"Idoling",
                                        "Opening",
                                        "Connecting",
                                        "Connected",
                                        "RoomCreatingStartedup",
                                        "RoomCreating",
                                        "RoomSearchingStartedup",
                                        "RoomSearching",
                                        "FriendRoomSearchingStartedup",
                                        "FriendRoomSearching",
                                        "JoiningStartedup",
                                        "Joining",
                                        "Joined",
                                        "ClosingJoin",
                                        "Leaving",
                                        "Left",
                                        "Disconnecting",
                                        "Closing",
                                        "Broadcast",
                                        "Broadcasting",
                                        "Othercast",
                                        "Othercasting",
                                        "Unicast",
                                        "Unicasting",
                                        "Multicast",
                                        "Multicasting",
                                        "Error",
                                        "GetFriendList",
                                        "GetBlockList",
                                        "FriendRoomSearch",
                                        "ConnectingGame"};
    auto value = static_cast<std::int32_t>(state);
    // The table is indexed by the enum's value, so 12 gives "Joined". A new state needs its name
    // at the same position and, when added at the end, a higher bound here; values outside 0 to 30
    // never reach the table.
    if (value < 0 || value > 30) return "unknown";
    return names[value];
}

Matching::Matching(std::shared_ptr<Service> service) : m_service(std::move(service)), m_account(m_service) {
    // The service gets a plain pointer to this object, while the service itself is shared and may
    // live longer. The destructor therefore has to take the listener away again.
    m_service->SetListener(this);
}

Matching::~Matching() {
    if (m_listenSocket) m_service->CloseListenSocket(m_listenSocket);
    m_service->SetListener(nullptr);
}

IMatching& Matching::GetInstance() {
    // Built once, on first use. The player's name is fixed at that moment, from MASU_NAME, then
    // USER, then "player", whereas the lobby address is read again each time the factory makes a
    // link.
    static Matching instance([] {
        const char* name = std::getenv("MASU_NAME");
        if (!name) name = std::getenv("USER");
        // The link is made when online play is first opened, not when the object is, and goes to the
        // lobby named at that time.
        return std::make_shared<Service>(
            []() -> std::unique_ptr<Transport> {
                const char* address = std::getenv("MASU_LOBBY");
                return TcpTransport::Connect(address ? address : "127.0.0.1:27600");
            },
            name ? name : "player", false);
    }());
    // The initializer of this static runs once, so later calls do not set the file again. It
    // stores a function rather than a path: Open() calls it each time, and the program folder is
    // looked up then.
    static const bool listed = [] {
        instance.SetFriendListFile([] {
            const std::kstring& folder = Kernel::GetProgramFolder();
            return std::string(folder.data(), folder.size()) + std::string(FriendList::kFileName);
        });
        return true;
    }();
    (void)listed;
    return instance;
}

Account& Account::GetInstance() {
    // The cast holds because GetInstance() returns its own static Matching object.
    return static_cast<Matching&>(Matching::GetInstance()).GetAccount();
}

// Remembers just one step back. The friend and block list requests depend on it: Update() returns
// to m_previousState once their list is delivered.
void Matching::SetState(MatchingState state) {
    m_previousState = m_state;
    m_state = state;
}

// Sends every room event through one handler. The owner and own ids are taken from the members as
// they stand, so a caller must refresh them before reporting if the event itself changed them, as
// OnLobbyChatUpdate() does.
void Matching::Report(RoomEvent event, std::uint64_t subject, RoomResult result,
                      std::shared_ptr<AccountIdList> ids, std::shared_ptr<IRoomInfoList> rooms,
                      std::shared_ptr<void> data, std::uint32_t size) {
    m_roomEventHandler(event, subject, m_ownerId, m_ownId, std::move(ids), std::move(rooms), std::move(data),
                       size, result);
}

void Matching::Error(MatchingError error) {
    // Set before the handler runs, so that a handler which calls Open() again does not have its
    // new state overwritten.
    SetState(MatchingState::Error);
    if (m_errorHandler) m_errorHandler(error);
}

// Starts opening and returns; the open handler runs later, from Update(), once the relay network
// is ready. Names are handed over before the connection is made, and the listen socket is created
// after it.
void Matching::Open(const OpenCondition& condition) {
    SetState(MatchingState::Opening);
    m_openCondition = condition;
    // The player may have changed the lists since the last time.
    if (m_friendListFile) {
        const FriendList lists = FriendList::Load(m_friendListFile(), &m_friendListProblem);
        // The lines left out are named, so that a player who mistyped the file can find them.
        if (!m_friendListProblem.empty()) std::fprintf(stderr, "%s\n", m_friendListProblem.c_str());
        m_service->SetFriendNames(lists.Friends());
        m_service->SetBlockedNames(lists.Blocked());
    }
    // Opening again after the service was lost starts a new session.
    m_service->EnsureConnected();
    m_service->SetSendBufferSize(m_sendBufferSize);
    m_listenSocket = m_service->CreateListenSocketP2P();
    // One switch covers both directions: asking for either send or receive lag enables
    // SetSendLag() and SetReceiveLag() alike. With the switch off those calls do nothing, and
    // m_lossSwitch governs the loss setters in the same way.
    m_lagSwitch = condition.sendLagSwitch != 0 || condition.receiveLagSwitch != 0;
    m_lossSwitch = condition.lossSwitch != 0;
}

void Matching::Close() {
    // A closed layer is in no group: leave the lobby it is still in, so that neither this machine
    // nor the others keep a member that is gone.
    if (m_room) {
        // The id is copied first because CleanUpRoom() releases m_room, and LeaveLobby() needs it
        // afterwards.
        const std::uint64_t lobby = m_room->GetId();
        CleanUpRoom();
        m_service->LeaveLobby(lobby);
    }
    if (m_listenSocket) {
        m_service->CloseListenSocket(m_listenSocket);
        m_listenSocket = 0;
    }
    if (m_closeHandler) m_closeHandler();
}

void Matching::Update() {
    // Comes first, because the callbacks it makes set the state and the pending result that the
    // switch below reads. An answer that arrives now can thus be reported in this same call.
    m_service->RunCallbacks();
    if (m_room) {
        m_ownId = m_service->GetSteamID();
        m_ownerId = m_service->GetLobbyOwner(m_room->GetId());
    } else {
        m_ownId = 0;
        m_ownerId = 0;
    }
    switch (m_state) {
    case MatchingState::Opening: {
        // Any status other than these leaves the state at Opening, and the next call asks again.
        // Once the relay is current, Connecting takes one more call before the open handler runs.
        int status = m_service->GetRelayNetworkStatus();
        if (status == kRelayFailed || status == kRelayCannotTry) {
            Error(kErrorNoRelay);
        } else if (status == kRelayCurrent) {
            SetState(MatchingState::Connecting);
        }
        break;
    }
    case MatchingState::Connecting:
        SetState(MatchingState::Connected);
        if (m_openHandler) m_openHandler();
        break;
    case MatchingState::RoomCreating: {
        // Stored by OnLobbyCreated(). RoomCreatingStartedup, the state before it, has no case
        // here, so nothing is reported while the service has yet to answer.
        RoomResult r = m_pendingResult();
        if (r != RoomResult::Success) {
            Report(RoomEvent::CreateRoom, m_subjectId, r);
            SetState(MatchingState::Error);
            return;
        }
        SetState(MatchingState::Joined);
        // The creator is also the first member, so success yields two events, CreateRoom and then
        // JoinRoom.
        Report(RoomEvent::CreateRoom, m_subjectId, RoomResult::Success);
        Report(RoomEvent::JoinRoom, m_subjectId, RoomResult::Success);
        break;
    }
    case MatchingState::RoomSearching: {
        RoomResult r = m_pendingResult();
        if (r != RoomResult::Success) {
            Report(RoomEvent::SearchRoom, m_ownId, r, nullptr, m_searchResult);
            SetState(MatchingState::Error);
            return;
        }
        SetState(MatchingState::Connected);
        Report(RoomEvent::SearchRoom, m_ownId, RoomResult::Success, nullptr, m_searchResult);
        break;
    }
    case MatchingState::Joining: {
        // Asked again on each call while connections are awaited, so the stored function must bear
        // repeating. That also lets a kick during the wait turn the join into a failure, as
        // OnLobbyChatMsg() replaces the function.
        RoomResult r = m_pendingResult();
        if (r != RoomResult::Success) {
            Report(m_pendingEvent, m_subjectId, r);
            SetState(MatchingState::Error);
            return;
        }
        if (m_ownerId != m_ownId) {
            // With three members already in the room, all three must have connected to this
            // machine before JoinRoom is reported. The return also skips the receive step below,
            // so no message reaches the handler ahead of the join event.
            for (auto& peer : m_peers)
                if (!peer.connected) return; // the join waits for every member's connection
            Report(m_pendingEvent, m_subjectId, RoomResult::Success);
            SetState(MatchingState::Joined);
            m_pendingEvent = RoomEvent::Nothing;
        } else {
            // The owner left before the join completed: the lobby the user asked for is gone.
            std::uint64_t lobby = m_room ? m_room->GetId() : 0;
            CleanUpRoom();
            if (lobby) m_service->LeaveLobby(lobby);
            Report(RoomEvent::JoinRoom, m_subjectId, RoomResult::RoomNotExist);
            SetState(MatchingState::Error);
            return;
        }
        break;
    }
    case MatchingState::ClosingJoin:
        SetState(MatchingState::Joined);
        Report(RoomEvent::CloseJoin, m_ownId, RoomResult::Success);
        break;
    case MatchingState::Left:
        // Called for its effect on m_subjectId, not for its result. With no room it sets 0, which
        // equals the m_ownId set above, so the clean-up runs in that case too.
        m_pendingResult();
        if (m_subjectId == m_ownId) CleanUpRoom();
        Report(RoomEvent::LeaveRoom, m_subjectId, RoomResult::Success);
        SetState(MatchingState::Connected);
        break;
    case MatchingState::Broadcasting:
        // The state changes before the report, so a handler that starts its next cast from inside
        // the event keeps the state that cast sets. The other casts below follow the same order.
        SetState(MatchingState::Connected);
        Report(RoomEvent::Broadcast, m_ownId, m_castResult);
        break;
    case MatchingState::Othercasting:
        SetState(MatchingState::Connected);
        Report(RoomEvent::Othercast, m_ownId, m_castResult);
        break;
    case MatchingState::Unicasting:
        SetState(MatchingState::Connected);
        Report(RoomEvent::Unicast, m_ownId, m_castResult);
        break;
    case MatchingState::Multicasting:
        SetState(MatchingState::Connected);
        Report(RoomEvent::Multicast, m_ownId, m_castResult, m_multicastTargets);
        break;
    case MatchingState::GetFriendList:
    case MatchingState::GetBlockList:
        // Runs the function DeliverList() stored, which calls the list handler itself; no room
        // event is reported for these two requests.
        m_pendingResult();
        SetState(m_previousState);
        break;
    default:
        break;
    }
    // One received message per frame.
    if (m_pollGroup) {
        PeerMessage message;
        if (m_service->ReceiveMessageOnPollGroup(m_pollGroup, message)) {
            m_subjectId = message.sender;
            auto size = static_cast<std::uint32_t>(message.payload->size());
            // Points at the bytes but shares ownership of the whole payload, so the data lives for
            // as long as the handler keeps the pointer.
            std::shared_ptr<void> buffer(message.payload, message.payload->data());
            Report(RoomEvent::Receive, message.sender, RoomResult::Success, nullptr, nullptr,
                   std::move(buffer), size);
        }
    }
}

std::vector<std::uint64_t> Matching::FriendIds(int flags) const {
    std::vector<std::uint64_t> ids;
    // A negative count from the service is taken as an empty list.
    int count = std::max(0, m_service->GetFriendCount(flags));
    for (int i = 0; i < count; ++i)
        ids.push_back(m_service->GetFriendByIndex(i, flags));
    return ids;
}

void Matching::RefreshBlockList() {
    // A new vector replaces the old one instead of changing it. Blocks are given by name and
    // resolved to ids by the service, so callers refresh just before they check a member.
    m_blockList = std::make_shared<std::vector<std::uint64_t>>(FriendIds(kFriendFlagBlocked));
}

void Matching::CreateRoom(const CreateRoomCondition& condition) {
    RefreshBlockList();
    m_pendingEvent = RoomEvent::CreateRoom;
    // Kept because the lobby does not exist yet: WriteMetadata() publishes these values when
    // OnLobbyCreated() reports success.
    m_createCondition = condition;
    SetState(MatchingState::RoomCreatingStartedup);
    m_pollGroup = m_service->CreatePollGroup();
    std::string password;
    if (condition.hasPassword) password = std::string(std::string_view(condition.password));
    m_service->CreateLobby(condition.visibility == 1 ? 1 : 2, condition.participantMax, password);
}

// Publishes what other machines search by and show. m_ownerId must already be that of the new
// lobby, since it is written here as hex and read back with ParseHex() by a search limited to
// friends.
void Matching::WriteMetadata(std::uint64_t lobby) {
    const CreateRoomCondition& c = m_createCondition;
    m_service->SetLobbyData(lobby, LobbyData::kGameMode, LobbyData::Hex(c.gameMode));
    m_service->SetLobbyData(lobby, LobbyData::kParticipantMin, std::to_string(c.participantMin));
    m_service->SetLobbyData(lobby, LobbyData::kParticipantMax, std::to_string(c.participantMax));
    m_service->SetLobbyData(lobby, LobbyData::kOwnerId, LobbyData::Hex(m_ownerId));
    // Only the fact that a password is needed is published; the service checks the password.
    if (c.hasPassword && !c.password.empty()) m_service->SetLobbyData(lobby, LobbyData::kRestricted, "1");
    // Attribute values are decimal, so that the numerical search filters compare them as numbers.
    for (std::size_t i = 0; i < c.attributes.size(); ++i)
        m_service->SetLobbyData(lobby, "attr" + std::to_string(i), std::to_string(c.attributes[i]));
    m_service->SetLobbyData(lobby, LobbyData::kBinSize, LobbyData::Hex(c.binData.size()));
    std::string blob;
    // Lobby values are text, so the binary block travels as Base64, with its size in bytes stored
    // beside it.
    EncodeBase64(c.binData.data(), c.binData.size(), blob);
    m_service->SetLobbyData(lobby, LobbyData::kBinData, blob);
}

// Builds up filters in the service, then sends the request; OnLobbyMatchList() receives the
// answer. A null condition means a default one, and the second argument is not used.
void Matching::SearchRoom(const SearchRoomCondition* condition, std::int32_t, std::uint32_t maxResults) {
    SearchRoomCondition c = condition ? *condition : SearchRoomCondition{};
    m_service->AddRequestLobbyListDistanceFilter(3);
    m_service->AddRequestLobbyListResultCountFilter(static_cast<int>(maxResults));
    m_friendFilter.reset();
    // A friends-only search ignores game mode, participant limits, password and attributes. Its
    // only test on the room is made on this machine, when the list arrives.
    if (c.friendsOnly == 1) {
        m_friendFilter = std::make_shared<std::vector<std::uint64_t>>(FriendIds(kFriendFlagImmediate));
    } else {
        m_service->AddRequestLobbyListStringFilter(LobbyData::kGameMode, LobbyData::Hex(c.gameMode), 0);
        if (c.participantMin != 0)
            m_service->AddRequestLobbyListNumericalFilter(LobbyData::kParticipantMin, c.participantMin, 2);
        if (c.participantMax != 0)
            m_service->AddRequestLobbyListNumericalFilter(LobbyData::kParticipantMax, c.participantMax, -2);
        // WriteMetadata() stores "1" under this key for rooms with a password, and comparison 3,
        // not equal, shuts those out.
        if (!c.passwordAllowed) m_service->AddRequestLobbyListNumericalFilter(LobbyData::kRestricted, 1, 3);
        for (auto& filter : c.attributeFilters) {
            std::string key = "attr" + std::to_string(filter.index);
            // Here 0 asks for an equal value, 2 for at least and -2 for at most. A filter from 7
            // to 7 needs one comparison, while one from 10 to 20 needs two on the same key, which
            // must both hold.
            if (filter.lowest == filter.highest) {
                m_service->AddRequestLobbyListNumericalFilter(key, filter.lowest, 0);
            } else {
                m_service->AddRequestLobbyListNumericalFilter(key, filter.lowest, 2);
                m_service->AddRequestLobbyListNumericalFilter(key, filter.highest, -2);
            }
        }
    }
    SetState(MatchingState::RoomSearchingStartedup);
    m_service->RequestLobbyList();
}

// Fixes the range now and leaves reading the accounts to the next Update(). A count of 0 means
// everything from `first` on. With 10 friends, first 7 and count 5, only 3 are left, so the count
// becomes 3. A negative or too high `first` gives an empty list, still reported as Success.
void Matching::DeliverList(int flags, std::int32_t first, std::uint32_t count, MatchingState state) {
    int total = m_service->GetFriendCount(flags);
    if (total < 0 || first < 0 || total < first) {
        count = 0;
    } else {
        auto available = static_cast<std::uint32_t>(total - first);
        if (count == 0 || count > available) count = available;
    }
    SetState(state);
    m_pendingResult = [this, flags, first, count] {
        auto list = std::make_shared<std::vector<NetworkAccountId>>();
        for (std::uint32_t i = 0; i < count; ++i)
            list->push_back(m_service->GetFriendByIndex(first + static_cast<int>(i), flags));
        auto& handler = flags == kFriendFlagImmediate ? m_friendListHandler : m_blockListHandler;
        if (handler) handler(list, count, RoomResult::Success);
        return RoomResult::Success;
    };
}

void Matching::GetFriendList(std::int32_t first, std::uint32_t count) {
    DeliverList(kFriendFlagImmediate, first, count, MatchingState::GetFriendList);
}

void Matching::GetBlockList(std::int32_t first, std::uint32_t count) {
    DeliverList(kFriendFlagBlocked, first, count, MatchingState::GetBlockList);
}

void Matching::JoinRoom(std::shared_ptr<IRoomInfo> room, std::string_view password) {
    // Names the event Update() will report once OnLobbyEnter() has moved the state to Joining; on
    // success it is reset to Nothing.
    m_pendingEvent = RoomEvent::JoinRoom;
    SetState(MatchingState::JoiningStartedup);
    RefreshBlockList();
    m_pollGroup = m_service->CreatePollGroup();
    // The lobby's owner side compares the password and refuses a wrong one.
    m_service->JoinLobby(room ? room->GetId() : 0, std::string(password));
}

void Matching::LeaveRoom() {
    m_pendingEvent = RoomEvent::LeaveRoom;
    // Set before the lobby is left: in this state OnConnectionStatusChanged() does not take a
    // closing connection for a broken link, which would end online play with an error.
    SetState(MatchingState::Left);
    if (m_room) {
        m_pendingResult = [] { return RoomResult::Success; };
        m_subjectId = m_service->GetSteamID();
        // m_room and the peers are still there after this call; Update() cleans them up when it
        // handles Left.
        m_service->LeaveLobby(m_room->GetId());
    } else {
        m_pendingResult = [this] {
            m_subjectId = 0;
            return RoomResult::RoomNotExist;
        };
    }
}

void Matching::CloseJoin() {
    // Without a room, or when the service refuses, the state stays as it is and no CloseJoin event
    // follows.
    if (m_room && m_service->SetLobbyJoinable(m_room->GetId(), false)) SetState(MatchingState::ClosingJoin);
}

// The four setters differ in the number passed on: 4 and 5 select send and receive lag, 2 and 3
// send and receive loss. The switches come from the condition given to Open(), so calls made
// before it have no effect unless an earlier Open() enabled them.
void Matching::SetSendLag(std::int32_t milliseconds) {
    if (!m_lagSwitch) return;
    m_sendLag = milliseconds;
    m_service->SetConfigValue(4, milliseconds);
}

void Matching::SetReceiveLag(std::int32_t milliseconds) {
    if (!m_lagSwitch) return;
    m_receiveLag = milliseconds;
    m_service->SetConfigValue(5, milliseconds);
}

void Matching::SetSendLoss(std::int32_t percent) {
    if (!m_lossSwitch) return;
    m_sendLoss = percent;
    m_service->SetConfigValue(2, percent);
}

void Matching::SetReceiveLoss(std::int32_t percent) {
    if (!m_lossSwitch) return;
    m_receiveLoss = percent;
    m_service->SetConfigValue(3, percent);
}

void Matching::OnLobbyCreated(std::uint32_t result, std::uint64_t lobby, bool ioFailure) {
    if (result == 1 && !ioFailure) {
        // Both ids are needed at once, by WriteMetadata() and by the member list, and cannot wait
        // for Update() to refresh them.
        m_ownId = m_service->GetSteamID();
        m_ownerId = m_service->GetLobbyOwner(lobby);
        WriteMetadata(lobby);
        if (!m_room) m_room = std::make_shared<Room>(m_service, lobby);
        RebuildMembers();
        // A new lobby holds nobody but its creator, so connections left from earlier are closed
        // and forgotten.
        for (auto& peer : m_peers)
            m_service->CloseConnection(peer.handle, 0);
        m_peers.clear();
        m_subjectId = m_ownId;
        m_pendingResult = [] { return RoomResult::Success; };
    } else {
        m_pendingResult = [] { return RoomResult::Failure; };
    }
    SetState(MatchingState::RoomCreating);
}

void Matching::RebuildMembers() {
    if (m_room) m_room->BuildMembers(m_ownerId, m_ownId, m_account.GetName());
}

// Ends the entry request one way or another: each path stores a result and moves to Joining, so
// refusals too are reported by Update(). Response 1 is the only success.
void Matching::OnLobbyEnter(std::uint64_t lobby, std::uint32_t response, bool ioFailure) {
    m_ownId = m_service->GetSteamID();
    m_ownerId = m_service->GetLobbyOwner(lobby);
    if (response != 1 || ioFailure) {
        RoomResult r = ioFailure ? RoomResult::Failure : MatchingLocal::MapEnterResponse(response);
        m_pendingResult = [r] { return r; };
    } else {
        if (!m_room) m_room = std::make_shared<Room>(m_service, lobby);
        RebuildMembers();
        // Players blocked by name are known by their accounts once the lobby's members are.
        RefreshBlockList();
        bool blocked = false;
        int count = m_service->GetNumLobbyMembers(lobby);
        for (int i = 0; i < count; ++i) {
            std::uint64_t id = m_service->GetLobbyMemberByIndex(lobby, i);
            if (id == 0 || id == m_ownId) continue;
            if (MatchingLocal::Contains(*m_blockList, id)) {
                blocked = true;
                break;
            }
            // Entered without a connection. The members already in the room dial the newcomer from
            // OnLobbyChatUpdate(), and this side accepts their calls; until this entry exists, a
            // call from that member would be turned away.
            if (!FindPeer(id)) m_peers.push_back({id, 0, 0, 0});
        }
        if (blocked) {
            // One blocked member is enough to give up the whole room. The clean-up also forgets
            // the peers gathered before that member was found.
            CleanUpRoom();
            m_service->LeaveLobby(lobby);
            m_pendingResult = [] { return RoomResult::Failure; };
        } else {
            m_pendingResult = [] { return RoomResult::Success; };
        }
    }
    SetState(MatchingState::Joining);
    m_subjectId = m_ownId;
}

void Matching::OnLobbyMatchList(const std::vector<std::uint64_t>& lobbies, bool, bool ioFailure) {
    // A list the service cut short is still a good answer: the rooms it names are the ones found.
    RoomResult r = ioFailure ? RoomResult::Failure : RoomResult::Success;
    m_pendingResult = [r] { return r; };
    std::vector<std::shared_ptr<IRoomInfo>> rooms;
    // Friends known by name are found among the members of the lobbies just listed.
    if (m_friendFilter) *m_friendFilter = FriendIds(kFriendFlagImmediate);
    for (std::uint64_t lobby : lobbies) {
        m_service->RequestLobbyData(lobby);
        // Compares only the owner id published in the lobby's data. With friends 7 and 9, a room
        // owned by 9 is kept and one owned by 4 is left out, even if 7 is a member of it.
        if (m_friendFilter) {
            std::uint64_t owner = LobbyData::ParseHex(m_service->GetLobbyData(lobby, LobbyData::kOwnerId));
            if (!MatchingLocal::Contains(*m_friendFilter, owner)) continue;
        }
        rooms.push_back(std::make_shared<RoomInfo>(m_service, lobby));
    }
    m_searchResult = std::make_shared<RoomInfoList>(std::move(rooms));
    SetState(MatchingState::RoomSearching);
}

void Matching::OnLobbyChatUpdate(std::uint64_t lobby, std::uint64_t changed, std::uint64_t,
                                 std::uint32_t state) {
    if (!m_room || lobby != m_room->GetId()) return;
    // The service may have no id to give; the old one is then kept, so that the comparisons with
    // `changed` below still recognise this player.
    if (std::uint64_t own = m_service->GetSteamID()) m_ownId = own;
    // Saved before the new owner is read, as it is the only way to notice a change. If owner 5
    // leaves and 6 takes over, the handler gets OtherLeaveRoom and then HostChanged, both with 5
    // as subject and 6 as owner.
    std::uint64_t previousOwner = m_ownerId;
    m_ownerId = m_service->GetLobbyOwner(lobby);
    RebuildMembers();
    auto reportLeave = [&] {
        Report(RoomEvent::OtherLeaveRoom, changed, RoomResult::Success);
        if (m_ownerId != previousOwner) Report(RoomEvent::HostChanged, changed, RoomResult::Success);
    };
    switch (state) {
    case 1:
        if (changed == m_ownId || changed == 0) return;
        RefreshBlockList();
        if (MatchingLocal::Contains(*m_blockList, changed)) {
            // Only the owner's kick is honoured, so only the owner sends one.
            if (m_ownerId == m_ownId) {
                // Sixteen bytes: the command in the first four, four zero bytes, then the target's
                // id from offset 8. OnLobbyChatMsg() reads the same offsets, so both must change
                // together.
                std::uint8_t kick[16] = {};
                std::uint32_t command = kKickCommand;
                std::memcpy(kick, &command, 4);
                std::memcpy(kick + 8, &changed, 8);
                m_service->SendLobbyChatMsg(lobby, kick, sizeof kick);
            }
            // Owner or not, this machine opens no connection to a blocked player and keeps no
            // entry for them, so no OtherJoinRoom is reported.
            return;
        }
        // The members already present make the call. OtherJoinRoom is not reported yet: that waits
        // until the connection stands.
        if (!FindPeer(changed)) m_peers.push_back({changed, m_service->ConnectP2P(changed), 1, 0});
        break;
    case 2:
        ClosePeer(changed, MatchingLocal::kCloseReasonApp);
        reportLeave();
        break;
    case 4:
        ClosePeer(changed, MatchingLocal::kCloseReasonApp);
        if (changed == m_ownId) {
            Error(kErrorDisconnected);
            return;
        }
        reportLeave();
        break;
    default:
        break;
    }
}

void Matching::OnLobbyChatMsg(std::uint64_t lobby, std::uint64_t sender,
                              const std::vector<std::uint8_t>& bytes) {
    if (!m_room) return;
    // Copied into a zeroed block so that the fixed offsets can be read from a message of any
    // length. A 4-byte message gives target 0, and bytes beyond 256 are ignored.
    std::uint8_t entry[256] = {};
    std::memcpy(entry, bytes.data(), std::min<std::size_t>(bytes.size(), sizeof entry));
    std::uint32_t command;
    std::uint64_t target;
    std::memcpy(&command, entry, 4);
    std::memcpy(&target, entry + 8, 8);
    // A kick counts only when the lobby's owner sent it.
    if (command != kKickCommand || target != m_ownId || sender != m_service->GetLobbyOwner(lobby)) return;
    CleanUpRoom();
    m_service->LeaveLobby(lobby);
    m_pendingResult = [] { return RoomResult::Failure; };
}

void Matching::OnServersDisconnected() {
    if (m_room) {
        m_service->LeaveLobby(m_room->GetId());
        m_room.reset();
    }
    // Needed even without a room: a poll group made for a create or join still under way has to go
    // as well.
    CleanUpRoom();
    Error(kErrorDisconnected);
}

// Releases this machine's side only; leaving the lobby is up to the caller. m_room goes first, so
// that a connection closing afterwards is not taken for a broken link with a member.
void Matching::CleanUpRoom() {
    m_room.reset();
    if (m_pollGroup) {
        m_service->DestroyPollGroup(m_pollGroup);
        m_pollGroup = 0;
    }
    for (auto& peer : m_peers)
        m_service->CloseConnection(peer.handle, 0);
    m_peers.clear();
}

bool Matching::IsLobbyMember(std::uint64_t id) const {
    if (!m_room || id == 0) return false;
    int count = m_service->GetNumLobbyMembers(m_room->GetId());
    for (int i = 0; i < count; ++i)
        if (m_service->GetLobbyMemberByIndex(m_room->GetId(), i) == id) return true;
    return false;
}

// The pointer leads into m_peers and is valid only until an entry is added or removed.
Matching::PeerConnection* Matching::FindPeer(std::uint64_t id) {
    for (auto& peer : m_peers)
        if (peer.id == id) return &peer;
    return nullptr;
}

void Matching::ClosePeer(std::uint64_t id, int reason) {
    for (auto it = m_peers.begin(); it != m_peers.end(); ++it) {
        if (it->id == id) {
            m_service->CloseConnection(it->handle, reason);
            m_peers.erase(it);
            return;
        }
    }
}

// Handles three stages: an incoming call, a connection that has just come up, and one that has
// ended. Other changes of state are ignored.
void Matching::OnConnectionStatusChanged(const ConnectionStatusChange& change) {
    PeerConnection* peer = FindPeer(change.remote);
    if (change.fromListenSocket && change.oldState == kConnNone) {
        if (change.newState != kConnConnecting) return;
        // A caller who is not known as a member is refused, and one already connected gets neither
        // an accept nor a close here.
        if (!peer)
            m_service->CloseConnection(change.connection, MatchingLocal::kCloseReasonApp);
        else if (!peer->connected)
            m_service->AcceptConnection(change.connection);
        return;
    }
    if ((change.oldState == kConnConnecting || change.oldState == kConnFindingRoute) &&
        change.newState == kConnConnected) {
        if (!peer) {
            m_service->CloseConnection(change.connection, MatchingLocal::kCloseReasonApp);
            return;
        }
        if (peer->connected) return;
        // For a member found on joining, this replaces the 0 stored in OnLobbyEnter(). Joining the
        // poll group is what lets Update() receive this peer's messages.
        peer->handle = change.connection;
        peer->connected = 1;
        m_service->SetConnectionPollGroup(change.connection, m_pollGroup);
        // Only members who entered after this player are announced; those already there are
        // covered by the JoinRoom event.
        if (peer->newcomer) Report(RoomEvent::OtherJoinRoom, peer->id, RoomResult::Success);
        return;
    }
    if ((change.oldState == kConnConnecting || change.oldState == kConnConnected) &&
        (change.newState == kConnClosedByPeer || change.newState == kConnProblemDetectedLocally)) {
        // Worked out before the erase below, which leaves `peer` invalid. The handle must match,
        // so the end of an old or surplus connection does not count against the member's current
        // one. This player must still be in the lobby too.
        bool broken = m_room && peer && peer->handle == change.connection && peer->connected &&
                      m_state != MatchingState::Left && IsLobbyMember(change.remote) &&
                      IsLobbyMember(m_service->GetSteamID());
        if (m_room && peer && peer->handle == change.connection)
            m_peers.erase(m_peers.begin() + (peer - m_peers.data()));
        m_service->CloseConnection(change.connection, MatchingLocal::kCloseReasonApp);
        // A member who leaves the lobby is forgotten before its connection closes; a connection
        // that closes while its member is still in the room is a broken link, and messages to and
        // from that member would be lost: online play ends here.
        if (broken) Error(kErrorDisconnected);
    }
}

// Hands the unsent data back for the caller to send again. The bytes are copied, so the handler
// may keep them after the cast returns. m_pendingEvent and m_lastSize must be set beforehand. The
// state is left alone, so no completion event follows for this cast.
void Matching::ReportSendBufferFull(const void* data, std::vector<std::uint64_t> recipients) {
    auto* bytes = static_cast<const std::uint8_t*>(data);
    m_lastUnsent = std::make_shared<std::vector<std::uint8_t>>(bytes, bytes + m_lastSize);
    m_lastRecipients = std::make_shared<AccountIdList>(std::move(recipients));
    std::shared_ptr<void> buffer(m_lastUnsent, m_lastUnsent->data());
    Report(m_pendingEvent, m_ownId, RoomResult::SendBufferFull, m_lastRecipients, nullptr, std::move(buffer),
           m_lastSize);
}

// Returns false only when a reliable send finds the buffer full. With peers A, B and C and the
// buffer full at B, A has the message already and the report names B and C, so a retry to those
// two sends nothing twice. With no peers the cast succeeds at once.
bool Matching::SendToAll(const void* data, std::uint32_t size, bool reliable, MatchingState done) {
    m_lastSize = size;
    m_castResult = RoomResult::Success;
    int flags = reliable ? MatchingLocal::kSendReliable : 0;
    for (std::size_t i = 0; i < m_peers.size(); ++i) {
        int r = m_service->SendMessageToConnection(m_peers[i].handle, data, size, flags);
        if (r == kResultLimitExceeded && reliable) {
            std::vector<std::uint64_t> recipients;
            for (std::size_t j = i; j < m_peers.size(); ++j)
                recipients.push_back(m_peers[j].id);
            ReportSendBufferFull(data, std::move(recipients));
            return false;
        }
        // A member whose send fails is skipped (its connection is going, and its departure is
        // reported by the lobby); the cast's outcome is that of the send to the last member. Where
        // that one fails, the cast reports a failure rather than leaving its caller waiting for a
        // completion that never comes.
        m_castResult = r == kResultOK || i + 1 < m_peers.size() ? RoomResult::Success : RoomResult::Failure;
    }
    SetState(done);
    return true;
}

void Matching::Broadcast(const void* data, std::uint32_t size, bool reliable) {
    m_pendingEvent = RoomEvent::Broadcast;
    if (!SendToAll(data, size, reliable, MatchingState::Broadcasting)) return;
    auto* bytes = static_cast<const std::uint8_t*>(data);
    auto copy = std::make_shared<std::vector<std::uint8_t>>(bytes, bytes + size);
    std::shared_ptr<void> buffer(copy, copy->data());
    // The sender gets its own message directly, before the Broadcast completion that Update()
    // reports. When the buffer was full this point is not reached, and no own copy is delivered.
    Report(RoomEvent::Receive, m_ownId, RoomResult::Success, nullptr, nullptr, std::move(buffer), size);
}

void Matching::Othercast(const void* data, std::uint32_t size, bool reliable) {
    m_pendingEvent = RoomEvent::Othercast;
    SendToAll(data, size, reliable, MatchingState::Othercasting);
}

void Matching::Unicast(NetworkAccountId target, const void* data, std::uint32_t size, bool reliable) {
    m_pendingEvent = RoomEvent::Unicast;
    m_lastSize = size;
    PeerConnection* peer = FindPeer(target);
    if (!peer) {
        // A member who has just left has no connection any more: nothing goes out, and the send is
        // done (its departure is reported by the lobby, not by the send).
        m_castResult = RoomResult::Success;
        SetState(MatchingState::Unicasting);
        return;
    }
    int r = m_service->SendMessageToConnection(peer->handle, data, size, reliable ? MatchingLocal::kSendReliable : 0);
    // An unreliable send that meets the limit is not handed back: it falls through and completes
    // as a Failure.
    if (r == kResultLimitExceeded && reliable) {
        ReportSendBufferFull(data, {target});
        return;
    }
    m_castResult = r == kResultOK ? RoomResult::Success : RoomResult::Failure;
    SetState(MatchingState::Unicasting);
}

// Works from the back of a copy of the targets, removing each one dealt with. The loop ends
// normally only when the list is empty, so the list that Update() passes with the completion event
// has no entries.
void Matching::Multicast(const std::vector<NetworkAccountId>& targets, const void* data, std::uint32_t size,
                         bool reliable) {
    m_pendingEvent = RoomEvent::Multicast;
    m_lastSize = size;
    m_castResult = RoomResult::Success;
    m_multicastTargets = std::make_shared<AccountIdList>(targets);
    auto& list = *m_multicastTargets;
    while (!list.empty()) {
        std::uint64_t target = list.back();
        PeerConnection* peer = FindPeer(target);
        if (!peer) {
            list.pop_back();
            continue;
        }
        int r = m_service->SendMessageToConnection(peer->handle, data, size, reliable ? MatchingLocal::kSendReliable : 0);
        if (r == kResultLimitExceeded && reliable) {
            std::vector<std::uint64_t> recipients{target};
            // Starts one past the back because `target` is already listed. With targets 1, 2 and 3
            // and the buffer full at 2, 3 has been sent and the report names 2 and then 1.
            for (auto it = list.rbegin() + 1; it != list.rend(); ++it)
                recipients.push_back(*it);
            ReportSendBufferFull(data, std::move(recipients));
            return;
        }
        // A target that has left, or whose send fails, is dropped without a retry: a multicast
        // always completes.
        list.pop_back();
    }
    SetState(MatchingState::Multicasting);
}

} // namespace net::STEAM

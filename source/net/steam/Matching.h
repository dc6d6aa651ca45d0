// The matching interface over the project's lobby service: a room is a lobby, its public
// description is lobby metadata, members reach each other over relayed peer-to-peer connections,
// and the kick of a blocked user travels as lobby chat. A small state machine turns the service's
// callbacks into room events, all delivered from Update() on the calling thread.
#pragma once

#include "net/IMatching.h"
#include "net/steam/Account.h"
#include "net/steam/Room.h"
#include "net/steam/Service.h"

#include <functional>
#include <string>

namespace net::STEAM {

// The numbers are written out, so a state added in the middle does not silently shift the others.
// A new one takes the next free value, 31.
enum class MatchingState : std::int32_t {
    Idoling = 0,
    Opening = 1,
    Connecting = 2,
    Connected = 3,
    RoomCreatingStartedup = 4,
    RoomCreating = 5,
    RoomSearchingStartedup = 6,
    RoomSearching = 7,
    FriendRoomSearchingStartedup = 8,
    FriendRoomSearching = 9,
    JoiningStartedup = 10,
    Joining = 11,
    Joined = 12,
    ClosingJoin = 13,
    Leaving = 14,
    Left = 15,
    Disconnecting = 16,
    Closing = 17,
    Broadcast = 18,
    Broadcasting = 19,
    Othercast = 20,
    Othercasting = 21,
    Unicast = 22,
    Unicasting = 23,
    Multicast = 24,
    Multicasting = 25,
    Error = 26,
    GetFriendList = 27,
    GetBlockList = 28,
    FriendRoomSearch = 29,
    ConnectingGame = 30,
};

const char* MatchingStateName(MatchingState state);

// The lobby chat message that asks one member to leave.
constexpr std::uint32_t kKickCommand = 0xBEEF0147u;

// ServiceListener is a private base, so the conversion to a listener works only inside this class.
// Outside code can neither register a Matching as a listener nor call the callbacks through it.
class Matching : public IMatching, private ServiceListener {
public:
    // The service is shared because Room and RoomInfo keep the same pointer. A room or search
    // result that a caller still holds can go on asking the service after this object is gone.
    explicit Matching(std::shared_ptr<Service> service);
    ~Matching() override;

    // The process-wide matching object. Its service is a connection to the lobby server named by
    // the environment variable MASU_LOBBY ("host:port", default 127.0.0.1:27600), under the name
    // in MASU_NAME (default: the login name).
    static IMatching& GetInstance();

    void Open(const OpenCondition& condition) override;
    void Close() override;
    void Update() override;
    void CreateRoom(const CreateRoomCondition& condition) override;
    void SearchRoom(const SearchRoomCondition* condition, std::int32_t unused,
                    std::uint32_t maxResults) override;
    // Declaring these two hides the overloads of the same names inherited from IMatching. The
    // using-declarations below make those callable on a Matching again.
    void GetFriendList(std::int32_t first, std::uint32_t count) override;
    void GetBlockList(std::int32_t first, std::uint32_t count) override;
    using IMatching::GetBlockList;
    using IMatching::GetFriendList;
    void JoinRoom(std::shared_ptr<IRoomInfo> room, std::string_view password) override;
    void LeaveRoom() override;
    void CloseJoin() override;
    void Broadcast(const void* data, std::uint32_t size, bool reliable) override;
    void Othercast(const void* data, std::uint32_t size, bool reliable) override;
    void Unicast(NetworkAccountId target, const void* data, std::uint32_t size, bool reliable) override;
    void Multicast(const std::vector<NetworkAccountId>& targets, const void* data, std::uint32_t size,
                   bool reliable) override;
    // Empty while no room is held. The caller shares ownership, so a room it keeps stays valid
    // after this object drops its own reference.
    std::shared_ptr<IRoom> GetCurrentRoom() const override { return m_room; }
    std::uint32_t GetSendBufferSize() const override { return m_sendBufferSize; }
    // Stores the number and nothing more; the call itself does not reach the service.
    void SetSendBufferSize(std::uint32_t bytes) override { m_sendBufferSize = bytes; }
    void SetSendLag(std::int32_t milliseconds) override;
    void SetReceiveLag(std::int32_t milliseconds) override;
    void SetSendLoss(std::int32_t percent) override;
    void SetReceiveLoss(std::int32_t percent) override;
    // Says yes for every size, so it cannot be used to pace sending. A full buffer shows up only
    // in the send itself, where the service answers kResultLimitExceeded.
    bool CanSend(std::uint32_t) const override { return true; }
    // Each handler has a single slot: setting one replaces the earlier one, and an empty function
    // clears it.
    void SetOpenHandler(OpenHandler handler) override { m_openHandler = std::move(handler); }
    void SetCloseHandler(CloseHandler handler) override { m_closeHandler = std::move(handler); }
    void SetErrorHandler(ErrorHandler handler) override { m_errorHandler = std::move(handler); }
    void SetRoomEventHandler(RoomEventHandler handler) override { m_roomEventHandler = std::move(handler); }
    void SetFriendListHandler(AccountListHandler handler) override {
        m_friendListHandler = std::move(handler);
    }
    void SetBlockListHandler(AccountListHandler handler) override { m_blockListHandler = std::move(handler); }

    // Where every Open reads the player's friend and block lists (FriendList): a function that
    // gives the file's path. Without one the service keeps the lists it was given.
    void SetFriendListFile(std::function<std::string()> path) { m_friendListFile = std::move(path); }
    // What the last read of the lists refused (file and line), empty when nothing.
    const std::string& GetFriendListProblem() const { return m_friendListProblem; }

    MatchingState GetState() const { return m_state; }
    // Dereferences without a check, so the constructor needs a non-null service.
    Service& GetService() { return *m_service; }
    Account& GetAccount() { return m_account; }

private:
    // Ties a user id to the handle under which the service knows the connection. A handle of 0
    // means no connection, the same value Service::ConnectP2P returns when its table is full.
    struct PeerConnection {
        std::uint64_t id = 0;
        std::uint32_t handle = 0;
        std::uint8_t newcomer = 0;
        std::uint8_t connected = 0;
    };

    // Service callbacks.
    void OnLobbyCreated(std::uint32_t result, std::uint64_t lobby, bool ioFailure) override;
    // Service passes false for ioFailure here and in the callbacks for creation and search. Losing
    // the link arrives as OnServersDisconnected instead.
    void OnLobbyEnter(std::uint64_t lobby, std::uint32_t response, bool ioFailure) override;
    void OnLobbyMatchList(const std::vector<std::uint64_t>& lobbies, bool cut, bool ioFailure) override;
    // The service does not edit its lobby view for this event. Members change when a snapshot
    // arrives or LeaveLobby runs, so a list rebuilt here shows what the view holds at that moment.
    void OnLobbyChatUpdate(std::uint64_t lobby, std::uint64_t changed, std::uint64_t makingChange,
                           std::uint32_t state) override;
    // The bytes belong to the service's dispatcher and end with the call; copy what is needed
    // later.
    void OnLobbyChatMsg(std::uint64_t lobby, std::uint64_t sender,
                        const std::vector<std::uint8_t>& bytes) override;
    // The service marks itself disconnected before calling this, so it dispatches nothing more
    // until a new link is attached.
    void OnServersDisconnected() override;
    // The service has already updated its own table by now. When a flooding peer is dropped the
    // entry is even gone, so the handle in the change is no longer known to the service.
    void OnConnectionStatusChanged(const ConnectionStatusChange& change) override;

    void SetState(MatchingState state);
    void Report(RoomEvent event, std::uint64_t subject, RoomResult result,
                std::shared_ptr<AccountIdList> ids = nullptr, std::shared_ptr<IRoomInfoList> rooms = nullptr,
                std::shared_ptr<void> data = nullptr, std::uint32_t size = 0);
    void ReportSendBufferFull(const void* data, std::vector<std::uint64_t> recipients);
    void Error(MatchingError error);
    void RefreshBlockList();
    void RebuildMembers();
    void CleanUpRoom();
    void ClosePeer(std::uint64_t id, int reason);
    PeerConnection* FindPeer(std::uint64_t id);
    bool IsLobbyMember(std::uint64_t id) const;
    void WriteMetadata(std::uint64_t lobby);
    bool SendToAll(const void* data, std::uint32_t size, bool reliable, MatchingState done);
    // The flag selects one list as a whole: Service knows kFriendFlagImmediate and
    // kFriendFlagBlocked and gives an empty list for any other value, including a combination of
    // the two.
    std::vector<std::uint64_t> FriendIds(int flags) const;
    void DeliverList(int flags, std::int32_t first, std::uint32_t count, MatchingState state);

    std::shared_ptr<Service> m_service;
    Account m_account;
    std::shared_ptr<Room> m_room;
    std::shared_ptr<std::vector<std::uint8_t>> m_lastUnsent;
    std::shared_ptr<AccountIdList> m_lastRecipients;
    std::uint32_t m_lastSize = 0;
    // 512 * 1024 bytes. The limit that refuses a send is checked by the service against a field of
    // its own.
    std::uint32_t m_sendBufferSize = 524288;
    OpenHandler m_openHandler;
    CloseHandler m_closeHandler;
    ErrorHandler m_errorHandler;
    RoomEventHandler m_roomEventHandler;
    AccountListHandler m_friendListHandler;
    AccountListHandler m_blockListHandler;
    OpenCondition m_openCondition;
    CreateRoomCondition m_createCondition;
    // Starts as an empty list rather than null, so it can be read before the first multicast.
    std::shared_ptr<AccountIdList> m_multicastTargets = std::make_shared<AccountIdList>();
    MatchingState m_state = MatchingState::Idoling;
    MatchingState m_previousState = MatchingState::Idoling;
    RoomEvent m_pendingEvent = RoomEvent::Nothing;
    RoomResult m_castResult = RoomResult::Success;
    bool m_lagSwitch = false;
    bool m_lossSwitch = false;
    std::int32_t m_sendLag = 0, m_receiveLag = 0, m_sendLoss = 0, m_receiveLoss = 0;
    // Empty at the start; calling an empty std::function throws, so test it first.
    std::function<RoomResult()> m_pendingResult;
    // An id of 0 means nobody. The service refuses a welcome for account 0 and answers 0 for the
    // owner of a lobby it does not know.
    std::uint64_t m_subjectId = 0, m_ownId = 0, m_ownerId = 0;
    std::shared_ptr<IRoomInfoList> m_searchResult;
    // 0 means not listening, and Service::CloseListenSocket ignores it.
    std::uint32_t m_listenSocket = 0;
    // 0 means no group; the service delivers no message for it.
    std::uint32_t m_pollGroup = 0;
    std::function<std::string()> m_friendListFile;
    std::string m_friendListProblem;
    // Unlike m_blockList this starts as null, so it needs a test before it is dereferenced.
    std::shared_ptr<std::vector<std::uint64_t>> m_friendFilter;
    std::shared_ptr<std::vector<std::uint64_t>> m_blockList = std::make_shared<std::vector<std::uint64_t>>();
    // The entries are held by value, so a pointer to one does not survive an insertion or removal;
    // look the peer up again afterwards.
    std::vector<PeerConnection> m_peers;
};

} // namespace net::STEAM

// The game's single entry to online play: typed game messages over the matching interface (the
// framing, the sequence counters, coroutine and queued sends, the resend after a full buffer, the
// receive list) and the life of a group (open, create, search, enter, leave, close, members, lost
// connection and the return to the title).
#pragma once

#include "net/Coroutine.h"
#include "net/GameLink.h"
#include "net/IMatching.h"

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace net {

class SyncGamepad;

class QXMatching {
public:
    enum class Type : std::int32_t { Type0 = 0, Type1 = 1 };
    enum GoToTitleReason : std::int32_t {
        LostConnection = 0,
        TitleLost = 1,
        MemberLeft = 2,
        OnlyOneLeft = 3,
        FewerMembers = 4,
        MoreMembers = 5,
        NoInput = 6,
    };
    // Message tags: 0-9 carry a sequence in the bits above the low byte, 10-24 do not.
    enum Tag : std::int32_t {
        TagHost = 0,
        TagClient = 1,
        TagPad = 2,
        TagOneshot = 3,
        TagOneshotAck = 4,
        TagKey = 5,
        TagSkip = 6,
        TagTextEnd = 7,
        TagValue = 8,
        TagDecisionStop = 9,
        TagContinueBytes = 19,
    };
    static constexpr std::size_t kHeaderSize = 8;
    // The largest game message (the setup's member record) is 6104 bytes with its header.
    static constexpr std::size_t kMaxMessageSize = 65536;
    static constexpr std::size_t kMaxReceived = 1024;
    // Messages of one unsequenced kind kept untaken; beyond that the oldest of the kind goes.
    static constexpr std::size_t kMaxPerKind = 64;
    static constexpr std::size_t kMaxQueued = 1024;

    struct Sequences {
        std::int32_t barrier = 0;
        std::int32_t pad = 0;
        std::int32_t oneshot = 0;
        std::int32_t decision = 0;
        std::int32_t value = 0;
    };
    struct ReceiveData {
        std::uint64_t sender = 0;
        std::vector<std::uint8_t> bytes; // header included
    };
    using SendCallback = std::function<void(RoomResult)>;
    struct TransData {
        std::vector<std::uint8_t> bytes;
        std::int32_t route = 0; // 0 all other members, 1 one member
        std::vector<std::uint64_t> recipients;
        SendCallback callback;
    };
    struct TransEmptyData {
        std::uint8_t unused;
    };
    struct MemberUpdate {
        bool ownerChanged = false;
        std::vector<std::uint64_t> joined;
        std::vector<std::uint64_t> left;
        std::vector<std::shared_ptr<IMember>> members;
    };

    QXMatching(IMatching& matching, IGameLink& game);
    ~QXMatching();
    QXMatching(const QXMatching&) = delete;
    QXMatching& operator=(const QXMatching&) = delete;

    IMatching& GetMatching() { return m_matching; }
    IGameLink& GetGame() { return *m_game; }
    void SetGame(IGameLink& game) { m_game = &game; }
    Sequences& GetSequences() { return m_sequences; }
    void ResetSequences() { m_sequences = {}; }
    void AttachSyncGamepad(SyncGamepad* pad) { m_syncGamepad = pad; }
    SyncGamepad* GetSyncGamepad() { return m_syncGamepad; }

    // The frame loop's online step while the layer is active: the matching interface's update, then
    // one waiting resend.
    void FrameUpdate();
    bool IsActive() const { return m_active; }
    bool IsOpened() const { return m_opened; }
    // The matching type the layer was opened with.
    Type GetType() const { return m_type; }

    // Game messages.
    static std::int32_t MakeKind(std::int32_t sequence, std::int32_t tag) { return (sequence << 8) | tag; }
    bool SendData(const BehaviourPtr& behaviour, std::int32_t kind, const void* payload, std::uint32_t size);
    bool SendSignal(const BehaviourPtr& behaviour, std::int32_t kind) {
        return SendData(behaviour, kind, nullptr, 0);
    }
    bool SendDataTo(const BehaviourPtr& behaviour, std::uint64_t member, std::int32_t kind,
                    const void* payload, std::uint32_t size);
    bool SendSignalTo(const BehaviourPtr& behaviour, std::uint64_t member, std::int32_t kind) {
        return SendDataTo(behaviour, member, kind, nullptr, 0);
    }
    void PostData(std::int32_t kind, const void* payload, std::uint32_t size, SendCallback callback);
    void PostSignal(std::int32_t kind, SendCallback callback) {
        PostData(kind, nullptr, 0, std::move(callback));
    }
    void PostDataTo(std::uint64_t member, const void* payload, std::uint32_t size, SendCallback callback);
    bool IsSendIdle() const;
    std::shared_ptr<ReceiveData> TakeReceivedData(std::int32_t kind);
    template <class T> std::pair<std::uint64_t, std::shared_ptr<T>> TakeReceivedAs(std::int32_t kind);
    std::pair<std::uint64_t, std::shared_ptr<bool>> ReceiveBoolData(std::int32_t kind);
    std::size_t ReceivedCount() const { return m_received.size(); }
    // Drops received sequenced messages of a family whose sequence is behind the counter: nobody
    // will take them any more.
    void DropStale(std::int32_t firstTag, std::int32_t lastTag, std::int32_t sequence);

    // Groups.
    bool Open(const BehaviourPtr& behaviour, Type type);
    bool Close(const BehaviourPtr& behaviour);
    bool CreateGroup(const BehaviourPtr& behaviour, const CreateRoomCondition& condition);
    bool SearchGroup(const BehaviourPtr& behaviour, const SearchRoomCondition* condition);
    std::shared_ptr<IRoomInfoList> GetFoundGroups() const { return m_foundRooms; }
    std::array<std::uint8_t, 104> ReadGroupInfo(const std::shared_ptr<IRoomInfo>& room) const;
    bool EnterGroup(const BehaviourPtr& behaviour, std::shared_ptr<IRoomInfo> room,
                    std::string_view password);
    std::int32_t GetEnterResult() const { return m_enterResult; }
    bool LeaveGroup(const BehaviourPtr& behaviour);
    bool LeaveGroupAll(const BehaviourPtr& behaviour);
    bool CloseGroupEntry(const BehaviourPtr& behaviour);
    std::shared_ptr<IRoom> GetCurrentRoom() const { return m_matching.GetCurrentRoom(); }
    bool IsInGroup() const { return GetCurrentRoom() != nullptr; }
    std::shared_ptr<IMember> GetSelfMember() const;
    std::shared_ptr<IMember> GetOwnerMember() const;
    std::shared_ptr<IMember> FindMember(std::uint64_t id) const;
    bool IsSelf(std::uint64_t id) const;
    std::int32_t GetMemberCount() const;
    // True when every current member of the room is among the ids (those of departed members do not
    // count).
    bool AllMembersIn(const std::set<std::uint64_t>& ids) const;
    MemberUpdate UpdateMemberList();

    bool IsConnectionLost() const { return m_connectionLost; }
    // A peer broke the protocol: handled like a lost connection.
    void MarkConnectionLost() { m_connectionLost = true; }
    bool CheckConnectionLost();
    std::int32_t GetLastError() const { return m_lastError; }
    // The board game's member check: a member who left while one of its players was still in play
    // abandons the game (reason 2), one whose departure was expected marks its players as left;
    // when fewer than two players have a member or a departure, the game ends (reason 3).
    bool CheckMemberDepartures();

    void SetCurrentMain(BehaviourPtr main) { m_main = std::move(main); }
    // Abandons the online game. The return starts at the next FrameUpdate, outside every script
    // step, so that the coroutine that asked for it can end first.
    void GoToTitle(GoToTitleReason reason);
    bool IsGoingToTitle() const { return m_goingToTitle || m_returnPending; }
    static int TextIdOf(GoToTitleReason reason);

private:
    class CoStandardRoomEvent;
    class CoGoToTitle;
    struct Waiter {
        RoomEvent event = RoomEvent::Nothing;
        SendCallback callback;
    };
    struct Resend {
        std::vector<std::uint8_t> bytes;
        std::int32_t route = 0;
        std::vector<std::uint64_t> recipients;
        bool inFlight = false;
    };

    void OnRoomEvent(RoomEvent event, std::uint64_t subject, std::shared_ptr<AccountIdList> ids,
                     std::shared_ptr<IRoomInfoList> rooms, std::shared_ptr<void> data, std::uint32_t size,
                     RoomResult result);
    void OnError(MatchingError error);
    void OnReceive(std::uint64_t sender, const std::uint8_t* bytes, std::uint32_t size);
    void StoreMembers();
    void ClearSendState();
    void Reset();
    bool LeaveInProgress() const {
        return m_roomWaiter.event == RoomEvent::LeaveRoom && m_roomWaiter.callback;
    }
    std::vector<std::uint8_t> Frame(std::int32_t kind, const void* payload, std::uint32_t size) const;
    void Transmit(const std::vector<std::uint8_t>& bytes, std::int32_t route, std::uint64_t member);
    bool StartStandard(const BehaviourPtr& behaviour, RoomEvent event,
                       const std::function<void()>& operation);

    IMatching& m_matching;
    IGameLink* m_game;
    SyncGamepad* m_syncGamepad = nullptr;
    Sequences m_sequences;

    Type m_type = Type::Type1;
    bool m_active = false;
    bool m_opened = false;
    bool m_connectionLost = false;
    std::int32_t m_lastError = 0;
    Waiter m_joinWaiter;
    std::function<void(std::shared_ptr<IRoomInfoList>, RoomResult)> m_searchCallback;
    std::shared_ptr<IRoomInfoList> m_foundRooms;
    std::int32_t m_enterResult = -1;
    std::vector<std::uint64_t> m_memberIds;
    std::uint64_t m_ownerId = 0;

    std::deque<std::shared_ptr<ReceiveData>> m_received;
    std::deque<std::shared_ptr<TransData>> m_sendQueue;
    Waiter m_sendWaiter;
    Waiter m_roomWaiter;
    std::deque<Resend> m_resends;

    BehaviourPtr m_main;
    bool m_goingToTitle = false;
    bool m_returnPending = false;
    GoToTitleReason m_returnReason = LostConnection;
    void StartReturn(GoToTitleReason reason);
};

template <class T>
std::pair<std::uint64_t, std::shared_ptr<T>> QXMatching::TakeReceivedAs(std::int32_t kind) {
    static_assert(std::is_trivially_copyable_v<T>);
    auto data = TakeReceivedData(kind);
    if (!data) return {0, nullptr};
    auto value = std::make_shared<T>();
    std::memset(static_cast<void*>(value.get()), 0, sizeof(T));
    std::size_t payload = data->bytes.size() - kHeaderSize;
    std::memcpy(static_cast<void*>(value.get()), data->bytes.data() + kHeaderSize,
                std::min(payload, sizeof(T)));
    return {data->sender, value};
}

// The process-wide online facade, over the process-wide matching object.
QXMatching& QXMatchingInstance();
// Connects the process-wide facade to the game (before the first online operation).
void SetGameLink(IGameLink* game);

} // namespace net

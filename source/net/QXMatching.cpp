/*
 * Runs the online session on top of the matching service: opening, groups, framed messages and the
 * way back to the title. An operation registers a waiter, starts the service call and pushes a
 * coroutine on the caller's behaviour; FrameUpdate polls the service, whose events reach
 * OnRoomEvent and release the waiter. Failures meet in m_connectionLost, which ends the waits and
 * which callers turn into a return with CheckConnectionLost. Open has to come first, since
 * FrameUpdate does not poll an inactive layer. The return is only noted by GoToTitle and begins in
 * the next FrameUpdate.
 */
#include "net/QXMatching.h"

#include "net/GameRecordLink.h"
#include "net/SyncGamepad.h"
#include "net/steam/Matching.h"

#include <algorithm>

namespace net {

namespace QXMatchingLocal {

// Messages with these tags carry a sequence number above the low byte of their kind; for other
// tags the kind is the bare tag.
bool IsSequenced(std::int32_t tag) {
    return tag >= 0 && tag <= 9;
}

bool ResultIsSuccess(RoomResult result) {
    // -9 is not reported by any matching layer; where a send result is judged it counts as success.
    return result == RoomResult::Success || static_cast<std::int32_t>(result) == -9;
}

} // namespace QXMatchingLocal

// Waits for one room event that reports an operation; any result but success marks the connection
// lost.
class QXMatching::CoStandardRoomEvent : public Coroutine {
public:
    explicit CoStandardRoomEvent(QXMatching& owner) : m_owner(owner) {}
    void Done(RoomResult result) {
        m_result = result;
        m_done = true;
    }
    // True means wait another frame. The lost connection is tested first because OnError drops the
    // waiters without calling them, so Done would not come and the wait would hang.
    bool operator()() override {
        if (m_owner.m_connectionLost) return false;
        if (!m_done) return true;
        if (!QXMatchingLocal::ResultIsSuccess(m_result)) m_owner.m_connectionLost = true;
        return false;
    }

private:
    QXMatching& m_owner;
    bool m_done = false;
    RoomResult m_result = RoomResult::Success;
};

// Both buffers are set to 64 KiB. The handlers capture this object, so the destructor has to take
// them out again; the event handler drops the owner and self ids, which nothing here uses.
QXMatching::QXMatching(IMatching& matching, IGameLink& game) : m_matching(matching), m_game(&game) {
    m_matching.SetSendBufferSize(65536);
    m_matching.SetReceiveBufferSize(65536);
    m_matching.SetErrorHandler([this](MatchingError error) { OnError(error); });
    m_matching.SetRoomEventHandler([this](RoomEvent event, std::uint64_t subject, std::uint64_t,
                                          std::uint64_t, std::shared_ptr<AccountIdList> ids,
                                          std::shared_ptr<IRoomInfoList> rooms, std::shared_ptr<void> data,
                                          std::uint32_t size, RoomResult result) {
        OnRoomEvent(event, subject, std::move(ids), std::move(rooms), std::move(data), size, result);
    });
}

QXMatching::~QXMatching() {
    m_matching.SetErrorHandler(nullptr);
    m_matching.SetRoomEventHandler(nullptr);
    m_matching.SetOpenHandler(nullptr);
    m_matching.SetCloseHandler(nullptr);
    m_matching.SetFriendListHandler(nullptr);
}

// ---- Frames and messages ----

void QXMatching::FrameUpdate() {
    // A return asked for since the last frame begins here, outside the coroutine that asked,
    // because it freezes behaviours and changes the main one's coroutine stack. It stands before
    // the activity test so that a layer already closed can still go back to the title.
    if (m_returnPending) {
        m_returnPending = false;
        StartReturn(m_returnReason);
    }
    if (!m_active) return;
    // Events are handled inside this call and may finish the resend at the front of the queue, so
    // the next one can leave in the same frame.
    m_matching.Update();
    // Messages that found the send buffer full go out again one at a time, oldest first, and each
    // only to the members that have not had it yet; the oldest leaves the queue when its resend has
    // completed, so the order stays even when a resend finds the buffer full again.
    if (!m_resends.empty() && !m_resends.front().inFlight &&
        m_matching.CanSend(static_cast<std::uint32_t>(m_resends.front().bytes.size()))) {
        // The mark goes up before the send, so that OnRoomEvent takes the outcome for this entry
        // and FrameUpdate does not send it twice. The reference stays good through the send, as
        // outcomes arrive from Update() and not from within the send itself.
        Resend& resend = m_resends.front();
        resend.inFlight = true;
        auto size = static_cast<std::uint32_t>(resend.bytes.size());
        // Route 1 goes to its single recipient. Route 0 goes to the listed members that still lack
        // the message, or to all others again when the refusal named nobody.
        if (resend.route == 1 && !resend.recipients.empty())
            m_matching.Unicast(resend.recipients.front(), resend.bytes.data(), size, true);
        else if (!resend.recipients.empty())
            m_matching.Multicast(resend.recipients, resend.bytes.data(), size, true);
        else
            m_matching.Othercast(resend.bytes.data(), size, true);
    }
}

// The kind leads as four bytes, lowest first, and the payload follows the header. Kind 0x0503
// becomes 03 05 00 00, which is tag 3 with sequence 5. Readers copy these bytes straight into an
// integer, which fits little-endian machines. The payload may be null when size is 0.
std::vector<std::uint8_t> QXMatching::Frame(std::int32_t kind, const void* payload,
                                            std::uint32_t size) const {
    std::vector<std::uint8_t> bytes(kHeaderSize + size, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(kind) >> (8 * i));
    if (size) std::memcpy(bytes.data() + kHeaderSize, payload, size);
    return bytes;
}

// Route 1 is a unicast to the member; with another route the member id is ignored and everyone
// else in the room gets the bytes. Both ask for reliable delivery.
void QXMatching::Transmit(const std::vector<std::uint8_t>& bytes, std::int32_t route, std::uint64_t member) {
    auto size = static_cast<std::uint32_t>(bytes.size());
    if (route == 1)
        m_matching.Unicast(member, bytes.data(), size, true);
    else
        m_matching.Othercast(bytes.data(), size, true);
}

// True means that a wait was pushed and the caller should give up its frame; false means there is
// nothing to wait for, as while a leave is in progress. The lambda may use the local bytes by
// reference because StartStandard runs it before returning.
bool QXMatching::SendData(const BehaviourPtr& behaviour, std::int32_t kind, const void* payload,
                          std::uint32_t size) {
    if (LeaveInProgress()) return false;
    auto bytes = Frame(kind, payload, size);
    return StartStandard(behaviour, RoomEvent::Othercast, [&] { Transmit(bytes, 0, 0); });
}

bool QXMatching::SendDataTo(const BehaviourPtr& behaviour, std::uint64_t member, std::int32_t kind,
                            const void* payload, std::uint32_t size) {
    if (LeaveInProgress()) return false;
    auto bytes = Frame(kind, payload, size);
    return StartStandard(behaviour, RoomEvent::Unicast, [&] { Transmit(bytes, 1, member); });
}

// The common shape of an operation with one answer. The waiter is in place before the operation
// starts, so the answer cannot come too early, and it holds the coroutine weakly: if the behaviour
// drops the wait, a late event does nothing. There is a single room waiter, so a new operation
// replaces the one registered before it. The behaviour must not be null.
bool QXMatching::StartStandard(const BehaviourPtr& behaviour, RoomEvent event,
                               const std::function<void()>& operation) {
    auto coroutine = std::make_shared<CoStandardRoomEvent>(*this);
    std::weak_ptr<CoStandardRoomEvent> weak = coroutine;
    m_roomWaiter = {event, [weak](RoomResult result) {
                        if (auto co = weak.lock()) co->Done(result);
                    }};
    operation();
    return behaviour->Call(coroutine);
}

// Sends without a coroutine. While an earlier posted message with a callback is unanswered, this
// one joins the queue, and OnRoomEvent sends it later; otherwise it leaves at once. The callback
// receives the result, but it is dropped uncalled when the connection fails or the layer is reset.
void QXMatching::PostData(std::int32_t kind, const void* payload, std::uint32_t size, SendCallback callback) {
    if (LeaveInProgress()) return;
    auto bytes = Frame(kind, payload, size);
    if (m_sendWaiter.callback) {
        if (m_sendQueue.size() >= kMaxQueued) {
            // Nothing has left for a long while: the link is as good as gone.
            m_connectionLost = true;
            return;
        }
        m_sendQueue.push_back(
            std::make_shared<TransData>(TransData{std::move(bytes), 0, {}, std::move(callback)}));
        return;
    }
    // The waiter has to be set before the send, as its event type is what OnRoomEvent compares
    // with the outcome.
    m_sendWaiter = {RoomEvent::Othercast, std::move(callback)};
    Transmit(bytes, 0, 0);
}

// The counterpart of PostData for one member, sharing its waiter and queue, so messages of both
// kinds keep their order in the queue. The kind is fixed to TagContinueBytes.
void QXMatching::PostDataTo(std::uint64_t member, const void* payload, std::uint32_t size,
                            SendCallback callback) {
    if (LeaveInProgress()) return;
    auto bytes = Frame(TagContinueBytes, payload, size);
    if (m_sendWaiter.callback) {
        if (m_sendQueue.size() >= kMaxQueued) {
            m_connectionLost = true;
            return;
        }
        m_sendQueue.push_back(
            std::make_shared<TransData>(TransData{std::move(bytes), 1, {member}, std::move(callback)}));
        return;
    }
    m_sendWaiter = {RoomEvent::Unicast, std::move(callback)};
    Transmit(bytes, 1, member);
}

// An unfinished post can sit in three places: answered by nobody yet, refused and due for a
// resend, or still queued. A send started by SendData shows up here only once it has been refused.
bool QXMatching::IsSendIdle() const {
    return !m_sendWaiter.callback && m_resends.empty() && m_sendQueue.empty();
}

// Compares the whole kind, sequence included, and takes the oldest match; messages of other kinds
// stay for their own readers. The shared pointer is copied before the erase, which would otherwise
// free the message. Null means that nothing has come yet.
std::shared_ptr<QXMatching::ReceiveData> QXMatching::TakeReceivedData(std::int32_t kind) {
    for (auto it = m_received.begin(); it != m_received.end(); ++it) {
        std::int32_t got;
        std::memcpy(&got, (*it)->bytes.data(), 4);
        if (got != kind) continue;
        auto data = *it;
        m_received.erase(it);
        return data;
    }
    return nullptr;
}

// The pointer tells "no message yet" (null) from a received false. A message with a header but no
// payload counts as false.
std::pair<std::uint64_t, std::shared_ptr<bool>> QXMatching::ReceiveBoolData(std::int32_t kind) {
    auto data = TakeReceivedData(kind);
    if (!data) return {0, nullptr};
    bool value = data->bytes.size() > kHeaderSize && data->bytes[kHeaderSize] != 0;
    return {data->sender, std::make_shared<bool>(value)};
}

// Removes messages of finished rounds whose tag lies in the given range, both ends included. With
// tags 0 to 9 and sequence 5, kind 0x0403 (tag 3, sequence 4) goes, while 0x0503 stays. OnReceive
// has refused negative kinds, so the shift gives the plain sequence number.
void QXMatching::DropStale(std::int32_t firstTag, std::int32_t lastTag, std::int32_t sequence) {
    std::erase_if(m_received, [&](const std::shared_ptr<ReceiveData>& data) {
        std::int32_t kind;
        std::memcpy(&kind, data->bytes.data(), 4);
        std::int32_t tag = kind & 0xFF;
        return tag >= firstTag && tag <= lastTag && (kind >> 8) < sequence;
    });
}

void QXMatching::OnReceive(std::uint64_t sender, const std::uint8_t* bytes, std::uint32_t size) {
    // Only members of the room speak to us; anything else is dropped unread.
    auto member = FindMember(sender);
    if (!member || member->IsSelf()) return;
    if (size < kHeaderSize || size > kMaxMessageSize) {
        // A member that sends what no member sends is treated as a broken connection.
        m_connectionLost = true;
        return;
    }
    std::int32_t kind;
    std::memcpy(&kind, bytes, 4);
    std::int32_t tag = kind & 0xFF;
    // Tags run from 0 to 24, and only 0 to 9 may have bits above the low byte. So 0x0503 passes,
    // while 0x050C fails: its tag is 12, which takes no sequence.
    if (tag < 0 || tag > 24 || (!QXMatchingLocal::IsSequenced(tag) && kind != tag) || kind < 0) {
        m_connectionLost = true;
        return;
    }
    if (!QXMatchingLocal::IsSequenced(tag)) {
        // A kind that nobody takes for a while (a state report while its reader is not shown) keeps
        // only its latest messages.
        std::size_t same = 0;
        auto oldest = m_received.end();
        for (auto it = m_received.begin(); it != m_received.end(); ++it) {
            std::int32_t got;
            std::memcpy(&got, (*it)->bytes.data(), 4);
            if (got != kind) continue;
            if (same++ == 0) oldest = it;
        }
        // Room is made before the new message is added, so a kind without a sequence holds at most
        // kMaxPerKind entries. Sequenced messages are not thinned out, since a round may still
        // need each of them.
        if (same >= kMaxPerKind) m_received.erase(oldest);
    }
    if (m_received.size() >= kMaxReceived) {
        // More current messages than any game keeps waiting: a flood, handled as a broken link.
        m_connectionLost = true;
        return;
    }
    // The bytes are copied because the message stays queued after this event until a reader takes
    // it.
    auto data = std::make_shared<ReceiveData>();
    data->sender = sender;
    data->bytes.assign(bytes, bytes + size);
    m_received.push_back(std::move(data));
}

void QXMatching::OnRoomEvent(RoomEvent event, std::uint64_t subject, std::shared_ptr<AccountIdList> ids,
                             std::shared_ptr<IRoomInfoList> rooms, std::shared_ptr<void> data,
                             std::uint32_t size, RoomResult result) {
    // The waiter is emptied before its callback runs, so that the callback can register the next
    // operation without having it wiped afterwards. An event of another type leaves the waiter in
    // place.
    auto answer = [&](Waiter& waiter) {
        if (waiter.event != event || !waiter.callback) return;
        auto callback = std::move(waiter.callback);
        waiter = {};
        callback(result);
    };
    bool resending = !m_resends.empty() && m_resends.front().inFlight;
    // A resend to the remaining members of a message to all completes as that message would have.
    if (event == RoomEvent::Multicast && resending && m_resends.front().route == 0)
        event = RoomEvent::Othercast;
    switch (event) {
    case RoomEvent::Othercast:
    case RoomEvent::Unicast: {
        // A full buffer is no answer: the waiters stay and the message is kept for FrameUpdate.
        // Say a message to all is refused with two ids: it is stored with route 0, goes out as a
        // multicast to those two, and that event is turned into Othercast above, which releases
        // the original waiter. A resend refused again replaces the front entry and so keeps its
        // place.
        if (result == RoomResult::SendBufferFull) {
            Resend resend;
            auto* bytes = static_cast<const std::uint8_t*>(data.get());
            if (bytes) resend.bytes.assign(bytes, bytes + size);
            resend.route = event == RoomEvent::Othercast ? 0 : 1;
            if (ids) resend.recipients = *ids;
            if (resending)
                m_resends.front() = std::move(resend);
            else
                m_resends.push_back(std::move(resend));
            return;
        }
        if (resending) m_resends.pop_front();
        answer(m_roomWaiter);
        if (m_sendWaiter.event == event && m_sendWaiter.callback) {
            auto callback = std::move(m_sendWaiter.callback);
            m_sendWaiter = {};
            callback(result);
            // The callback may have posted a message itself and taken the free waiter; the queue
            // then stays until that one is answered. Otherwise the oldest queued message goes out
            // now, with its waiter set before the send.
            if (!m_sendWaiter.callback && !m_sendQueue.empty()) {
                auto next = m_sendQueue.front();
                m_sendQueue.pop_front();
                m_sendWaiter = {next->route == 0 ? RoomEvent::Othercast : RoomEvent::Unicast,
                                std::move(next->callback)};
                Transmit(next->bytes, next->route, next->recipients.empty() ? 0 : next->recipients.front());
            }
        }
        return;
    }
    case RoomEvent::Receive:
        if (result != RoomResult::Success) {
            m_connectionLost = true;
            return;
        }
        // An event without data is passed on with size 0, which OnReceive handles as a malformed
        // message if the sender is another member.
        OnReceive(subject, static_cast<const std::uint8_t*>(data.get()), data ? size : 0);
        return;
    case RoomEvent::CreateRoom:
        // The member list is stored before the waiter is answered, so whoever goes on after the
        // wait compares against the new room and not the last one.
        if (result == RoomResult::Success) StoreMembers();
        answer(m_roomWaiter);
        return;
    case RoomEvent::JoinRoom:
        if (result == RoomResult::Success) StoreMembers();
        answer(m_joinWaiter);
        return;
    case RoomEvent::LeaveRoom:
        answer(m_roomWaiter);
        m_memberIds.clear();
        return;
    case RoomEvent::CloseJoin:
        answer(m_roomWaiter);
        return;
    case RoomEvent::SearchRoom:
        if (m_searchCallback) {
            auto callback = std::move(m_searchCallback);
            m_searchCallback = nullptr;
            callback(rooms, result);
        }
        return;
    // Joins, departures and a change of owner need no handling here: UpdateMemberList finds them
    // by comparing the room with the stored ids.
    default:
        return;
    }
}

// Waiters and queued callbacks are dropped without a call; the coroutines behind them end by
// themselves when they see m_connectionLost. Error 0 is no error.
void QXMatching::OnError(MatchingError error) {
    if (error == 0) return;
    m_connectionLost = true;
    m_lastError = error;
    m_roomWaiter = {};
    m_joinWaiter = {};
    m_searchCallback = nullptr;
    ClearSendState();
}

void QXMatching::ClearSendState() {
    m_sendWaiter = {};
    m_sendQueue.clear();
    m_resends.clear();
}

// ---- Groups ----

void QXMatching::Reset() {
    // From here on FrameUpdate no longer polls the service, until the next Open.
    m_active = false;
    m_opened = false;
    m_connectionLost = false;
    m_lastError = 0;
    m_foundRooms.reset();
    m_memberIds.clear();
    m_received.clear();
    m_roomWaiter = {};
    m_joinWaiter = {};
    m_searchCallback = nullptr;
    ClearSendState();
}

bool QXMatching::Open(const BehaviourPtr& behaviour, Type type) {
    ResetSequences();
    m_type = type;
    // Needed before the wait below: an inactive layer is not polled, so the open handler would not
    // run.
    m_active = true;
    m_opened = false;
    m_connectionLost = false;
    m_matching.SetOpenHandler([this] { m_opened = true; });
    OpenCondition condition;
    // Type0 opens with mode 0, the other types with mode 2.
    condition.mode = type == Type::Type0 ? 0 : 2;
    condition.flag0 = 1;
    condition.flag1 = 1;
    condition.text3 = std::string_view("0.0.0.1");
    m_matching.Open(condition);
    struct CoOpen : Coroutine {
        QXMatching& owner;
        explicit CoOpen(QXMatching& o) : owner(o) {}
        // The handler goes with the coroutine, however the wait ends, so a late report cannot set
        // m_opened for another session.
        ~CoOpen() override { owner.m_matching.SetOpenHandler(nullptr); }
        bool operator()() override { return !(owner.m_opened || owner.m_connectionLost); }
    };
    return behaviour->Call(std::make_shared<CoOpen>(*this));
}

// When the service never opened, or the last error was -5, -6 or -7, there is nothing to close:
// the layer resets at once and false tells the caller not to wait.
bool QXMatching::Close(const BehaviourPtr& behaviour) {
    if ((!m_opened && m_connectionLost) || m_lastError == -5 || m_lastError == -6 || m_lastError == -7) {
        Reset();
        return false;
    }
    // An older loss would end the wait below in its first frame. A new error during closing sets
    // the flag again and does end it.
    m_connectionLost = false;
    m_matching.SetCloseHandler([this] { m_opened = false; });
    m_matching.Close();
    struct CoClose : Coroutine {
        QXMatching& owner;
        explicit CoClose(QXMatching& o) : owner(o) {}
        // The reset hangs on the coroutine's end and not on the close report, so it also happens
        // when the connection breaks or the wait is dropped.
        ~CoClose() override {
            owner.m_matching.SetCloseHandler(nullptr);
            owner.Reset();
        }
        bool operator()() override { return owner.m_opened && !owner.m_connectionLost; }
    };
    return behaviour->Call(std::make_shared<CoClose>(*this));
}

bool QXMatching::CreateGroup(const BehaviourPtr& behaviour, const CreateRoomCondition& condition) {
    // Messages and waiters of an earlier group must not reach the new one, where the sequence
    // numbers could match by chance.
    m_received.clear();
    m_roomWaiter = {};
    m_joinWaiter = {};
    m_searchCallback = nullptr;
    ClearSendState();
    return StartStandard(behaviour, RoomEvent::CreateRoom, [&] { m_matching.CreateRoom(condition); });
}

// Without a condition the search covers game mode 1 and includes groups with a password, up to 100
// results. The rooms end up in m_foundRooms. Any result but success counts as a lost connection.
bool QXMatching::SearchGroup(const BehaviourPtr& behaviour, const SearchRoomCondition* condition) {
    SearchRoomCondition copy;
    if (condition) {
        copy = *condition;
    } else {
        copy.gameMode = 1;
        copy.passwordAllowed = 1;
    }
    struct State {
        bool done = false;
        RoomResult result = RoomResult::Success;
    };
    // Shared between the callback and the coroutine, since both outlive this call and either may
    // go first.
    auto state = std::make_shared<State>();
    m_searchCallback = [this, state](std::shared_ptr<IRoomInfoList> rooms, RoomResult result) {
        m_foundRooms = std::move(rooms);
        state->result = result;
        state->done = true;
    };
    m_matching.SearchRoom(&copy, -1, 100);
    return behaviour->Call(MakeCoroutine([this, state] {
        if (m_connectionLost) return false;
        if (!state->done) return true;
        if (state->result != RoomResult::Success) m_connectionLost = true;
        return false;
    }));
}

// The array starts out as zeros, so a null room gives an all-zero record.
std::array<std::uint8_t, 104> QXMatching::ReadGroupInfo(const std::shared_ptr<IRoomInfo>& room) const {
    std::array<std::uint8_t, 104> record{};
    if (room) room->GetBinData(record.data(), static_cast<std::int32_t>(record.size()));
    return record;
}

// Joins in up to two steps: step 1 waits for the friend list, step 2 for the join itself. The
// outcome is left in m_enterResult: 0 entered, -2 full, -3 closed, -4 wrong password, -5 the owner
// is no friend, -1 another failure. Results -2 to -5 do not mark the connection lost, so the
// caller can try another group.
bool QXMatching::EnterGroup(const BehaviourPtr& behaviour, std::shared_ptr<IRoomInfo> room,
                            std::string_view password) {
    m_received.clear();
    m_roomWaiter = {};
    m_joinWaiter = {};
    m_searchCallback = nullptr;
    ClearSendState();
    m_enterResult = -1;
    struct State {
        int step = 0;
        bool done = false;
        RoomResult result = RoomResult::Success;
        std::vector<NetworkAccountId> friends;
    };
    auto state = std::make_shared<State>();
    // The password view may end with this call, while the join can come frames later; hence the
    // copy.
    std::string pass(password);
    auto join = [this, state, room, pass] {
        // The friend list's answer has set this flag already; left up, it would be taken for the
        // join's answer.
        state->done = false;
        m_joinWaiter = {RoomEvent::JoinRoom, [state](RoomResult result) {
                            state->result = result;
                            state->done = true;
                        }};
        m_matching.JoinRoom(room, pass);
        state->step = 2;
    };
    if (m_type == Type::Type0 && room && ReadGroupInfo(room)[84] != 0) {
        // A friends-only group: its owner must be in this account's friend list.
        m_matching.SetFriendListHandler(
            [state](std::shared_ptr<std::vector<NetworkAccountId>> list, std::uint32_t, RoomResult result) {
                if (list) state->friends = *list;
                state->result = result;
                state->done = true;
            });
        m_matching.GetFriendList();
        state->step = 1;
    } else {
        join();
    }
    return behaviour->Call(MakeCoroutine([this, state, room, join] {
        if (state->step == 1) {
            if (!state->done && !m_connectionLost) return true;
            // Taken out on every way from step 1, so that a later friend list does not write into
            // this finished state.
            m_matching.SetFriendListHandler(nullptr);
            if (m_connectionLost || state->result != RoomResult::Success) {
                m_connectionLost = true;
                return false;
            }
            if (std::find(state->friends.begin(), state->friends.end(), room->GetOwnerId()) ==
                state->friends.end()) {
                m_enterResult = -5;
                return false;
            }
            join();
            return true;
        }
        if (m_connectionLost) {
            m_enterResult = -1;
            return false;
        }
        if (!state->done) return true;
        switch (state->result) {
        case RoomResult::RoomIsFull:
            m_enterResult = -2;
            break;
        case RoomResult::RoomIsClosed:
            m_enterResult = -3;
            break;
        case RoomResult::PasswordUnmatch:
            m_enterResult = -4;
            break;
        case RoomResult::Success:
            m_enterResult = 0;
            break;
        default:
            m_enterResult = -1;
            break;
        }
        return false;
    }));
}

// The stored member ids are cleared when the LeaveRoom event arrives, not here.
bool QXMatching::LeaveGroup(const BehaviourPtr& behaviour) {
    return StartStandard(behaviour, RoomEvent::LeaveRoom, [&] { m_matching.LeaveRoom(); });
}

// Members leave at once. The owner stays in step 0, tested anew each frame, until fewer than two
// members remain or the connection is lost, which also asks for the return to the title.
bool QXMatching::LeaveGroupAll(const BehaviourPtr& behaviour) {
    auto step = std::make_shared<int>(0);
    std::weak_ptr<IBehaviour> weak = behaviour;
    return behaviour->Call(MakeCoroutine([this, step, weak] {
        switch (*step) {
        case 0: {
            // The owner leaves last.
            auto self = GetSelfMember();
            if (self && self->IsOwner() && GetMemberCount() >= 2) {
                if (CheckConnectionLost()) return false;
                return true;
            }
            m_game->ShowConnecting(true);
            *step = 1;
            // LeaveGroup puts its wait on top of this coroutine, which goes on at step 1 when that
            // wait is over. If no wait could be pushed, the fall-through takes the connecting sign
            // down in the same frame.
            auto owner = weak.lock();
            if (owner && LeaveGroup(owner)) return true;
            [[fallthrough]];
        }
        case 1:
            m_game->ShowConnecting(false);
            return false;
        }
        return false;
    }));
}

// Only the owner can close the entry; for others, or without a room, this returns false and there
// is nothing to wait for.
bool QXMatching::CloseGroupEntry(const BehaviourPtr& behaviour) {
    auto self = GetSelfMember();
    if (!self || !self->IsOwner()) return false;
    return StartStandard(behaviour, RoomEvent::CloseJoin, [&] { m_matching.CloseJoin(); });
}

// Null without a room. The member is returned as a shared pointer, so it outlives the temporary
// list it was found in.
std::shared_ptr<IMember> QXMatching::GetSelfMember() const {
    if (auto room = GetCurrentRoom())
        for (auto& member : room->GetMembers())
            if (member->IsSelf()) return member;
    return nullptr;
}

std::shared_ptr<IMember> QXMatching::GetOwnerMember() const {
    if (auto room = GetCurrentRoom())
        for (auto& member : room->GetMembers())
            if (member->IsOwner()) return member;
    return nullptr;
}

std::shared_ptr<IMember> QXMatching::FindMember(std::uint64_t id) const {
    if (auto room = GetCurrentRoom())
        for (auto& member : room->GetMembers())
            if (member->GetAccountId() == id) return member;
    return nullptr;
}

bool QXMatching::IsSelf(std::uint64_t id) const {
    auto member = FindMember(id);
    return member && member->IsSelf();
}

std::int32_t QXMatching::GetMemberCount() const {
    auto room = GetCurrentRoom();
    return room ? room->GetMemberCount() : 0;
}

// Tests the members present now, so ids of people who have left do no harm: with members 7 and 9,
// the ids 7, 9 and 12 give true, but 7 alone gives false. Without a room there is nobody to miss,
// and the answer is true.
bool QXMatching::AllMembersIn(const std::set<std::uint64_t>& ids) const {
    auto room = GetCurrentRoom();
    if (!room) return true;
    for (auto& member : room->GetMembers())
        if (!ids.count(member->GetAccountId())) return false;
    return true;
}

// Takes the baseline for the next UpdateMemberList. If no member is marked as owner, m_ownerId
// keeps its last value.
void QXMatching::StoreMembers() {
    m_memberIds.clear();
    if (auto room = GetCurrentRoom()) {
        for (auto& member : room->GetMembers()) {
            m_memberIds.push_back(member->GetAccountId());
            if (member->IsOwner()) m_ownerId = member->GetAccountId();
        }
    }
}

// Compares the room with the stored ids and then stores the new ones, so a change is reported
// once. With 1, 2, 3 stored and 1, 3, 4 in the room, 4 has joined and 2 has left; without a room,
// everyone stored has left. The owner is compared before StoreMembers overwrites the old id.
QXMatching::MemberUpdate QXMatching::UpdateMemberList() {
    MemberUpdate update;
    auto room = GetCurrentRoom();
    if (room) update.members = room->GetMembers();
    for (auto& member : update.members) {
        std::uint64_t id = member->GetAccountId();
        if (std::find(m_memberIds.begin(), m_memberIds.end(), id) == m_memberIds.end())
            update.joined.push_back(id);
        if (member->IsOwner() && id != m_ownerId) {
            m_ownerId = id;
            update.ownerChanged = true;
        }
    }
    for (std::uint64_t id : m_memberIds) {
        bool present = std::any_of(update.members.begin(), update.members.end(),
                                   [&](auto& member) { return member->GetAccountId() == id; });
        if (!present) update.left.push_back(id);
    }
    StoreMembers();
    return update;
}

// The flag stays set, because CoGoToTitle reads it to learn whether the link was already down.
bool QXMatching::CheckConnectionLost() {
    if (!m_connectionLost) return false;
    GoToTitle(LostConnection);
    return true;
}

// Departure marks steer this: 0 means that the leaving is unexpected and ends the game, a positive
// mark that it is expected, and -1 that it has happened. Since a departure is reported once, the
// answer to it must be given in this call. True means that a return was requested.
bool QXMatching::CheckMemberDepartures() {
    if (m_goingToTitle) return false;
    auto update = UpdateMemberList();
    IGameLink& game = *m_game;
    for (std::uint64_t id : update.left) {
        for (int p = 0; p < game.PlayerCount(); ++p) {
            if (game.NetPlayerId(p) != id) continue;
            if (game.DepartureMark(p) == 0) {
                GoToTitle(MemberLeft);
                return true;
            }
            if (game.DepartureMark(p) > 0) game.SetDepartureMark(p, -1);
        }
    }
    // Players that still count: those of a member (an account id) and those whose departure is
    // expected or has happened (the game hands them over to the computer itself, and until then
    // they keep the game going; a member leaving during the ending, when every departure is
    // expected, ends nothing). Computer players and players handed over count no more.
    int bearing = 0;
    // With ids 5, 0, 0 and no marks, one player counts and the game ends; if the second player has
    // mark -1, two count and it goes on. An empty player list is left out by the test below, so a
    // group without a running game is not ended.
    for (int p = 0; p < game.PlayerCount(); ++p)
        if (game.NetPlayerId(p) != 0 || game.DepartureMark(p) != 0) ++bearing;
    if (game.PlayerCount() > 0 && bearing < 2) {
        GoToTitle(OnlyOneLeft);
        return true;
    }
    return false;
}

// Two reasons share a message, and a value outside the list falls back to the same text.
int QXMatching::TextIdOf(GoToTitleReason reason) {
    switch (reason) {
    case LostConnection:
    case MemberLeft:
        return 3910;
    case TitleLost:
        return 3886;
    case OnlyOneLeft:
        return 3908;
    case FewerMembers:
        return 3887;
    case MoreMembers:
        return 3888;
    case NoInput:
        return 3911;
    }
    return 3910;
}

// The return to the title: shows the reason's message, leaves the group when the reason asks for
// it, and switches to the reset or the title mode.
class QXMatching::CoGoToTitle : public Coroutine {
public:
    // The flag follows the object's lifetime: it goes up here and down in the destructor, so other
    // requests are refused until the return is over, however it ends. The computer flags of all
    // players are cleared as well.
    CoGoToTitle(QXMatching& owner, GoToTitleReason reason, std::weak_ptr<IBehaviour> main)
        : m_owner(owner), m_reason(reason), m_main(std::move(main)) {
        m_owner.m_goingToTitle = true;
        m_owner.m_game->ClearComKeyQueue();
        for (int p = 0; p < m_owner.m_game->PlayerCount(); ++p)
            m_owner.m_game->SetCom(p, 0);
    }
    ~CoGoToTitle() override { m_owner.m_goingToTitle = false; }

    // m_resume is moved on before each pushed wait, so the next run continues with the following
    // step. Where no wait is pushed, the steps run through in one frame. The comparisons of
    // m_reason depend on the order of GoToTitleReason; a new reason must be placed with that in
    // mind.
    bool operator()() override {
        IGameLink& game = *m_owner.m_game;
        switch (m_resume) {
        case 0:
            // The old loss is put aside so that the wait in LeaveGroup does not end in its first
            // frame, and so that a break during the message can be told from an earlier one.
            m_lost = m_owner.m_connectionLost;
            m_owner.m_connectionLost = false;
            // For these reasons all departures are marked as expected, so members leaving one
            // after another set off nothing further.
            if (m_reason > TitleLost)
                for (int p = 0; p < game.PlayerCount(); ++p)
                    game.SetDepartureMark(p, 1);
            if (m_owner.m_syncGamepad) m_owner.m_syncGamepad->SetSyncButtonEnable(false);
            game.SetInputMode(2);
            m_resume = 1;
            if (auto message = game.ShowAbandonMessage(TextIdOf(m_reason)))
                if (auto main = m_main.lock(); main && main->Call(message)) return true;
            [[fallthrough]];
        case 1:
            game.SetInputMode(0);
            m_resume = 2;
            if (m_reason >= MemberLeft && m_owner.IsInGroup()) {
                if (auto main = m_main.lock()) {
                    game.ShowConnecting(true);
                    if (m_owner.LeaveGroup(main)) return true;
                }
            }
            [[fallthrough]];
        case 2:
            game.ShowConnecting(false);
            // The questions of the next online game are shared again: only the abandon message
            // had to be this machine's own.
            if (m_owner.m_syncGamepad) m_owner.m_syncGamepad->SetSyncButtonEnable(true);
            if (m_reason == TitleLost || m_reason == FewerMembers) game.ForgetSetup();
            // With no new break the saved value comes back, so a link lost before the message is
            // still known as lost. If it broke only meanwhile, the reason becomes LostConnection,
            // and the choice below then gives the reset mode in place of the title.
            if (!m_owner.m_connectionLost) {
                m_owner.m_connectionLost = m_lost;
            } else if (!m_lost) {
                // The connection broke while the message showed: the layer must be reopened.
                m_reason = LostConnection;
            }
            game.LeaveGame(m_reason <= MemberLeft ? NextMode::Reset : NextMode::Title);
            m_resume = 3;
            return false;
        default:
            return false;
        }
    }

private:
    QXMatching& m_owner;
    GoToTitleReason m_reason;
    std::weak_ptr<IBehaviour> m_main;
    bool m_lost = false;
};

// Notes the request for the next FrameUpdate. The first reason wins: later ones are ignored while
// a return is pending or running.
void QXMatching::GoToTitle(GoToTitleReason reason) {
    if (m_goingToTitle || m_returnPending) return;
    m_returnPending = true;
    m_returnReason = reason;
}

void QXMatching::StartReturn(GoToTitleReason reason) {
    m_game->JoinWorkers();
    m_game->SetNoFastForward();
    if (m_syncGamepad) m_syncGamepad->ResetState();
    // Without a main behaviour there is no stack to run the return on, so the message and the
    // leaving are skipped and the mode changes directly.
    if (!m_main) {
        m_game->LeaveGame(NextMode::Reset);
        return;
    }
    m_game->FreezeOtherBehaviours();
    // The main behaviour stands still under the return, which switches the mode away.
    m_main->Start(MakeCoroutine([] { return true; }));
    // Building the coroutine raises m_goingToTitle, which takes over from the pending flag that
    // FrameUpdate has just cleared.
    m_main->Call(std::make_shared<CoGoToTitle>(*this, reason, m_main));
}

// ---- The process-wide facade ----

namespace QXMatchingLocal {
// Until the game installs its own link, the facade sees the game record, the pad layer and the
// mode requests of the foundation.
IGameLink& DefaultGame() {
    static GameRecordLink game;
    return game;
}
} // namespace QXMatchingLocal

// Built on first use. The default link is complete before the instance is, so at exit it is
// destroyed after it.
QXMatching& QXMatchingInstance() {
    static QXMatching instance(STEAM::Matching::GetInstance(), QXMatchingLocal::DefaultGame());
    return instance;
}

// Null brings back the default link. The layer keeps a pointer, so an installed link has to live
// until it is replaced.
void SetGameLink(IGameLink* game) {
    QXMatchingInstance().SetGame(game ? *game : QXMatchingLocal::DefaultGame());
}

} // namespace net

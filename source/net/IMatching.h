// The boundary between the game's online layer and the service that forms rooms and carries their
// messages. Every operation returns at once; outcomes arrive as room events from Update(), on the
// calling (game) thread.
#pragma once

#include "net/IRoom.h"
#include "net/IRoomInfoList.h"
#include "net/MatchingTypes.h"

namespace net {

// Handlers have to be in place before the operation whose outcome they take, and someone must keep
// calling Update(), or no outcome arrives. QXMatching does both, the latter from its FrameUpdate.
class IMatching {
public:
    virtual ~IMatching() = default;

    virtual void Open(const OpenCondition& condition) = 0;
    virtual void Close() = 0;
    virtual void Update() = 0;

    virtual void CreateRoom(const CreateRoomCondition& condition) = 0;
    // QXMatching passes the address of a local copy, so an implementation must read the condition
    // before it returns.
    virtual void SearchRoom(const SearchRoomCondition* condition, std::int32_t unused,
                            std::uint32_t maxResults) = 0;
    virtual void GetFriendList(std::int32_t first, std::uint32_t count) = 0;
    // A class that overrides the two-argument form hides this one from calls on its own type;
    // calls through IMatching still find it.
    virtual void GetFriendList() { GetFriendList(0, 0); }
    virtual void GetBlockList(std::int32_t first, std::uint32_t count) = 0;
    virtual void GetBlockList() { GetBlockList(0, 0); }
    virtual void JoinRoom(std::shared_ptr<IRoomInfo> room, std::string_view password) = 0;
    virtual void LeaveRoom() = 0;
    virtual void CloseJoin() = 0;

    // The caller's bytes may be gone right after the call, as in QXMatching::PostData, so data
    // needed later has to be copied. The same holds for the three sends below.
    virtual void Broadcast(const void* data, std::uint32_t size, bool reliable) = 0;
    virtual void Othercast(const void* data, std::uint32_t size, bool reliable) = 0;
    virtual void Unicast(NetworkAccountId target, const void* data, std::uint32_t size, bool reliable) = 0;
    virtual void Multicast(const std::vector<NetworkAccountId>& targets, const void* data, std::uint32_t size,
                           bool reliable) = 0;

    virtual std::shared_ptr<IRoom> GetCurrentRoom() const = 0;
    virtual std::uint32_t GetReceiveBufferSize() const { return 0; }
    virtual void SetReceiveBufferSize(std::uint32_t) {}
    virtual std::uint32_t GetSendBufferSize() const = 0;
    virtual void SetSendBufferSize(std::uint32_t bytes) = 0;
    virtual void SetSendLag(std::int32_t milliseconds) = 0;
    virtual void SetReceiveLag(std::int32_t milliseconds) = 0;
    virtual void SetSendLoss(std::int32_t percent) = 0;
    virtual void SetReceiveLoss(std::int32_t percent) = 0;
    // Asked before a refused message goes out again, with the full size including its header.
    virtual bool CanSend(std::uint32_t size) const = 0;

    // An empty handler removes the current one; QXMatching passes nullptr when a wait ends.
    virtual void SetOpenHandler(OpenHandler handler) = 0;
    virtual void SetCloseHandler(CloseHandler handler) = 0;
    virtual void SetErrorHandler(ErrorHandler handler) = 0;
    virtual void SetRoomEventHandler(RoomEventHandler handler) = 0;
    virtual void SetFriendListHandler(AccountListHandler handler) = 0;
    virtual void SetBlockListHandler(AccountListHandler handler) = 0;
};

} // namespace net

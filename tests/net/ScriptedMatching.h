// A matching interface whose room and events the test writes by hand: every cast is recorded,
// every completion or arrival is an event the test raises.
#pragma once

#include "net/IMatching.h"

#include <cstring>

namespace NetTest {

using namespace net;

// The id and both flags are fixed at construction and stay independent of each other. The room
// reports owner id 1, so a test that wants a consistent owner builds that member with id 1 and
// owner set to true.
class ScriptedMember : public IMember {
public:
    ScriptedMember(std::uint64_t id, bool owner, bool self) : m_id(id), m_owner(owner), m_self(self) {}
    bool IsOwner() const override { return m_owner; }
    bool IsSelf() const override { return m_self; }
    const std::kstring& GetName() const override { return m_name; }
    NetworkAccountId GetAccountId() const override { return m_id; }
    std::int32_t GetIndex() const override { return 0; }
    std::int32_t GetListIndex() const override { return 0; }

private:
    std::uint64_t m_id;
    bool m_owner, m_self;
    // Stays default constructed. GetName returns a reference to it, valid only while the member
    // lives.
    std::kstring m_name;
};

class ScriptedRoom : public IRoom {
public:
    // Tests edit this list directly. GetMembers returns a copy, so a list fetched earlier keeps
    // its entries when the test adds or removes members, while the member objects themselves are
    // shared.
    std::vector<std::shared_ptr<IMember>> members;
    std::vector<std::shared_ptr<IMember>> GetMembers() const override { return members; }
    std::uint64_t GetOwnerId() const override { return 1; }
    std::uint64_t GetId() const override { return 77; }
    std::int32_t GetGameMode() const override { return 1; }
    // Follows the list: three entries give 3. The limit of 4 is only reported, and nothing here
    // stops a longer list.
    std::int32_t GetMemberCount() const override { return static_cast<std::int32_t>(members.size()); }
    std::int32_t GetMemberLimit() const override { return 4; }
    void GetBinData(void*, std::int32_t) const override {}
    std::int32_t GetBinSize() const override { return 0; }
};

// Records every cast; the test answers them with room events.
class ScriptedMatching : public IMatching {
public:
    struct Cast {
        RoomEvent event;
        // Holds 0 for an Othercast, the recipient for a Unicast and the first recipient for a
        // Multicast.
        std::uint64_t target;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Cast> casts;
    // Exists from construction, so GetCurrentRoom returns a room without any create or join call.
    // LeaveRoom and Close leave it in place.
    std::shared_ptr<ScriptedRoom> room = std::make_shared<ScriptedRoom>();
    RoomEventHandler handler;

    // Calls the handler synchronously, so its effects are visible when this returns.
    // SetRoomEventHandler must have run before.
    void Event(RoomEvent event, RoomResult result, std::uint64_t subject = 1,
               std::vector<std::uint8_t> data = {}, std::vector<std::uint64_t> ids = {}) {
        auto buffer = std::make_shared<std::vector<std::uint8_t>>(std::move(data));
        // The payload pointer aliases the buffer: it points at the bytes but shares ownership of
        // the whole vector, so a handler that keeps the pointer keeps the bytes alive after this
        // call.
        handler(event, subject, 1, 1, std::make_shared<AccountIdList>(ids), nullptr,
                std::shared_ptr<void>(buffer, buffer->data()), static_cast<std::uint32_t>(buffer->size()),
                result);
    }
    // Reads the leading four bytes of a recorded message in host byte order, so 05 00 00 00 gives
    // 5 on a little-endian machine. The message must hold at least four bytes; an index past the
    // end of casts throws.
    std::int32_t KindOf(std::size_t cast) const {
        std::int32_t kind;
        std::memcpy(&kind, casts.at(cast).bytes.data(), 4);
        return kind;
    }

    void Open(const OpenCondition&) override {}
    void Close() override {}
    void Update() override {}
    void CreateRoom(const CreateRoomCondition&) override {}
    void SearchRoom(const SearchRoomCondition*, std::int32_t, std::uint32_t) override {}
    void GetFriendList(std::int32_t, std::uint32_t) override {}
    void GetBlockList(std::int32_t, std::uint32_t) override {}
    void JoinRoom(std::shared_ptr<IRoomInfo>, std::string_view) override {}
    void LeaveRoom() override {}
    void CloseJoin() override {}
    void Broadcast(const void*, std::uint32_t, bool) override {}
    void Othercast(const void* data, std::uint32_t size, bool) override {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        // Copies the bytes, so the caller may reuse its buffer at once.
        casts.push_back({RoomEvent::Othercast, 0, {bytes, bytes + size}});
    }
    void Unicast(NetworkAccountId target, const void* data, std::uint32_t size, bool) override {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        casts.push_back({RoomEvent::Unicast, target, {bytes, bytes + size}});
    }
    void Multicast(const std::vector<NetworkAccountId>& targets, const void* data, std::uint32_t size,
                   bool) override {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        // With targets 5 and 9 the entry stores 5, and the full list goes to multicastTargets. An
        // empty list stores 0.
        casts.push_back({RoomEvent::Multicast, targets.empty() ? 0 : targets.front(), {bytes, bytes + size}});
        multicastTargets = targets;
    }
    // Recipients of the latest Multicast only. Each call overwrites them, so check them before the
    // next one.
    std::vector<NetworkAccountId> multicastTargets;
    std::shared_ptr<IRoom> GetCurrentRoom() const override { return room; }
    std::uint32_t GetSendBufferSize() const override { return 0; }
    void SetSendBufferSize(std::uint32_t) override {}
    void SetSendLag(std::int32_t) override {}
    void SetReceiveLag(std::int32_t) override {}
    void SetSendLoss(std::int32_t) override {}
    void SetReceiveLoss(std::int32_t) override {}
    // Accepts any size, so a sender that asks first is never held back.
    bool CanSend(std::uint32_t) const override { return true; }
    void SetOpenHandler(OpenHandler) override {}
    void SetCloseHandler(CloseHandler) override {}
    void SetErrorHandler(ErrorHandler) override {}
    void SetRoomEventHandler(RoomEventHandler h) override { handler = std::move(h); }
    void SetFriendListHandler(AccountListHandler) override {}
    void SetBlockListHandler(AccountListHandler) override {}
};

} // namespace NetTest

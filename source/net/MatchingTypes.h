// The records, enumerations and handler types shared by the matching interface and its users.
#pragma once

#include "kernel/memory/kstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace net {

// Declarations are enough here, since the handler types only name these classes inside shared
// pointers. Including their headers instead would form a circle, as those include this one.
class IRoomInfo;
class IRoomInfoList;
class IRoom;
class IMember;

using NetworkAccountId = std::uint64_t;

// RoomEventName uses the values as table indices, so they have to stay gapless from 0.
enum class RoomEvent : std::int32_t {
    Nothing = 0,
    CreateRoom = 1,
    JoinRoom = 2,
    OtherJoinRoom = 3,
    LeaveRoom = 4,
    OtherLeaveRoom = 5,
    CloseJoin = 6,
    HostChanged = 7,
    SearchRoom = 8,
    MemberDataUpdate = 9,
    Broadcast = 10,
    Othercast = 11,
    Unicast = 12,
    Multicast = 13,
    Receive = 14,
};

enum class RoomResult : std::int32_t {
    Success = 0,
    Failure = -1,
    PlayerNotExist = -2,
    RoomNotExist = -3,
    PasswordUnmatch = -4,
    RoomIsClosed = -5,
    RoomIsFull = -6,
    // Not an end of the operation for QXMatching: a broadcast to others or a unicast with this
    // result is stored and sent again, while its sender goes on waiting.
    SendBufferFull = -7,
};

using MatchingError = std::int32_t;
// The service could not be reached when opening.
constexpr MatchingError kErrorNoRelay = -2;
// The connection to the service was lost, or the local user was disconnected from the room.
constexpr MatchingError kErrorDisconnected = -5;

// The name texts of events and results ("unknown" for anything else, -7 included).
const char* RoomEventName(RoomEvent event);
const char* RoomResultName(RoomResult result);

// QXMatching::Open fills in mode, both flags and text3 and leaves the other fields at these
// defaults.
struct OpenCondition {
    std::uint32_t mode = 0;
    std::uint8_t flag0 = 0;
    std::uint8_t flag1 = 0;
    std::kstring text0, text1, text2, text3;
    std::uint32_t sendLagSwitch = 0;
    std::uint32_t receiveLagSwitch = 0;
    std::uint8_t lossSwitch = 0;
};

struct CreateRoomCondition {
    std::uint32_t gameMode = 0;
    std::uint16_t participantMax = 2;
    std::uint16_t participantMin = 2;
    std::vector<std::uint32_t> attributes;
    // The group's own record, read back through GetBinData. QXMatching looks at byte 84 of it,
    // where a value other than 0 marks a friends-only group.
    std::vector<std::uint8_t> binData;
    std::uint8_t hasPassword = 0;
    std::kstring password;
    std::uint64_t reserved = 0;
    std::uint16_t visibility = 0; // 1: friends only
    std::kstring text;
};

struct AttributeFilter {
    std::uint32_t index = 0;
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
};

// These defaults are not what a search without a condition uses: QXMatching::SearchGroup then sets
// gameMode to 1 and allows passwords.
struct SearchRoomCondition {
    std::uint32_t gameMode = 0;
    std::uint16_t participantMax = 0;
    std::uint16_t participantMin = 0;
    std::uint16_t friendsOnly = 0;
    std::uint8_t passwordAllowed = 1;
    std::vector<AttributeFilter> attributeFilters;
};

using AccountIdList = std::vector<std::uint64_t>;

using RoomEventHandler =
    std::function<void(RoomEvent event, std::uint64_t subject, std::uint64_t owner, std::uint64_t self,
                       std::shared_ptr<AccountIdList> ids, std::shared_ptr<IRoomInfoList> rooms,
                       std::shared_ptr<void> data, std::uint32_t size, RoomResult result)>;
using AccountListHandler = std::function<void(std::shared_ptr<std::vector<NetworkAccountId>> list,
                                              std::uint32_t count, RoomResult result)>;
using OpenHandler = std::function<void()>;
using CloseHandler = std::function<void()>;
using ErrorHandler = std::function<void(MatchingError)>;

} // namespace net

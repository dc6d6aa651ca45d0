/*
 * Turns room events and results into fixed texts: events index a table by their number, results go
 * through a switch, and values without a text give "unknown".
 */
#include "net/MatchingTypes.h"

namespace net {

const char* RoomEventName(RoomEvent event) {
    // The order must follow the RoomEvent values, 0 to 14. A new event needs its text at its own
    // index and a higher bound in the test below, or it reads as "unknown".
    static const char* const names[] = {"Nothing",    "CreateRoom",       "JoinRoom",  "OtherJoinRoom",
                                        "LeaveRoom",  "OtherLeaveRoom",   "CloseJoin", "HostChanged",
                                        "SearchRoom", "MemberDataUpdate", "Broadcast", "Othercast",
                                        "Unicast",    "Multicast",        "Receive"};
    auto value = static_cast<std::int32_t>(event);
    if (value < 0 || value > 14) return "unknown";
    return names[value];
}

const char* RoomResultName(RoomResult result) {
    switch (result) {
    case RoomResult::Success:
        return "Success";
    case RoomResult::Failure:
        return "Failure";
    case RoomResult::PlayerNotExist:
        return "PlayerNotExist";
    case RoomResult::RoomNotExist:
        return "RoomNotExist";
    case RoomResult::PasswordUnmatch:
        return "PasswordUnmatch";
    case RoomResult::RoomIsClosed:
        return "RoomIsClosed";
    case RoomResult::RoomIsFull:
        return "RoomIsFull";
    default:
        return "unknown";
    }
}

} // namespace net

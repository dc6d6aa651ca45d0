// The peers' game messages as they arrive: [sender][length][bytes] from two members and a stranger.
// A member's message that no member sends marks the link broken; what is kept stays bounded, and
// each kept message is handed out whole.
#include "FuzzSupport.h"

#include "net/QXMatching.h"
#include "net/ScriptedMatching.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::vector<std::uint8_t> messages;
    // Each record is 14 bytes: sender, length 12, then a message with its kind in the first four
    // bytes.
    for (std::uint8_t sender : {1, 2, 1}) {
        const std::int32_t kind = 15;
        std::uint8_t message[12] = {};
        std::memcpy(message, &kind, 4);
        message[8] = sender;
        messages.push_back(sender);
        messages.push_back(sizeof message);
        messages.insert(messages.end(), message, message + sizeof message);
    }
    Fuzz::SeedBytes("messages", messages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace net;
    NetTest::ScriptedMatching matching;
    matching.room->members = {std::make_shared<NetTest::ScriptedMember>(1, true, true),
                              std::make_shared<NetTest::ScriptedMember>(2, false, false),
                              std::make_shared<NetTest::ScriptedMember>(3, false, false)};
    IGameLink game;
    QXMatching qx{matching, game};
    auto script = std::make_shared<CoroutineStack>();
    qx.Open(script, QXMatching::Type::Type1);
    std::vector<std::int32_t> kinds;
    // A lone last byte is no record and is ignored. Each pass moves on by at least two bytes, so
    // the loop ends even on zero lengths.
    for (std::size_t at = 0; at + 2 <= size;) {
        // Gives 1 to 4; 4 is no id in the room. A byte of 7 becomes 1 + 3 = 4.
        const std::uint64_t sender = 1 + data[at] % 4;
        // A length beyond the input is cut to what is left: 200 with 8 bytes left gives 8.
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        std::vector<std::uint8_t> bytes(data + at + 2, data + at + 2 + length);
        if (bytes.size() >= 4) {
            std::int32_t kind;
            std::memcpy(&kind, bytes.data(), 4);
            // Kept for refused messages too, and read before the bytes are moved away below. A
            // repeated kind is asked for once per message.
            kinds.push_back(kind);
        }
        matching.Event(RoomEvent::Receive, RoomResult::Success, sender, std::move(bytes));
        at += 2 + length;
        Fuzz::Check(qx.ReceivedCount() <= QXMatching::kMaxReceived, "kept messages stay bounded");
    }
    for (std::int32_t kind : kinds) {
        // Null is a valid answer here, since a message may have been refused.
        auto message = qx.TakeReceivedData(kind);
        if (message) Fuzz::Check(message->bytes.size() >= 4, "a kept message is whole");
    }
    return 0;
}

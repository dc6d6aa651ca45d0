// Several matching objects on one in-process hub, with every room event they report recorded.
#pragma once

#include "net/steam/LocalHub.h"
#include "net/steam/Matching.h"

#include <memory>
#include <string>
#include <vector>

namespace NetTest {

// One room event as the handler received it. The ids and data are copies, so they outlive the
// call, while rooms shares the list that was passed in.
struct RecordedEvent {
    net::RoomEvent event;
    std::uint64_t subject, owner, self;
    std::vector<std::uint64_t> ids;
    std::shared_ptr<net::IRoomInfoList> rooms;
    std::vector<std::uint8_t> data;
    net::RoomResult result;
};

// One player: a service connection, the matching object built on it, and what that object has
// reported so far. Events and errors only accumulate until a test clears them.
struct MatchingPeer {
    std::shared_ptr<net::STEAM::Service> service;
    std::unique_ptr<net::STEAM::Matching> matching;
    std::vector<RecordedEvent> events;
    std::vector<net::MatchingError> errors;
    bool opened = false;

    std::uint64_t Id() const { return service->GetSteamID(); }
    // The events of a kind recorded so far.
    std::vector<RecordedEvent> Of(net::RoomEvent event) const {
        // Returns copies in the order recorded, so a result taken before further updates does not
        // grow with them and must be fetched again.
        std::vector<RecordedEvent> found;
        for (auto& e : events)
            if (e.event == event) found.push_back(e);
        return found;
    }
};

// Nothing is opened here; the caller still has to call Open and then Update.
inline std::unique_ptr<MatchingPeer> MakeMatchingPeer(net::STEAM::LocalHub& hub, const std::string& name) {
    auto peer = std::make_unique<MatchingPeer>();
    peer->service = std::shared_ptr<net::STEAM::Service>(hub.Connect(name));
    peer->matching = std::make_unique<net::STEAM::Matching>(peer->service);
    // The handlers keep this plain pointer, so the peer must stay at its heap address for as long
    // as they can be called.
    auto* raw = peer.get();
    peer->matching->SetRoomEventHandler(
        [raw](net::RoomEvent event, std::uint64_t subject, std::uint64_t owner, std::uint64_t self,
              std::shared_ptr<net::AccountIdList> ids, std::shared_ptr<net::IRoomInfoList> rooms,
              std::shared_ptr<void> data, std::uint32_t size, net::RoomResult result) {
            // A null id list is recorded as an empty one, and null data leaves the bytes empty
            // whatever size says.
            RecordedEvent e{event, subject, owner, self, ids ? *ids : std::vector<std::uint64_t>{},
                            rooms, {},      result};
            if (data)
                e.data.assign(static_cast<std::uint8_t*>(data.get()),
                              static_cast<std::uint8_t*>(data.get()) + size);
            raw->events.push_back(std::move(e));
        });
    peer->matching->SetErrorHandler([raw](net::MatchingError error) { raw->errors.push_back(error); });
    peer->matching->SetOpenHandler([raw] { raw->opened = true; });
    return peer;
}

} // namespace NetTest

// The in-process lobby service: one lobby core and any number of clients in the same process, each
// with its own Service. Nothing moves until a client's RunCallbacks() reads what the core sent it,
// so tests pump the peers by hand. Faults for tests: a peer that vanishes (Sever) and, through the
// Service itself, sends that find the buffer full or fail.
#pragma once

#include "net/steam/LobbyCore.h"
#include "net/steam/Service.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace net::STEAM {

class LocalHub {
public:
    LocalHub();
    ~LocalHub();

    // A new client of this hub; nullptr when the hub holds as many clients as it may.
    std::unique_ptr<Service> Connect(const std::string& name);
    // Makes an existing client (the process-wide one) a client of this hub, with a new session.
    // When the hub goes, the client goes back to the way it linked before (unlinked until its next
    // use), so a later user of the process-wide client finds its own lobby.
    void Adopt(Service& client);
    // The client drops off the service at once: the others see it disconnect, and the client
    // itself finds its service connection lost at its next RunCallbacks().
    void Sever(const Service& client);
    std::size_t LobbyCount() const;

    struct State;

private:
    Service::TransportFactory MakeFactory(std::shared_ptr<LobbyCore::ClientId> slot);
    std::shared_ptr<State> m_state;
    std::vector<std::pair<Service*, Service::TransportFactory>> m_adopted;
};

} // namespace net::STEAM

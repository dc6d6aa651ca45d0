/*
 * Links Service objects to a LobbyCore through plain memory instead of sockets. A transport passes
 * each frame to the core inside Send(), the core's answers land in per-client inboxes, and Poll()
 * empties the inbox of its own client. Frames keep their four leading bytes in the inboxes, but
 * only the body goes into the core or out of Poll(). Hub and transports share ownership of the
 * state, so a transport can outlive the hub.
 */
#include "net/steam/LocalHub.h"

namespace net::STEAM {

struct LocalHub::State {
    struct Inbox {
        std::deque<std::vector<std::uint8_t>> frames;
        std::size_t bytes = 0;
        bool lost = false;
    };
    std::map<LobbyCore::ClientId, Inbox> inboxes;
    std::map<const Service*, std::shared_ptr<LobbyCore::ClientId>> clients;
    // Called from within the core's own work, so a client over its limit is only noted here;
    // DropPending() removes it once Handle() has returned.
    LobbyCore core{[this](LobbyCore::ClientId client, std::vector<std::uint8_t> frame) {
        auto it = inboxes.find(client);
        if (it == inboxes.end() || it->second.lost) return;
        it->second.bytes += frame.size();
        it->second.frames.push_back(std::move(frame));
        if (it->second.bytes > Wire::kMaxQueuedBytes) dropQueue.push_back(client);
    }};
    std::vector<LobbyCore::ClientId> dropQueue;

    void Drop(LobbyCore::ClientId client) {
        auto it = inboxes.find(client);
        if (it == inboxes.end() || it->second.lost) return;
        // Set before RemoveClient(), so that frames the core still sends this client are
        // discarded. The entry stays in the map, as Send() and Poll() would otherwise create a
        // fresh one that is not lost.
        it->second.lost = true;
        it->second.frames.clear();
        it->second.bytes = 0;
        core.RemoveClient(client);
    }
    void DropPending() {
        // Removing one client can make the core send to others and overflow them in turn, hence
        // the loop. For a client queued twice, the second Drop() does nothing.
        while (!dropQueue.empty()) {
            auto client = dropQueue.back();
            dropQueue.pop_back();
            Drop(client);
        }
    }
};

namespace LocalHubLocal {

class LocalTransport : public Transport {
public:
    LocalTransport(std::shared_ptr<LocalHub::State> state, LobbyCore::ClientId client)
        : m_state(std::move(state)), m_client(client) {}
    ~LocalTransport() override {
        // Drop() comes first: without the inbox entry it returns early, and the core would keep
        // the client.
        m_state->Drop(m_client);
        m_state->inboxes.erase(m_client);
    }

    void Send(std::vector<std::uint8_t> frame) override {
        auto& inbox = m_state->inboxes[m_client];
        if (inbox.lost || frame.size() < 5) return;
        if (!m_state->core.Handle(m_client, frame.data() + 4, frame.size() - 4)) m_state->Drop(m_client);
        m_state->DropPending();
    }
    void Poll(std::vector<std::vector<std::uint8_t>>& bodies) override {
        auto& inbox = m_state->inboxes[m_client];
        while (!inbox.frames.empty()) {
            auto& frame = inbox.frames.front();
            bodies.emplace_back(frame.begin() + 4, frame.end());
            inbox.bytes -= frame.size();
            inbox.frames.pop_front();
        }
    }
    Status GetStatus() const override {
        auto it = m_state->inboxes.find(m_client);
        return it == m_state->inboxes.end() || it->second.lost ? Status::Lost : Status::Up;
    }
    std::size_t PendingBytes() const override { return 0; }

private:
    std::shared_ptr<LocalHub::State> m_state;
    LobbyCore::ClientId m_client;
};

} // namespace LocalHubLocal

LocalHub::LocalHub() : m_state(std::make_shared<State>()) {}

LocalHub::~LocalHub() {
    // Adopted clients are held by plain pointer, so they must outlive the hub.
    for (auto& [client, factory] : m_adopted)
        client->Relink(std::move(factory));
}

Service::TransportFactory LocalHub::MakeFactory(std::shared_ptr<LobbyCore::ClientId> slot) {
    // The factory lives on in its Service; a weak pointer lets a later link attempt fail with
    // nullptr instead of keeping the core alive.
    std::weak_ptr<State> weak = m_state;
    // Every new link is a new client of the core (a new session after a loss).
    return [weak, slot]() -> std::unique_ptr<Transport> {
        auto state = weak.lock();
        if (!state) return nullptr;
        LobbyCore::ClientId client = state->core.AddClient();
        if (client == 0) return nullptr;
        state->inboxes[client];
        *slot = client;
        return std::make_unique<LocalHubLocal::LocalTransport>(state, client);
    };
}

std::unique_ptr<Service> LocalHub::Connect(const std::string& name) {
    if (m_state->core.ClientCount() >= Wire::kMaxClients) return nullptr;
    // Shared with the factory, which stores the id of the newest link in it for Sever(). Until the
    // first link it is 0, an id that has no inbox.
    auto slot = std::make_shared<LobbyCore::ClientId>(0);
    auto service = std::make_unique<Service>(MakeFactory(slot), name, true);
    m_state->clients[service.get()] = slot;
    return service;
}

void LocalHub::Adopt(Service& client) {
    auto slot = std::make_shared<LobbyCore::ClientId>(0);
    m_state->clients[&client] = slot;
    m_adopted.emplace_back(&client, client.Reconnect(MakeFactory(slot)));
}

void LocalHub::Sever(const Service& client) {
    auto it = m_state->clients.find(&client);
    if (it != m_state->clients.end()) m_state->Drop(*it->second);
}

std::size_t LocalHub::LobbyCount() const {
    return m_state->core.LobbyCount();
}

} // namespace net::STEAM

// The lobby server's request handling: requests of three clients, each [client][length][body]. A
// request that breaks the protocol drops its client; nothing grows past its bound.
#include "FuzzSupport.h"

#include "net/steam/LobbyCore.h"
#include "net/steam/Wire.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace net::STEAM::Wire;
    std::vector<std::uint8_t> requests;
    const auto add = [&](std::uint8_t client, Writer writer) {
        std::vector<std::uint8_t> frame = writer.Finish();
        requests.push_back(client);
        // Finish gives a frame with four leading bytes that are left out of the record, as Handle
        // is given the body alone. One length byte holds a body of up to 255.
        requests.push_back(static_cast<std::uint8_t>(frame.size() - 4));
        requests.insert(requests.end(), frame.begin() + 4, frame.end());
    };
    add(0, std::move(Writer(Hello).Text("host")));
    add(1, std::move(Writer(Hello).Text("guest")));
    add(0, std::move(Writer(CreateLobby).U8(2).U16(4).Text("pw")));
    add(1, std::move(Writer(RequestLobbyList).U32(0)));
    // Comes after CreateLobby so that a lobby is there to join, with the same password text.
    add(1, std::move(Writer(JoinLobby).U64(1).Text("pw")));
    add(0, std::move(Writer(SendChat).Text("hello")));
    Fuzz::SeedBytes("session", requests);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using net::STEAM::LobbyCore;
    std::size_t sent = 0;
    LobbyCore core([&](LobbyCore::ClientId, std::vector<std::uint8_t> frame) { sent += frame.size(); });
    LobbyCore::ClientId clients[3] = {core.AddClient(), core.AddClient(), core.AddClient()};
    for (std::size_t at = 0; at + 2 <= size;) {
        // Any byte picks a client: 5 gives index 2.
        const std::size_t who = data[at] % 3;
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        if (!core.Handle(clients[who], data + at + 2, length)) {
            core.RemoveClient(clients[who]);
            // The new client takes the same slot, so later records with this number reach it and
            // the count is back at 3 before the check below.
            clients[who] = core.AddClient();
        }
        // The length is already cut to the bytes left, so at never passes size.
        at += 2 + length;
        Fuzz::Check(core.ClientCount() == 3 && core.LobbyCount() <= 3, "clients and lobbies stay bounded");
    }
    return 0;
}

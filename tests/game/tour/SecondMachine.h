// The other side of the tour's online screens: the lobby server on loopback in the test process, on
// a thread of its own, and a second machine in the same process that meets the game there. The
// second machine opens a group of this program and data as another machine's host would, and
// answers a joining machine with the group's table and rules, so that the game's finder lists the
// group and its member's waiting room fills.
#pragma once

#include "foundation/core/DataDigest.h"
#include "foundation/text/GameText.h"
#include "net/OnlinePeers.h"
#include "net/QXMatching.h"
#include "net/steam/LobbyServer.h"
#include "net/steam/Matching.h"
#include "net/steam/TcpTransport.h"
#include "title/SetupRecords.h"
#include "title/shell/TitleGo.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <thread>

namespace Tour {

// The lobby on 127.0.0.1 at a free port, served by a thread until the object goes; the game's
// online layer is told its address through MASU_LOBBY.
class Lobby {
public:
    Lobby() {
        std::string error;
        m_listening = m_server.Listen("127.0.0.1", 0, error);
        if (!m_listening) {
            m_error = error;
            return;
        }
        address = "127.0.0.1:" + std::to_string(m_server.GetPort());
        setenv("MASU_LOBBY", address.c_str(), 1);
        m_thread = std::thread([this] { m_server.Run(m_stop, 2); });
    }
    ~Lobby() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        unsetenv("MASU_LOBBY");
    }
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    bool Listening() const { return m_listening; }
    const std::string& Error() const { return m_error; }
    std::string address;

private:
    net::STEAM::LobbyServer m_server;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    bool m_listening = false;
    std::string m_error;
};

// The second machine: its own lobby client, matching layer and script, run once a frame.
class SecondMachine {
public:
    static constexpr const char* kHostName = "Hana";

    explicit SecondMachine(const std::string& address) {
        m_peer.service =
            std::make_shared<net::STEAM::Service>(net::STEAM::TcpTransport::Connect(address), "second");
        m_peer.matching = std::make_unique<net::STEAM::Matching>(m_peer.service);
        m_peer.qx = std::make_unique<net::QXMatching>(*m_peer.matching, m_peer.game);
        m_peer.pad = std::make_unique<net::SyncGamepad>(*m_peer.qx);
        m_peer.qx->SetCurrentMain(m_peer.script);
        m_peer.qx->Open(m_peer.script, net::QXMatching::Type::Type1);
    }
    ~SecondMachine() {
        m_peer.script->Clear();
        if (m_peer.qx->IsInGroup()) m_peer.qx->LeaveGroup(m_peer.script);
        for (int i = 0; i < 200 && !m_peer.script->Empty(); ++i) {
            m_peer.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_peer.script->Clear();
        m_peer.qx->Close(m_peer.script);
        for (int i = 0; i < 200 && !m_peer.script->Empty(); ++i) {
            m_peer.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    SecondMachine(const SecondMachine&) = delete;
    SecondMachine& operator=(const SecondMachine&) = delete;

    // One frame of the machine: once its layer is open it opens its group; a joiner's record is
    // answered with the table and the rules.
    void Frame() {
        m_peer.Frame();
        if (!m_peer.script->Empty()) return;
        if (!m_created && m_peer.qx->IsOpened()) {
            m_created = true;
            Create();
            return;
        }
        if (!m_peer.qx->IsInGroup()) return;
        while (const auto data = m_peer.qx->TakeReceivedData(Title::ChildEnter::kKind)) {
            Title::ChildEnter child;
            if (!Title::Decode(
                    std::span<const std::uint8_t>(data->bytes).subspan(net::QXMatching::kHeaderSize), child))
                continue;
            m_child = child;
            m_joiner = data->sender;
            ++joiners;
            SendTable();
            SendRules();
        }
    }

    bool InGroup() const { return m_peer.qx->IsInGroup(); }
    // The members of its group, itself included.
    int Members() const { return m_peer.qx->IsInGroup() ? m_peer.qx->GetMemberCount() : 0; }
    int joiners = 0;

private:
    void Create() {
        Title::GroupInfo info;
        info.SetName(kHostName);
        info.SetProgram(Title::TitleGo::VersionCodeOf(Title::TitleGo::VersionTextOf(GetVersionString())),
                        ProgramDataDigest);
        info.language = 1;
        info.compositionIndex = 0;
        info.level = 0;
        net::CreateRoomCondition condition;
        condition.gameMode = 0;
        condition.participantMax = 2;
        condition.participantMin = 2;
        condition.binData.assign(Title::GroupInfo::kSize, 0);
        Title::Encode(info, std::span<std::uint8_t, Title::GroupInfo::kSize>(condition.binData.data(),
                                                                             Title::GroupInfo::kSize));
        m_peer.qx->CreateGroup(m_peer.script, condition);
    }
    // The table: the host's human, the joiner's plate and a computer player.
    void SendTable() {
        Title::ParentMember table;
        table.gameLevel = 0;
        table.compositionIndex = 0;
        table.humans = 2;
        table.players = 3;
        table.localHumans = 1;
        table.filledCount = 3;
        const std::uint64_t self = m_peer.Id();
        Title::PlayerPlate& own = table.plates[0];
        own.SetName(kHostName);
        own.number = 0;
        own.padSlot = 4;
        own.memberId = self;
        own.accountId = self;
        own.terminalId.fill(0x11);
        table.plates[1] = m_child.plate;
        table.plates[1].memberId = m_joiner;
        table.seatRecords[1] = m_child.record;
        Title::PlayerPlate& cpu = table.plates[2];
        cpu.number = Title::PlayerPlate::kFirstComputer;
        cpu.padSlot = -1;
        cpu.accountId = self;
        cpu.terminalId.fill(0x11);
        static std::array<std::uint8_t, Title::ParentMember::kSize> bytes;
        Title::Encode(table, bytes);
        m_peer.qx->PostData(Title::ParentMember::kKind, bytes.data(), std::uint32_t(bytes.size()),
                            [](net::RoomResult) {});
    }
    // The rules, with the options of the host's person: fast messages and moves, as the game's own.
    void SendRules() {
        Title::ParentTaste taste;
        taste.moveSpeed = 2;
        taste.msgSpeed = 2;
        taste.doubleSpeed = 1;
        taste.weekEvent = 1;
        taste.deathRate = 2;
        taste.lvUpBonus = 2;
        taste.darkness = 2;
        taste.playWeek = 20;
        static std::array<std::uint8_t, Title::ParentTaste::kSize> bytes;
        Title::Encode(taste, bytes);
        m_peer.qx->PostData(Title::ParentTaste::kKind, bytes.data(), std::uint32_t(bytes.size()),
                            [](net::RoomResult) {});
    }

    NetTest::OnlinePeer m_peer;
    bool m_created = false;
    Title::ChildEnter m_child;
    std::uint64_t m_joiner = 0;
};

} // namespace Tour

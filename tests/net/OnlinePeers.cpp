/*
 * Builds connected peers on one hub through the facade's own calls: all open, the first creates a
 * room, and the others search and enter one at a time. Settle pumps frames between the steps,
 * because each step needs the result of the one before. Seating is separate and gives every game
 * the same player order with its own pad slots.
 */
#include "OnlinePeers.h"

#include <gtest/gtest.h>

namespace NetTest {

OnlineGroup::OnlineGroup(int count) {
    for (int i = 0; i < count; ++i) {
        auto peer = std::make_unique<OnlinePeer>();
        peer->service = std::shared_ptr<net::STEAM::Service>(hub.Connect("peer" + std::to_string(i)));
        peer->matching = std::make_unique<net::STEAM::Matching>(peer->service);
        peer->qx = std::make_unique<net::QXMatching>(*peer->matching, peer->game);
        peer->pad = std::make_unique<net::SyncGamepad>(*peer->qx);
        peer->qx->SetCurrentMain(peer->script);
        m_peers.push_back(std::move(peer));
    }
    // Open, then form one group: the first peer creates it, the others search and enter.
    for (auto& peer : m_peers) {
        auto* p = peer.get();
        p->qx->Open(p->script, net::QXMatching::Type::Type1);
    }
    Settle();
    net::CreateRoomCondition condition;
    condition.gameMode = 1;
    condition.participantMax = 4;
    condition.binData.assign(104, 0);
    m_peers[0]->qx->CreateGroup(m_peers[0]->script, condition);
    Settle();
    for (std::size_t i = 1; i < m_peers.size(); ++i) {
        auto& peer = *m_peers[i];
        peer.qx->SearchGroup(peer.script, nullptr);
        Settle();
        auto rooms = peer.qx->GetFoundGroups();
        EXPECT_TRUE(rooms && rooms->GetCount() == 1);
        if (!rooms || rooms->GetCount() == 0) return;
        peer.qx->EnterGroup(peer.script, rooms->GetItem(0), "");
        Settle();
        EXPECT_EQ(peer.qx->GetEnterResult(), 0);
    }
    Frames(3);
}

void OnlineGroup::SeatPlayers() {
    for (auto& peer : m_peers) {
        peer->game.players.clear();
        int remote = 6;
        for (auto& other : m_peers) {
            FakePlayer player;
            player.netId = other->Id();
            // Seen from peer 1 of three, peer 0 sits in slot 6, peer 1 itself in 4 and peer 2 in
            // 7; the counter moves on for remote players only.
            player.padSlot = other.get() == peer.get() ? 4 : remote++;
            peer->game.players.push_back(player);
        }
    }
}

} // namespace NetTest

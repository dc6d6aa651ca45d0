// The alliance split of the god's reward event stays a stand-in: the split's coroutine comes from a
// replaceable maker whose default shows nothing, draws nothing and ends the alliance (both
// partners' `union_p` -1 and `union_d` 0), which is what every caller relies on when the split
// returns. The alliance's shared treasures are handed to the partners half each, so that none is
// lost with the alliance.
#include "event/reward/Event_12.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/Treasures.h"
#include "game/script/GameBehaviour.h"

#include <algorithm>

namespace Event {

namespace Event_12UnEndLocal {

// Hands the alliance's shared treasures to the two partners, half each (the odd one to `a`), so
// that ending the alliance loses none of them: one at a time from the lowest id, to each side in
// turn while both still have a share. Both partners get the mark of every treasure the alliance
// had, and the shared entries are left empty. No CRandom draw.
void HandOutShared(GameWork::PlayerParam& a, GameWork::PlayerParam& b) {
    unsigned int* shared = Game::AllianceTreasures(a);
    if (!shared) return;
    int total = 0;
    for (int id = 0; id < Game::kTreasureKinds; ++id) {
        total += int(shared[id] & Game::kTreasureCountMask);
        if (shared[id] == 0) continue;
        a.trs[std::size_t(id)] |= Game::kTreasureFlag;
        b.trs[std::size_t(id)] |= Game::kTreasureFlag;
    }
    int shareA = (total + 1) / 2;
    int shareB = total / 2;
    bool toB = false;
    for (int id = 0; id < Game::kTreasureKinds; ++id) {
        for (unsigned int n = shared[id] & Game::kTreasureCountMask; n > 0; --n) {
            toB = shareA == 0 || (shareB != 0 && toB);
            GameWork::PlayerParam& receiver = toB ? b : a;
            --(toB ? shareB : shareA);
            unsigned int& entry = receiver.trs[std::size_t(id)];
            const unsigned int count = std::min((entry & Game::kTreasureCountMask) + 1, unsigned(Game::kMaxTreasureCount));
            entry = (entry & Game::kTreasureFlag) | count;
            toB = !toB;
        }
        shared[id] = 0;
    }
}

class CoEndAlliance : public QXFramework::Behaviour::Co {
public:
    explicit CoEndAlliance(int player) : m_player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Event_12::EndAlliance(m_player);
        m_resume = kFinished;
        return false;
    }

private:
    int m_player;
};

} // namespace Event_12UnEndLocal

Game::Maker<Event_12::CoPtr(EventBehaviour*, int)> Event_12::makeUnEnd{[](EventBehaviour*, int player) -> CoPtr {
    return Game::GameBehaviour::MakeCo<Event_12UnEndLocal::CoEndAlliance>(player);
}};

void Event_12::unEnd(const QXFramework::Behaviour::Ptr& behaviour, EventBehaviour* event, int player) {
    if (!behaviour) return;
    behaviour->GetCoroutines().Start(makeUnEnd(event, player));
}

void Event_12::EndAlliance(int player) {
    const int players = GameWork::GetPlayerCount();
    if (player < 0 || player >= players) return;
    GameWork::PlayerParam& a = GameWork::GetPlayerParam(player);
    const int partner = a.union_p;
    if (partner >= 0 && partner < players && partner != player) Event_12UnEndLocal::HandOutShared(a, GameWork::GetPlayerParam(partner));
    a.union_p = -1;
    a.union_d = 0;
    if (partner < 0 || partner >= players) return;
    GameWork::PlayerParam& b = GameWork::GetPlayerParam(partner);
    b.union_p = -1;
    b.union_d = 0;
}

} // namespace Event

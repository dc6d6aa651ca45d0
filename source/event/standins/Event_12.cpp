/*
 * Ends an alliance through a one-step coroutine. unEnd asks the replaceable makeUnEnd for the
 * coroutine and starts it on the behaviour's stack, and its step calls EndAlliance.
 */
#include "event/standins/Event_12.h"

#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"

namespace Event {

namespace {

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

} // namespace

Game::Maker<Event_12::CoPtr(EventBehaviour*, int)> Event_12::makeUnEnd{[](EventBehaviour*, int player) -> CoPtr {
    return Game::GameBehaviour::MakeCo<CoEndAlliance>(player);
}};

void Event_12::unEnd(const QXFramework::Behaviour::Ptr& behaviour, EventBehaviour* event, int player) {
    // Without a behaviour nothing is started and the alliance stays as it is.
    if (!behaviour) return;
    behaviour->GetCoroutines().Start(makeUnEnd(event, player));
}

void Event_12::EndAlliance(int player) {
    const int players = GameWork::GetPlayerCount();
    if (player < 0 || player >= players) return;
    GameWork::PlayerParam& a = GameWork::GetPlayerParam(player);
    // Read before union_p is cleared below, since it is the link to the other record.
    const int partner = a.union_p;
    a.union_p = -1;
    a.union_d = 0;
    // A player without a valid partner still has its own two fields reset.
    if (partner < 0 || partner >= players) return;
    GameWork::PlayerParam& b = GameWork::GetPlayerParam(partner);
    b.union_p = -1;
    b.union_d = 0;
}

} // namespace Event

/*
 * Ends one player's alliance in a coroutine started on the given behaviour. After the opening line
 * it pushes AllianceDealScreen on the same stack, and when that has finished it resumes at kDealt
 * and stores the result. The deal lives in m_deal from kStart to Store(), so this coroutine must
 * stay alive beneath the screen, which holds a reference to it.
 */
#include "event/alliance/Event_12CoUnEnd.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

namespace Event {

namespace Event_12UnEndLocal {

constexpr TextID kOpening = 1725, kPlate = 1752, kLine = 1753, kReady = 1779, kDealt = 1786, kDone = 1791;
constexpr int kFlags = 1, kMode = 2;

} // namespace Event_12UnEndLocal

enum Event_12::CoUnEnd::Step : int { kAnnounced = 1, kDealt };

// Only starts the coroutine and returns; the split itself runs later on the behaviour's stack. A
// null behaviour leaves the alliance as it is.
void Event_12::unEnd(const QXFramework::Behaviour::Ptr& behaviour, EventBehaviour* event, int player) {
    if (!behaviour) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoUnEnd>(event, player));
}

Event_12::CoUnEnd::CoUnEnd(EventBehaviour* event, int player) : m_event(event), m_a(player) {}

void Event_12::CoUnEnd::Store() {
    const int players = GameWork::GetPlayerCount();
    // Tables are written only for a deal that was made between two valid players, while
    // EndAlliance below runs in every case. The write comes first because it finds the pool
    // through a.union_t, which belongs to the alliance being ended.
    if (m_deal && m_a >= 0 && m_a < players && m_b >= 0 && m_b < players) {
        GameWork::PlayerParam& a = GameWork::GetPlayerParam(m_a);
        m_deal->WriteBack(GameWork::World().unionTreasures[a.union_t], a.trs, GameWork::GetPlayerParam(m_b).trs);
    }
    AllianceRules::EndAlliance(m_a, m_b);
}

bool Event_12::CoUnEnd::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_12UnEndLocal;
    for (;;) {
        switch (m_resume) {
        case kStart: {
            const int players = GameWork::GetPlayerCount();
            if (m_a < 0 || m_a >= players) {
                m_resume = kFinished;
                return false;
            }
            GameWork::PlayerParam& a = GameWork::GetPlayerParam(m_a);
            m_b = a.union_p;
            // A record that names no partner (or a pool slot out of range) has nothing to split.
            if (m_b < 0 || m_b >= players || m_b == m_a || a.union_t > 1) {
                AllianceRules::EndAlliance(m_a, m_b);
                m_resume = kFinished;
                return false;
            }
            GameWork::PlayerParam& b = GameWork::GetPlayerParam(m_b);
            AllianceRules::AllianceDeal::Table pool{};
            const unsigned* shared = GameWork::World().unionTreasures[a.union_t];
            // The deal gets its own copy of the pool, so the shared one keeps its contents until
            // Store().
            std::copy(shared, shared + AllianceRules::kKinds, pool.begin());
            m_deal.emplace(pool, a.trs, b.trs);
            // With an empty pool DealAll has nothing to hand out, and Store() still ends the
            // alliance.
            if (m_deal->Total() == 0 || !m_event) {
                // Without an event to speak through the deal still runs, with the same draws.
                m_deal->DealAll();
                Store();
                m_resume = kFinished;
                return false;
            }
            m_event->SetTextArgs({QXFramework::String_Arg(a.p.name), QXFramework::String_Arg(b.p.name)});
            m_resume = kAnnounced;
            if (m_event->MsgWait(L::kOpening, L::kFlags, L::kMode)) return true;
            continue;
        }
        case kAnnounced: {
            EventBehaviour* event = m_event;
            // The layout stays at kFixedLayout and beforeLine stays empty, so no pose is set
            // before the lines.
            AllianceDealScreen::Scene scene;
            scene.plate = L::kPlate;
            scene.line = L::kLine;
            scene.ready = L::kReady;
            scene.dealt = L::kDealt;
            scene.done = L::kDone;
            // The arguments are set before MsgWait, so that each line shows its own names. The
            // lambda captures the event pointer by value, so the event must live as long as the
            // screen.
            scene.say = [event](TextID text, const Game::GameBehaviour::TextArgs& args) {
                event->SetTextArgs(args);
                return event->MsgWait(text, L::kFlags, L::kMode);
            };
            // Set before the screen is pushed, so both the resume after it and the unseen deal
            // below go on to Store().
            m_resume = kDealt;
            if (self) {
                self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<AllianceDealScreen>(
                    *m_deal, std::move(scene), GameWork::GetPlayerParam(m_a).p, GameWork::GetPlayerParam(m_b).p));
                return true;
            }
            // Without a behaviour to show it on, the deal runs unseen: no treasure stays behind.
            m_deal->DealAll();
            continue;
        }
        case kDealt:
        default:
            Store();
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event

/*
 * Divides an alliance's shared treasures between its two members and then ends the alliance.
 * CoHalve runs the common course: it builds the deal from the pool and both players' own
 * treasures, has the opening line spoken, starts the deal screen, and stores the result. CoHalve1
 * and CoHalve2 supply the opening line and the scene, in the god's and the goddess's manner. Every
 * way through operator() to its end passes Store, which is where the alliance ends.
 */
#include "event/alliance/Event_40CoHalve1.h"
#include "event/alliance/Event_40CoHalve2.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace Event {

namespace Event_40HalveLocal {

constexpr TextID kPlate = 2186, kLine = 2187, kDealt = 2199;
constexpr TextID kGodOpening = 2182, kGodReady = 2192, kGodDone = 2202;
constexpr TextID kGoddessOpening = 2206, kGoddessReady = 2193, kGoddessDone = 2203;
constexpr unsigned kGodFlags = 3;
constexpr int kGoddessFlags = 1, kGoddessMode = 3;
constexpr int kGoddessPose = 1;

// With three players, (0, 2) passes, while (1, 1), (-1, 0) and (0, 3) do not.
bool ValidPair(int first, int second) {
    const int players = GameWork::GetPlayerCount();
    return first >= 0 && first < players && second >= 0 && second < players && first != second;
}

} // namespace Event_40HalveLocal

enum Event_40::CoHalve::Step : int { kOpened = 1, kDealt };

bool Event_40::halve1(const QXFramework::Behaviour::Ptr& self, int first, int second) {
    if (!self) return false;
    self->GetCoroutines().Start(MakeCo<CoHalve1>(*this, first, second));
    return true;
}

bool Event_40::halve2(const QXFramework::Behaviour::Ptr& self, int first, int second) {
    if (!self) return false;
    self->GetCoroutines().Start(MakeCo<CoHalve2>(*this, first, second));
    return true;
}

Event_40::CoHalve::CoHalve(Event_40& event, int first, int second) : m_event(event), m_first(first), m_second(second) {}

// Treasures are written back when there is a deal for a valid pair, but EndAlliance is called in
// every case. The write comes first, while union_t still tells which pool belongs to the pair.
void Event_40::CoHalve::Store() {
    if (m_deal && Event_40HalveLocal::ValidPair(m_first, m_second)) {
        GameWork::PlayerParam& f = GameWork::GetPlayerParam(m_first);
        // union_t selects one of two pools, 0 or 1; a larger value means no pool to write to.
        if (f.union_t <= 1)
            m_deal->WriteBack(GameWork::World().unionTreasures[f.union_t], f.trs, GameWork::GetPlayerParam(m_second).trs);
    }
    AllianceRules::EndAlliance(m_first, m_second);
}

bool Event_40::CoHalve::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kStart: {
            // With no valid pair or no pool there is nothing to deal: no line is spoken and m_deal
            // stays empty, so Store goes straight to ending the alliance.
            if (!Event_40HalveLocal::ValidPair(m_first, m_second) || GameWork::GetPlayerParam(m_first).union_t > 1) {
                Store();
                m_resume = kFinished;
                return false;
            }
            GameWork::PlayerParam& f = GameWork::GetPlayerParam(m_first);
            AllianceRules::AllianceDeal::Table pool{};
            const unsigned* shared = GameWork::World().unionTreasures[f.union_t];
            std::copy(shared, shared + AllianceRules::kKinds, pool.begin());
            m_deal.emplace(pool, f.trs, GameWork::GetPlayerParam(m_second).trs);
            // A deal with a total of 0 also skips the opening line and the screen.
            if (m_deal->Total() == 0) {
                Store();
                m_resume = kFinished;
                return false;
            }
            // Set before Open, which may yield, so that the deal is not built a second time on
            // resuming.
            m_resume = kOpened;
            if (Open()) return true;
            continue;
        }
        case kOpened:
            m_resume = kDealt;
            if (!self) {
                // Without a behaviour to show it on, the deal runs unseen: no treasure stays behind.
                m_deal->DealAll();
                continue;
            }
            // The screen is given this coroutine's own m_deal. Returning true lets it run before
            // kDealt stores the outcome.
            self->GetCoroutines().Start(MakeCo<AllianceDealScreen>(
                *m_deal, Scene(), GameWork::GetPlayerParam(m_first).p, GameWork::GetPlayerParam(m_second).p));
            return true;
        case kDealt:
        default:
            Store();
            m_resume = kFinished;
            return false;
        }
    }
}

bool Event_40::CoHalve1::Open() {
    namespace L = Event_40HalveLocal;
    return m_event.MessageWait(L::kGodOpening, L::kGodFlags,
                               {QXFramework::String_Arg(GameWork::GetPlayerParam(m_first).p.name),
                                QXFramework::String_Arg(GameWork::GetPlayerParam(m_second).p.name)});
}

AllianceDealScreen::Scene Event_40::CoHalve1::Scene() {
    namespace L = Event_40HalveLocal;
    AllianceDealScreen::Scene scene;
    scene.plate = L::kPlate;
    scene.line = L::kLine;
    scene.ready = L::kGodReady;
    scene.dealt = L::kDealt;
    scene.done = L::kGodDone;
    // The callback captures the event and not this coroutine, so the event must outlive the scene.
    Event_40* event = &m_event;
    scene.say = [event](TextID text, const Game::GameBehaviour::TextArgs& args) {
        return event->MessageWait(text, L::kGodFlags, args);
    };
    return scene;
}

bool Event_40::CoHalve2::Open() {
    namespace L = Event_40HalveLocal;
    // The pose is set before the line, so she already holds it while speaking.
    m_event.GoddessAnime(L::kGoddessPose);
    return m_event.MsgWait(L::kGoddessOpening, L::kGoddessFlags, L::kGoddessMode);
}

AllianceDealScreen::Scene Event_40::CoHalve2::Scene() {
    namespace L = Event_40HalveLocal;
    AllianceDealScreen::Scene scene;
    scene.plate = L::kPlate;
    scene.line = L::kLine;
    scene.ready = L::kGoddessReady;
    scene.dealt = L::kDealt;
    scene.done = L::kGoddessDone;
    Event_40* event = &m_event;
    scene.say = [event](TextID text, const Game::GameBehaviour::TextArgs& args) {
        // Unlike MessageWait in the god's scene, MsgWait takes no arguments, so they are set on
        // the event just before each line.
        event->SetTextArgs(args);
        return event->MsgWait(text, L::kGoddessFlags, L::kGoddessMode);
    };
    return scene;
}

} // namespace Event

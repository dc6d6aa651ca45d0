/*
 * Ends the acting player's alliance as a scene spoken by the god. The constructor looks up the
 * holder, the partner and their pool once; operator() then steps through the entrance, the
 * announcement, the deal and the farewell, and each path finishes in End(). The deal works on a
 * copy of the pool in m_deal, and AllianceDealScreen refers to that member while it runs, so it
 * must stay in place until End() has written it back.
 */
#include "event/alliance/Event_17.h"

#include "event/alliance/AllianceDealScreen.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace Event {

namespace Event_17Local {

constexpr int kPose = 1;
constexpr int kZoom = 0;
constexpr int kFlags = 1, kMode = 3;
constexpr TextID kEnds = 1803, kDivide = 1804, kFarewell = 1805, kPlate = 1806, kLine = 1807, kNothing = 1808,
                 kReady = 1809, kDealt = 1810, kSorted = 1811;

} // namespace Event_17Local

enum Event_17::Step : int { kEntered = 1, kAnnounced, kDeal, kDealt, kEnd };

std::shared_ptr<EventBehaviour> Event_17::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_17>(eventNo);
}

Event_17::Event_17(int eventNo) : Event_G2(eventNo) {
    const int players = GameWork::GetPlayerCount();
    const int current = GameWork::World().currentPlayer;
    if (current < 0 || current >= players) return;
    GameWork::PlayerParam& h = GameWork::GetPlayerParam(current);
    const int other = h.union_p;
    // All checks come before the first assignment, so a holder that is not null means that the
    // partner, both params and the pool are set too. The rest of the class tests holder alone for
    // this. A pool index above 1 counts as no alliance.
    if (other < 0 || other >= players || other == current || h.union_t > 1) return;
    m_holder = current;
    m_partner = other;
    holder = &h;
    holderParam = &h.p;
    partner = &GameWork::GetPlayerParam(other);
    partnerParam = &partner->p;
    pool = GameWork::World().unionTreasures[h.union_t];
}

bool Event_17::End() {
    // m_deal is empty when the scene ended before a deal was made, and then no table is written.
    if (m_deal && holder && partner && pool) m_deal->WriteBack(pool, holder->trs, partner->trs);
    AllianceRules::EndAlliance(m_holder, m_partner);
    // m_holder is still -1 when the constructor found no usable alliance. EndAlliance was then
    // given -1 for both players, so the acting player's own fields are reset here.
    if (m_holder < 0 && GameWork::World().currentPlayer >= 0 &&
        GameWork::World().currentPlayer < GameWork::GetPlayerCount()) {
        // An acting player without a usable partner: its alliance ends all the same.
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(GameWork::World().currentPlayer);
        p.union_p = -1;
        p.union_d = 0;
    }
    m_resume = kFinished;
    return false;
}

bool Event_17::operator()(QXFramework::Behaviour::Ptr self) {
    namespace L = Event_17Local;
    for (;;) {
        switch (m_resume) {
        case kStart:
            if (!holder) return End();
            // Both records are marked, and each notes the other's index, before End() dissolves
            // the alliance: with holder 2 and partner 0, the holder's union_pw becomes 0 and the
            // partner's becomes 2.
            holder->flg |= AllianceRules::kEndedFlag;
            partner->flg |= AllianceRules::kEndedFlag;
            holder->union_pw = static_cast<signed char>(m_partner);
            partner->union_pw = static_cast<signed char>(m_holder);
            m_resume = kEntered;
            if (GodIN(L::kPose, L::kZoom)) return true;
            continue;
        case kEntered:
            GodAnime(L::kPose);
            // MsgWait takes no arguments for the text, so the names have to be in textArgs before
            // it is called.
            textArgs = {QXFramework::String_Arg(holderParam->name), QXFramework::String_Arg(partnerParam->name)};
            m_resume = kAnnounced;
            if (MsgWait(L::kEnds, L::kFlags, L::kMode)) return true;
            continue;
        case kAnnounced: {
            AllianceRules::AllianceDeal::Table shared{};
            std::copy(pool, pool + AllianceRules::kKinds, shared.begin());
            m_deal.emplace(shared, holder->trs, partner->trs);
            GodAnime(L::kPose);
            // An empty pool skips the screen and the farewell: the god says the kNothing line and
            // the scene goes on to End(), which still ends the alliance.
            if (m_deal->Total() == 0) {
                m_resume = kEnd;
                if (MsgWait(L::kNothing, L::kFlags, L::kMode)) return true;
                continue;
            }
            m_resume = kDeal;
            if (MsgWait(L::kDivide, L::kFlags, L::kMode)) return true;
            continue;
        }
        case kDeal: {
            AllianceDealScreen::Scene scene;
            scene.layout = AllianceDealScreen::LayoutForLanguage(CurrentLanguage);
            scene.plate = L::kPlate;
            scene.line = L::kLine;
            scene.ready = L::kReady;
            scene.dealt = L::kDealt;
            scene.done = L::kSorted;
            // Both lambdas capture this event, so it must outlive the screen that calls them.
            scene.beforeLine = [this] { GodAnime(L::kPose); };
            scene.say = [this](TextID text, const TextArgs& args) {
                textArgs = args;
                return MsgWait(text, L::kFlags, L::kMode);
            };
            m_resume = kDealt;
            if (!self) {
                // Without a behaviour to show it on, the deal runs unseen: no treasure stays behind.
                m_deal->DealAll();
                continue;
            }
            // Returning true yields to the pushed screen; with m_resume already at kDealt, the
            // farewell follows when the screen is done.
            self->GetCoroutines().Start(MakeCo<AllianceDealScreen>(*m_deal, std::move(scene), *holderParam, *partnerParam));
            return true;
        }
        case kDealt:
            GodAnime(L::kPose);
            m_resume = kEnd;
            if (MsgWait(L::kFarewell, L::kFlags, L::kMode)) return true;
            continue;
        case kEnd:
        default:
            return End();
        }
    }
}

} // namespace Event

// The god's alliance gathering: the god greets everyone, then every participant in turn names the
// ally it wants by pressing the button beside that player (a computer draws its button from
// CRandom until it is usable); pairs who named each other are matched, the result screen reveals
// the choices, and the old alliances are ended with their pools halved, extended or taken over.
#pragma once

#include "event/alliance/Event_40.h"

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Event {

class Event_40::CoGod : public QXFramework::Behaviour::Co {
public:
    // The layout of the choosing step by participant count (index 0 the chooser, 1.. the
    // candidates): piece offsets from the anchor, entry window cells, the button windows' y / 3.
    struct Layout {
        std::array<int, kMaxParticipants> pieceX;
        std::array<int, kMaxParticipants> pieceY;
        std::array<int, kMaxParticipants> column;
        std::array<int, kMaxParticipants> row;
        std::array<int, kMaxParticipants - 1> buttonY;
    };
    static const Layout& LayoutFor(int participants);

    explicit CoGod(Event_40& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The pairs after the auto-pairing (each player's new partner, -1 none), as the settlement
    // starts from them.
    const std::array<int, kMaxParticipants>& NewPartners() const { return m_newPartner; }
    // Whether the current chooser's button is awaited this frame, and who that chooser is.
    bool WaitsForButton() const { return m_resume == kChooseStep; }
    int Chooser() const { return m_chooser; }
    static constexpr int kChooseStep = 13;

private:
    // One chooser's button this frame: the candidate it names, or -1.
    int ReadButton(unsigned& button);
    // Pairs a free computer player with the next free participant when exactly one pair matched.
    void AutoPair();
    // The settlement's steps; each returns true when it yields.
    bool Settle(const QXFramework::Behaviour::Ptr& self);
    bool EndOldAlliances(const QXFramework::Behaviour::Ptr& self);
    bool StartNewAlliances();
    bool InNewPair(int player) const;

    Event_40& m_event;
    int m_wait = 0;
    std::array<int, kMaxParticipants> m_list{-1, -1, -1, -1};
    int m_loop = 0;
    int m_candidates = 0;
    const Layout* m_layout = nullptr;
    int m_chooserIndex = 0;
    int m_inner = 0;
    int m_chooser = -1;
    int m_picked = -1;
    std::array<int, kMaxParticipants> m_newPartner{-1, -1, -1, -1};
    std::array<int, kMaxParticipants> m_matched{};
    // The partners before the settlement, and the operation waiting behind its message.
    std::array<int, kMaxParticipants> m_oldPartner{-1, -1, -1, -1};
    int m_pendingOp = 0;
    int m_pendingA = -1;
    int m_pendingB = -1;
    GameWork::PlayerParam* m_fighter = nullptr;
    GameWork::Param* m_fighterParam = nullptr;
    unsigned m_drawnButton = 0;
    int m_savedAutoInput = 0;
};

} // namespace Event

// The robbery of the peddler. He asks whether the player really means it: a player who declines
// goes back to the main menu. A player who takes him on plays rock-paper-scissors rounds
// (CoJankenRound: a computer's planned hand after 30 frames, online only the machine that drives a
// human decides and sends the round) until one is not a tie; the peddler's hand may be thrown again
// on equal hands. Then a prize is drawn (a treasure of the flea market's stock on Sundays, else a
// rare item or field magic): a winner receives it and the raid achievement; a loser is put on a
// wanted poster with a bounty of three times its price. After a fight the visit ends.
#pragma once

#include "event/character/Event_33.h"

namespace Event {

class Event_33::CoRobbery : public QXFramework::Behaviour::Co {
public:
    // Sprite objects of the fight (the hands from the wanted-poster sheet, the glyphs of their
    // buttons, the peddler's hand).
    static constexpr int kFirstHand = 43;
    static constexpr int kFirstGlyph = 46;
    static constexpr int kPeddlerHandObject = 49;

    explicit CoRobbery(Event_33& event) : m_event(event) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The player declined the fight: the visit goes back to the main menu. Otherwise it ends.
    bool Declined() const { return m_declined; }
    // The fight was won (false until its end, and for a loss).
    bool Won() const { return m_won; }
    // The connection was lost while a round was sent: the game is on its way back to the title.
    bool ConnectionLost() const { return m_connectionLost; }

private:
    bool Finish() {
        m_resume = kFinished;
        return false;
    }
    void ShowHands(QXFramework::Behaviour& self);
    void Reveal();
    // Starts the wanted poster of the lost fight; true while it runs.
    bool PostPoster();

    Event_33& m_event;
    int m_frames = 0;
    bool m_declined = false;
    bool m_won = false;
    bool m_connectionLost = false;
};

} // namespace Event

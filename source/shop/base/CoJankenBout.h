// One bout of the rock-paper-scissors duel that the shops (and other scenes) play against the
// acting player: the three pad glyphs and the three hands the player can play, the opponent's
// shuffling hand, the round itself (Event::CoJankenRound), and the reveal: the pad-glyph swap set
// back, the opponent's hand biased for a computer player where the caller asks for it, a tie drawn
// again once, the final hands shown and the bout's objects hidden after the reveal wait.
//
// Objects (script ids): 50-52 the glyphs of the buttons of hands 0-2, 53-55 the hands from
// sequences 3-5 of the given sprite entry, 56 the opponent's hand from sequence 6 + hand.
//
// The caller reads Outcome() when the bout ends (1 the player wins, -1 loses, 0 a tie, which the
// caller answers with a message and a new bout). ConnectionLost() ends the caller's sequence: the
// game is on its way back to the title.
#pragma once

#include "event/character/CoJankenRound.h"
#include "framework/script/Behaviour.h"

#include <functional>
#include <memory>

namespace Shop {

class CoJankenBout : public QXFramework::Behaviour::Co {
public:
    static constexpr int kFirstGlyph = 50;
    static constexpr int kFirstHand = 53;
    static constexpr int kOpponentHand = 56;
    static constexpr int kTickSound = 55;
    static constexpr int kRevealSound = 12;

    // Before the tie redraw: may turn the opponent's hand (drawing from CRandom as its rule says).
    using Bias = std::function<void(int& opponentHand, int playerHand)>;

    struct Setup {
        // The sprite-list entry of the hand pictures.
        int spriteEntry = 4;
        // Frames the final hands stay on show.
        int revealWait = 60;
        // The pad-glyph swap in force again at the reveal.
        bool glyphSwap = false;
        // The computer bias, none when empty.
        Bias bias;
    };

    // The weapon shop's bias: under automatic input, unless one CRandom draw modulo (the acting
    // player's com + 1) is 0, the opponent plays the hand the player's hand beats.
    static Bias AutomaticInputBias();

    explicit CoJankenBout(Setup setup) : m_setup(std::move(setup)) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int OpponentHand() const { return m_opponentHand; }
    int PlayerHand() const { return m_playerHand; }
    int Outcome() const { return Event::CoJankenRound::Outcome(m_opponentHand, m_playerHand); }
    bool ConnectionLost() const { return m_connectionLost; }
    // The round of the bout (its planned hand, whether it was taken from a message).
    const Event::CoJankenRound* Round() const { return m_round.get(); }

private:
    bool Finish() {
        m_resume = kFinished;
        return false;
    }
    void SetUp(QXFramework::Behaviour& self);
    void Reveal(QXFramework::Behaviour& self);

    Setup m_setup;
    std::shared_ptr<Event::CoJankenRound> m_round;
    int m_opponentHand = 0;
    int m_playerHand = 0;
    int m_wait = 0;
    bool m_connectionLost = false;
};

} // namespace Shop

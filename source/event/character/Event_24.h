// Roche of the rock-paper-scissors kids (event 16): drops in, challenges the player and plays rounds
// until someone wins. A tie may turn into a held-back throw. The player's win brings a treasure
// (always in an alliance, else on a coin flip); Roche's win brings the love letter or takes half the
// player's money for the poorest other player, wipes a debt, or lets a penniless player go.
//
// The class also holds the rock-paper-scissors poll that every scene playing a round against a
// computer-side opponent shares (the shops, the bank, the villages, the travelling characters).
// Online only one machine decides a round: the one that drives the acting player. Every other
// machine takes the decision over from its kind-16 message and adopts the decider's CRandom state,
// so that all continue with the same numbers.
#pragma once

#include "event/character/CharacterEvent.h"

#include <memory>

namespace Event {

class CoJankenRound;

class Event_24 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    ~Event_24() override;

    // True only online, when the acting player (the current player, or the player its link names)
    // plays on another machine and a kind-16 message was waiting: then both hands are set and the
    // game's CRandom has taken the sender's state. Otherwise false and nothing changes.
    static bool RecvJanken(int* opponentHand, int* playerHand);

    // Also saves the pad-glyph swap flag: the event joins Main on the game thread.
    void HoldInputFlag() override;

    // The poses 0-5: greeting, announcing, waiting, lost, won, leaving.
    void SetPose(int pose);
    int GetPose() const { return pose; }
    // The hands of the last round (Roche's after a re-throw) and the rounds begun so far.
    int OpponentHand() const { return opponentHand; }
    int PlayerHand() const { return playerHand; }
    int Rounds() const { return rounds; }
    // The round being played (null before the first).
    const CoJankenRound* Round() const { return round.get(); }
    // The player won the game; the treasure handed over (-1 none); the love letter was given.
    bool PlayerWon() const { return winFlag != 0; }
    int Prize() const { return prize; }
    bool GaveLoveLetter() const { return item53 != 0; }

    // Sprite objects: Roche's body and overlay, the hand icons and their button glyphs.
    static constexpr int kBody = 40;
    static constexpr int kOverlay = 41;
    static constexpr int kFirstIcon = 42;
    static constexpr int kFirstGlyph = 45;

protected:
    Event_24(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    void CreateCharacter() override;
    void CreateSceneBG() override;
    void HookFirst() override;
    void ShowTalkingPose() override;
    void ShowStillPose() override;
    void IdleEffects() override;

private:
    bool Entrance();
    void SetUpHands();
    void SetHandColours(std::uint32_t chosen, std::uint32_t others, int chosenHand);
    bool Throw(const QXFramework::Behaviour::Ptr& self);
    bool PlayerWins();
    bool RocheWins();
    bool Winnings();
    // Closes the name plate and the message window; true while the close runs.
    bool CloseWindows();
    // The sprite's sequence has ended, or the sprite is absent.
    bool SpriteEnded(int id) const;
    void FrontLayer(int entry, int y);

    int opponentHand = 0;
    int playerHand = 0;
    int winFlag = 0;
    int prize = -1;
    int gift = 0;
    int poorest = -1;
    int item53 = 0;
    int rounds = 0;
    int alpha = 0;
    short pose = 0;
    short bobDirection = 0;
    short bobOffset = 0;
    short bobDivisor = 32;
    short rocheY = 32;
    bool savedGlyphSwap = false;
    bool glyphSwapSaved = false;
    bool connectionLost = false;
    bool skipButtonSet = false;
    std::shared_ptr<CoJankenRound> round;
};

} // namespace Event

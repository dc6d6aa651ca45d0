// The castle tournament (event 33). It runs twice per tournament, told apart by
// Event::EventBattleRequest: the opening run invites everyone to the arena, names who cannot take
// part, marks the participants, moves them to the arena and builds the champion (fighter 59) from
// their averages; the square dispatch then fights the battles and runs the event again, and the
// result run heals the fallen, pays the winner week x 5000 and unlocks achievement 28 for the
// player who landed. Nothing is drawn from CRandom; the confetti draws from C rand().
#pragma once

#include "event/base/EventBehaviour.h"
#include "event/rules/TournamentRules.h"
#include "game/script/Maker.h"

#include <array>
#include <memory>
#include <string>

namespace Event {

class Event_41 : public EventBehaviour {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Sprite objects: 40 the speaker, 41-120 the confetti, 350 the opening picture.
    static constexpr int kSpeaker = 40;
    static constexpr int kFirstConfetti = 41;
    static constexpr int kConfettiCount = 80;
    static constexpr int kPicture = 350;
    // Background objects: 3 the front layer, 4 the back layer, 5 the steward's room.
    static constexpr int kFrontBG = 3;
    static constexpr int kBackBG = 4;
    static constexpr int kRoomBG = 5;
    // The background of the moderator's arena.
    static constexpr int kArenaBackground = 41;
    static constexpr int kAchievement = 28;
    // Unlocks an achievement for a player (UnlockAchievementForPlayer with the program's store).
    static Game::Maker<void(int player, int achievement)> unlockAchievement;

    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // The end-of-draw hook: the music's return, the computer keys, the talking speaker, the confetti.
    void FrameUpdate();

    int GetWinner() const { return winner; }
    int GetParticipantCount() const { return participantCount; }
    const TournamentRules::Marks& GetParticipants() const { return participants; }
    bool ConfettiFlying() const { return confetti != 0; }

protected:
    Event_41(int eventNo, int bgNo);

private:
    struct Confetti {
        int xStep = 0;
        int period = 0;
        int periodCounter = 0;
        int yStep = 0;
        int yPeriod = 0;
        int yCounter = 0;
        int spin = 0;
        int x = 0;
        int y = 0;
    };

    bool Opening();
    bool Result();
    // The moderator's jump; true while it runs. Opening and result share it.
    bool Jump();
    void StartJump(int next);
    // Sprite object 40 from the current speaker sheet (entry 0), in sequence at (0, y).
    void Speaker(int sequence, int y);
    // Background objects 3 and 4 of entries 1 and 0 and their adjustments.
    void SceneBG(unsigned frontFlags);
    void Wait(int frames, int next);
    bool Waiting();
    void MoveSprite(int id, int dx, int dy);
    void SetSpriteX(int id, int x);
    void SetSpriteY(int id, int y);
    void UpdateConfetti();
    void End();

    std::string nameText;
    std::string prizeText;
    int bgmRestore = 0;
    int winner = TournamentRules::kNoWinner;
    TournamentRules::Marks participants{};
    int loop = 0;
    int participantCount = 0;
    int arc = 0;
    int confetti = 0;
    std::array<Confetti, kConfettiCount> pieces{};
    int waitingSequence = 0;
    int speakingSequence = 0;

    // Script bookkeeping: frames left of a wait and where the script goes after it or the jump.
    int frames = 0;
    int afterWait = 0;
    int afterJump = 0;
    int jumpY = 0;
    int jumpPhase = 0;
    bool resultRun = false;
};

} // namespace Event

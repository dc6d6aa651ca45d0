// The master grifter Dazizaraz (event 21): he slides in and, on a first visit, either gives a
// Hungry Homer away or, for an eighth of the player's money, takes on a swindle against a player
// of the client's choice (PlayerParam `cheatTo`). One who turns him down may be pranked: the event
// then ends with follow-up -2, a white flash, and the square dispatch sends him into a fight. Once
// the swindle has paid (`cheatG`), his return visit hands the client half of it.
#pragma once

#include "event/character/CharacterEvent.h"

#include <memory>
#include <vector>

namespace Event {

class Event_29 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // His sequences: 0 and 1 while he talks (played once), 2 silent (looped); 1 also for the walk-in.
    static constexpr int kTalk = 0;
    static constexpr int kTalkBlink = 1;
    static constexpr int kSilent = 2;

    // -1, or -2 after the prank (the manager ends with a white flash).
    EventNo FollowUp() const override { return followUp; }

    // Sprite object 40 made again with sequence, at (0, 40).
    void DispChara(int sequence);

    // The fee asked, or on the return visit the gold handed over.
    int GetFee() const { return fee; }
    // The player he was hired against (-1 none), and the rows the target window listed.
    int GetTarget() const { return target; }
    const std::vector<int>& GetTargetList() const { return targetList; }
    bool IsReturnVisit() const { return returnVisit; }

protected:
    Event_29(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    // He comes on stage after the fade-in; the opening only quiets the talking rule.
    void CreateCharacter() override;
    void TalkingRule() override;

private:
    // A computer player's answers: 0 the offer (one draw), 1 the target row (one draw for the
    // leader), 2 the target window's preset. Nothing for a human.
    void CpuAnswer(int question);
    // His goodbye after a refusal (refusal or tooPoor), then the prank check.
    bool Decline(TextID line);
    // One pass of the target window's rows: true while a row types.
    bool WriteTargetRows();

    int fee = 0;
    int target = -1;
    bool returnVisit = false;
    int window = 0;
    int listRow = 0;
    std::vector<int> targetList;
    // The row a computer player's target wait walks to (-1: none), drawn with the offer's Yes and
    // preset only when the window opens.
    int cpuRow = -1;
    // The walk-in: the phase in degrees.
    int phase = 0;
    EventNo followUp = kNoFollowUp;
};

} // namespace Event

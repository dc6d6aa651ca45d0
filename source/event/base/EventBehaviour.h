// The base of every board event: its number and background, the message-and-wait service with named
// text arguments, the money window and the speaker's name plate, the speaker state that the message
// service feeds, the event background adjustments, and the shared input of acknowledgements.
#pragma once

#include "foundation/text/GameText.h"
#include "game/script/GameBehaviour.h"

#include <memory>

namespace Event {

// An event number (0-50, the index of the factory table) or a follow-up value.
using EventNo = int;
// Follow-up values an event hands back to the manager.
inline constexpr EventNo kNoFollowUp = -1;        // end with a fade to black
inline constexpr EventNo kWhiteFlashEnd = -2;     // end with a white flash, board hook not put back
inline constexpr EventNo kWhiteFlashEnd2 = -3;
inline constexpr EventNo kBecomeDevilEnd = -4;    // ends like -1; the caller makes the player the devil
inline constexpr EventNo kUfoFollowUp = -5;       // the UFO scene, then end
inline constexpr EventNo kWeeklyAgain = -6;       // ask the weekly chooser again (no season event)

// The index in an event's sprite-animation list where its own sheets start; 0 after every event's
// construction.
extern int SpriteAnimeBase;

class EventBehaviour : public Game::GameBehaviour {
public:
    using Ptr = std::shared_ptr<EventBehaviour>;

    ~EventBehaviour() override;

    // The follow-up the manager acts on once the script has ended.
    virtual EventNo FollowUp() const;

    int GetEventNo() const { return eventNo; }
    int GetBgNo() const { return bgNo; }
    void SetTextArgs(const TextArgs& args) { textArgs = args; }
    void SetWaitMode(int mode) { waitMode = mode; }
    void SetWaitMode2(int mode) { waitMode2 = mode; }
    int GetWaitMode() const { return waitMode; }
    int GetWaitMode2() const { return waitMode2; }
    // The last yes/no answered through MsgWait: 0 yes, 1 no, -1 none.
    int GetWaitValue() const { return waitValue; }

    // Sets game-flag bit 0x20 (saved on its stack) for the rest of this event's life. The manager
    // calls it on the game thread when the event joins Main; the destructor restores the bit.
    virtual void HoldInputFlag();

    // Shows a text in the message window (flags 0x01 clear an open window first, 0x20 end with a key
    // wait, 0x40 end with a yes/no) and stores mode as the speaker state; true: the caller yields
    // until the coroutine stack is empty. The window stays open.
    bool MsgWait(TextID text, int flags, int mode);
    // The acting fighter's money in window slot 1.
    void DispMoney();
    // The speaker's name plate in window slot 4, chars characters wide (Japanese).
    void OpenNameWindow(int chars, TextID name);
    // Whether the message window stands at a key wait (a "\k" mark, the final key wait of MsgWait,
    // and one call more after a mark has passed).
    bool IsTalking();

    // Background object 3 adjusted by the background number.
    void SetupEventBG();
    void TrimEventBGColumns(int n);
    void ScaleEventBG();

protected:
    explicit EventBehaviour(int eventNo);

    int eventNo;
    int bgNo = 0;
    int waitMode = 1;
    int waitMode2 = 0;
    int keyWaitActive = 0;
    int waitValue = -1;
    int talkHold = 0;
    TextArgs textArgs;

private:
    class CoMsgWait;
    bool m_holdsInputFlag = false;
};

// The acknowledgement every player sees: offline the shared input, online the room owner's player
// operates the screen (nothing when every player is a computer).
void BeginCommonInput();
void EndCommonInput();
// Offline the shared input; online nothing.
void BeginLocalSharedInput();
void EndLocalSharedInput();
// Every player record has its computer flag set (true for none).
bool AllPlayersCpu();

} // namespace Event

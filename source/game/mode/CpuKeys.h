// The automatic key input of computer players: their decisions become virtual button presses,
// queued with a delay and fed one at a time into pad slot 5, so that menus and messages read them
// through the pad as if a person had pressed them. Also the flag that says whether the acting player
// is driven automatically, the shared-input phase of screens that every player sees, and the message
// key of the board. Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

// One queued press: the button word and the updates it waits before it is pressed.
struct AutoKey {
    std::int32_t button = 0;
    std::int32_t frames = 0;
};

// Entries the queue holds; a push into a full queue is dropped and reported.
constexpr std::size_t kAutoKeyQueueSize = 32;

// The acting player's `com` put aside while shared input runs.
extern std::int32_t SavedCpuFlag;

// The player who operates player: the online operating player when one is set, else the player that
// status entry 29 names, else player itself.
int ActingPlayerOf(int player);
// A player runs by computer when its `com` is not 0 or its status entry 28 is 1; an enemy fighter
// (4 and above) under nobody's control always does.
bool IsComputerControlled(int player);

// Queues a press of button after frames updates (negative: the next update) for an automatic acting
// player; the wait grows by 10 updates per message-speed step below the fastest. Nothing for a human.
// True when the press was queued.
bool CpuKeyPush(int button, int frames);
// Takes back the newest queued press when it is a press of button (a wait that has its answer already
// withdraws the press it queued in the same step). True when one was taken back.
bool CpuKeyTakeBack(int button);
// Once per pass while an automatic player acts: clears pad slot 5 and, unless the online barrier
// runs, counts the head entry down and presses it (hold, trigger and repeat) when it is due.
void CpuKeyUpdate();
// The queued presses, head first.
std::vector<AutoKey> AutoKeyQueue();
// Empties the automatic key queue and clears the automatic-input flag (an abandoned online game).
void ClearComKeyQueue();

// Sets AutoInputFlag for player's acting player; returns the acting player.
int UpdateCpuInputFlag(int player);
// Every player's pad counts until EndSharedInput: the acting player's `com` is put aside and
// cleared (a human drives the shared screen) unless every player is a computer.
void BeginSharedInput();
// Gives the acting player its `com` back; returns UpdateCpuInputFlag of the current player.
int EndSharedInput();
// Ends a running shared-input phase without giving any `com` back: for a phase whose players are
// no longer the game's (the title's, when the title mode goes).
void DropSharedInput();
// The player whose `com` the running shared-input phase put aside; -1 outside one.
int SharedInputPlayer();

// The message typing's key test: true when the text may go on this pass (decide or cancel newly
// pressed, or online the operating machine's key). With dropAutoDecide (at a key-wait point, right
// after the typing queued its own automatic decide) a decide at the queue's head is withdrawn.
bool MessageKeyCheck(bool dropAutoDecide);

} // namespace Game

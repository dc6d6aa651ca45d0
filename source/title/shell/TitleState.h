// The values of the title mode that its screens and the game setup share.
#pragma once

#include <cstdint>

namespace Title {

// The title menu's decision: 0 the opening movie, 1 the game setup, 2 the play records.
extern int TitleMenuResult;
// Set once the title mode has started a return to the title; no further group checks are made.
extern std::uint8_t TitleLeaving;
// Set when the title is to go straight into the game setup and resume an interrupted game (the
// reset mode sets it). It outlives the title mode's reset of the world records.
extern int ResumeSetup;
// The number of member machines the group setup expects; 0 means no check.
extern int MachineCount;
// A frame countdown of the group setup, counted down once per title frame down to 0.
extern int GroupWaitCountdown;

void SetMachineCount(int n);
// GroupWaitCountdown = 360 frames.
void StartGroupWaitCountdown();

} // namespace Title

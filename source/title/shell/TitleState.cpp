/*
 * Defines the title mode's shared values, all 0 at start; the two setters simply overwrite theirs.
 */
#include "title/shell/TitleState.h"

namespace Title {

int TitleMenuResult = 0;
std::uint8_t TitleLeaving = 0;
int ResumeSetup = 0;
int MachineCount = 0;
int GroupWaitCountdown = 0;

void SetMachineCount(int n) {
    MachineCount = n;
}

void StartGroupWaitCountdown() {
    GroupWaitCountdown = 360;
}

} // namespace Title

#pragma once

// Installs the factories of the top-level modes into the mode manager's requests, and the frame
// loop's services of the later layers (online play).
void InstallGameModes();

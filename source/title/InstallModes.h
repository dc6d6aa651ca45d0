#pragma once

// Installs the factories of the top-level modes into the mode manager's requests.
void InstallGameModes();

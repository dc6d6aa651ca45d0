#include "title/InstallModes.h"

#include "foundation/ModeManager.h"
#include "game/Logo.h"

void InstallGameModes() { ModeFactories::logo = &Logo::CLogo::Create; }

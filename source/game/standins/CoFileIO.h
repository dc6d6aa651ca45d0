// The save and load screen now lives in game/fileio; this name stays for the includes that still use it.
#pragma once

#include "game/fileio/CoFileIO.h"

// The large picture of the boss that swoops across the screen when a boss arrives: the shared
// textured quad (QXFramework::QuadObject), the same class the boss magic's polygon sweeps use.
#pragma once

#include "framework/display/QuadObject.h"
#include "game/story/CoBossIn.h"

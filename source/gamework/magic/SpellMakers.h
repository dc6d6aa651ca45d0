// Every spell as a replaceable maker: each method of GameWork::Magic pushes what its family's maker
// makes (one header per family, all included here). A test replaces one with a Maker::Scope.
#pragma once

#include "gamework/magic/BossSpellMakers.h"
#include "gamework/magic/DamageSpellMakers.h"
#include "gamework/magic/GoodsSpellMakers.h"
#include "gamework/magic/MoveSpellMakers.h"
#include "gamework/magic/MysterySpellMakers.h"
#include "gamework/magic/SpiteSpellMakers.h"
#include "gamework/magic/StatTimerSpellMakers.h"
#include "gamework/magic/StatusSpellMakers.h"

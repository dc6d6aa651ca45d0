// A per-frame callback of the battle behaviour: while the goods list's help is on, it rewrites the
// help text of the goods under the cursor, so that the get sequences' lists keep their help current
// during the battle scene. Added and removed by the sequences that hand goods over.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

void GoodsHelpFrameCallback(QXFramework::Behaviour::Ptr behaviour);

} // namespace Battle

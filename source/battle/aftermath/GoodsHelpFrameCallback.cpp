#include "battle/aftermath/GoodsHelpFrameCallback.h"

namespace Battle {

// Stand-in until the help callback lands: nothing is rewritten.
void GoodsHelpFrameCallback(QXFramework::Behaviour::Ptr) {}

} // namespace Battle

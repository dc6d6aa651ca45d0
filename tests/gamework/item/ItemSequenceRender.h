// The fixture of the item scenes on the OpenGL renderer (suite ItemSequenceRender): the item scene
// fixture, with the game started and stopped by each test on the devices it needs.
#pragma once

#include "gamework/item/ItemScenesWatch.h"

namespace ItemScenesA {

class ItemSequenceRender : public ItemSequenceTest {
protected:
    // Every test starts and stops the game on its own devices.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
};

} // namespace ItemScenesA

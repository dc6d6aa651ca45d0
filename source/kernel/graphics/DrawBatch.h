// Kernel::Graphics::DrawBatch: holds the device's lock for the scope of one draw (a sprite, a model,
// a draw state): the device calls inside it take the lock again as nested levels, which costs no
// locked instruction, instead of each taking and giving back the free lock. Only for code that
// makes device calls and does not wait for another thread meanwhile.
#pragma once

namespace Kernel {
class CGraphics;
}

namespace Kernel::Graphics {

class DrawBatch {
public:
    DrawBatch();
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

private:
    CGraphics* m_device; // the device locked (none without a device)
};

} // namespace Kernel::Graphics

/*
 * Locks the current device on construction and unlocks that same one at scope end, even if
 * ExchangeObject has swapped the pointer meanwhile.
 */
#include "kernel/graphics/DrawBatch.h"

#include "kernel/graphics/CGraphics.h"
#include "kernel/graphics/Graphics.h"

namespace Kernel::Graphics {

DrawBatch::DrawBatch() : m_device(GetObject()) {
    if (m_device) m_device->Lock();
}

DrawBatch::~DrawBatch() {
    if (m_device) m_device->Unlock();
}

} // namespace Kernel::Graphics

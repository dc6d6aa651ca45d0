/*
 * Sets up the draw layer after the base has made the device and finalises it before the base
 * destructor.
 */
#include "support/DrawDevice.h"

#include "graphics_core/draw/Draw.h"

namespace TestSupport {

DrawDevice::DrawDevice(int width, int height) : GraphicsDevice(width, height) {
    Draw::Initialize();
}

DrawDevice::DrawDevice(Device device) : GraphicsDevice(device) {
    Draw::Initialize();
}

DrawDevice::~DrawDevice() {
    Draw::Finalize();
}

} // namespace TestSupport
